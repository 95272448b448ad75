/*
 * Converts frames between RGB and planar 8-bit Y'CbCr in integer arithmetic with factors scaled by
 * 256. Blank sizes the planes for the video system, and Picture_To_Yuv fills such a picture,
 * averaging the chroma of four pixels into each sample. Yuv_To_Picture and Field_Picture go back
 * through To_Rgb, fetching samples with the picture's accessors. Both directions find chroma rows
 * with Chroma_Row, so in PAL the colours of the two fields never mix.
 */
#include "generator/yuv_picture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kv::tools {

namespace {

uint8_t Clip(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

struct Rgb {
    int r, g, b;
};

// Adding 128 before the shift rounds to nearest. White gives (220 * 255 + 128) >> 8 = 219, plus 16
// = 235; black gives 16.
int Luma_Of(Rgb c) { return ((66 * c.r + 129 * c.g + 25 * c.b + 128) >> 8) + 16; }
// The factors of Cb and of Cr each sum to zero, so any grey yields exactly 128.
int Cb_Of(Rgb c) { return ((-38 * c.r - 74 * c.g + 112 * c.b + 128) >> 8) + 128; }
int Cr_Of(Rgb c) { return ((112 * c.r - 94 * c.g - 18 * c.b + 128) >> 8) + 128; }

// Clipping is needed because Y'CbCr triples can lie outside RGB: luma 255 with neutral chroma
// works out at 278 and becomes 255.
QRgb To_Rgb(int y, int cb, int cr) {
    const int c = y - 16, d = cb - 128, e = cr - 128;
    return qRgb(Clip((298 * c + 409 * e + 128) >> 8), Clip((298 * c - 100 * d - 208 * e + 128) >> 8),
                Clip((298 * c + 516 * d + 128) >> 8));
}

}  // namespace

Yuv_Picture Yuv_Picture::Blank(Video_System system) {
    Yuv_Picture p;
    p.system = system;
    p.width = DV_Width;
    p.height = Picture_Height(system);
    if (system == Video_System::PAL) {
        p.chroma_width = p.width / 2;
        p.chroma_height = p.height / 2;
    } else {
        p.chroma_width = p.width / 4;
        p.chroma_height = p.height;
    }
    // Luma 16 with chroma 128 is black; zeros in all planes would not be.
    p.y.assign(static_cast<size_t>(p.width) * p.height, 16);
    p.cb.assign(static_cast<size_t>(p.chroma_width) * p.chroma_height, 128);
    p.cr = p.cb;
    return p;
}

// In PAL, rows 0 and 2 use chroma row 0, rows 1 and 3 row 1, rows 4 and 6 row 2, rows 5 and 7 row
// 3.
int Yuv_Picture::Chroma_Row(int row) const {
    if (system == Video_System::NTSC) return row;
    // Rows 4i + p and 4i + p + 2 (two lines of the field of parity p) share chroma row 2i + p.
    const int parity = row & 1;
    return 2 * ((row >> 1) >> 1) + parity;
}

int Yuv_Picture::Chroma_Col(int x) const { return system == Video_System::PAL ? x >> 1 : x >> 2; }

Yuv_Picture Picture_To_Yuv(const QImage& picture, Video_System system) {
    Yuv_Picture out = Yuv_Picture::Blank(system);
    if (picture.width() != out.width || picture.height() != out.height) {
        throw std::invalid_argument("a DV picture must be " + std::to_string(out.width) + " x " +
                                    std::to_string(out.height) + " pixels, not " +
                                    std::to_string(picture.width()) + " x " +
                                    std::to_string(picture.height()));
    }
    // The loop below reads each scan line as 32-bit QRgb values, so other formats are converted
    // first. Alpha is ignored.
    const QImage rgb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    // Every chroma sample averages four pixels: 2 x 2 of one field (PAL) or 4 x 1 (NTSC).
    const int column_shift = system == Video_System::PAL ? 1 : 2;
    // Sums persist across rows because the two PAL lines sharing a chroma row are not adjacent;
    // dividing has to wait until all rows are read.
    std::vector<int> cb_sum(out.cb.size(), 0), cr_sum(out.cb.size(), 0);
    for (int row = 0; row < out.height; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        uint8_t* luma = out.y.data() + static_cast<size_t>(row) * out.width;
        int* cb_row = cb_sum.data() + static_cast<size_t>(out.Chroma_Row(row)) * out.chroma_width;
        int* cr_row = cr_sum.data() + static_cast<size_t>(out.Chroma_Row(row)) * out.chroma_width;
        for (int x = 0; x < out.width; ++x) {
            const Rgb c{qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
            luma[x] = Clip(Luma_Of(c));
            // This shift must agree with Chroma_Col, or readers would fetch the colour of other
            // pixels.
            cb_row[x >> column_shift] += Cb_Of(c);
            cr_row[x >> column_shift] += Cr_Of(c);
        }
    }
    for (size_t i = 0; i < out.cb.size(); ++i) {
        // Four samples went into each sum, so adding 2 rounds the average: 514 gives 129.
        out.cb[i] = Clip((cb_sum[i] + 2) >> 2);
        out.cr[i] = Clip((cr_sum[i] + 2) >> 2);
    }
    return out;
}

QImage Yuv_To_Picture(const Yuv_Picture& picture) {
    QImage out(picture.width, picture.height, QImage::Format_RGB32);
    for (int row = 0; row < picture.height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (int x = 0; x < picture.width; ++x)
            line[x] = To_Rgb(picture.Luma(x, row), picture.Cb(x, row), picture.Cr(x, row));
    }
    return out;
}

QImage Field_Picture(const Yuv_Picture& picture, int field) {
    if (field != 1 && field != 2) throw std::invalid_argument("a field is 1 or 2");
    const int parity = field == 1 ? 1 : 0;
    QImage out(picture.width, picture.height, QImage::Format_RGB32);
    for (int row = 0; row < picture.height; ++row) {
        // Rows 0 and 1 both show row 1 for field 1, or row 0 for field 2. The limit matters only
        // for an odd height, where field 1 would run past the last row.
        const int source = std::min(2 * (row / 2) + parity, picture.height - 1);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (int x = 0; x < picture.width; ++x)
            line[x] = To_Rgb(picture.Luma(x, source), picture.Cb(x, source), picture.Cr(x, source));
    }
    return out;
}

}  // namespace kv::tools
