/*
 * Paints test pictures that carry their field, frame number and stream, and reads these back from
 * a picture. The field is told by the background colour, the two numbers by bands of black and
 * white cells. Painting and reading share the same band fractions and cell count, so a change to
 * the layout must suit both. In a full frame, odd rows belong to field 1 and even rows, counted
 * from 0, to field 2.
 */
#include "generator/test_pattern.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv::tools {

namespace {

// Both edges are rounded from fractions of the height, so the bands land in the right place in
// pictures of another height.
QRect Band_Rect(int width, int height, double top, double bottom) {
    const int y0 = static_cast<int>(std::lround(height * top));
    const int y1 = static_cast<int>(std::lround(height * bottom));
    return QRect(0, y0, width, y1 - y0);
}

void Paint_Bits(QPainter& painter, const QRect& band, int64_t value) {
    using namespace test_pattern;
    for (int cell = 0; cell < Cells; ++cell) {
        // The highest bit is the leftmost cell. With Cells bits to show, higher bits of a larger
        // value are dropped: the value 5 ends in white, black, white.
        const bool bit = (value >> (Cells - 1 - cell)) & 1;
        painter.fillRect(QRect(cell * Cell_Width, band.top(), Cell_Width, band.height()),
                         bit ? QColor(255, 255, 255) : QColor(0, 0, 0));
    }
}

// Mean RGB over a rectangle.
QColor Mean_Colour(const QImage& image, const QRect& area) {
    const QRect r = area.intersected(image.rect());
    // An area wholly outside the picture gives an invalid colour, whose channels read as 0, and
    // this return also avoids dividing by zero.
    if (r.isEmpty()) return {};
    long long sum[3] = {0, 0, 0};
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
        }
    const long long n = static_cast<long long>(r.width()) * r.height();
    return QColor(static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n));
}

// The sum of the channel differences, from 0 to 765: (10, 20, 30) and (15, 10, 30) are 15 apart.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

int64_t Read_Bits(const QImage& image, const QRect& band) {
    using namespace test_pattern;
    int64_t value = 0;
    // Taken from the picture's own width rather than Cell_Width, so a scaled picture can be read
    // too.
    const double cell_width = static_cast<double>(band.width()) / Cells;
    for (int cell = 0; cell < Cells; ++cell) {
        // The middle half of the cell, away from the blurred edges.
        const QRect inner(static_cast<int>(std::lround((cell + 0.25) * cell_width)), band.top() + band.height() / 4,
                          static_cast<int>(std::lround(cell_width / 2)), band.height() / 2);
        const int level = qGray(Mean_Colour(image, inner).rgb());
        // Grey levels from 85 to 170 count as neither black nor white. One such cell makes the
        // whole number -1, so a doubtful picture is reported rather than misread.
        if (level > 170)
            value = value << 1 | 1;
        else if (level < 85)
            value = value << 1;
        else
            return -1;
    }
    return value;
}

}  // namespace

QImage Interleave_Fields(const QImage& field1, const QImage& field2) {
    if (field1.size() != field2.size()) throw std::invalid_argument("the two fields differ in size");
    // Starts from field 2 and overwrites the odd rows with field 1. Both are brought to one format
    // first, because the rows are copied as raw bytes and must have equal length and pixel layout.
    // The input pictures are not changed.
    QImage frame = field2.convertToFormat(QImage::Format_RGB32);
    const QImage first = field1.convertToFormat(QImage::Format_RGB32);
    for (int row = 1; row < frame.height(); row += 2)
        std::copy_n(first.constScanLine(row), frame.bytesPerLine(), frame.scanLine(row));
    return frame;
}

QImage Paint_Test_Field(int field, int64_t frame_number, int stream, Video_System system) {
    using namespace test_pattern;
    if (field != 1 && field != 2) throw std::invalid_argument("a field is 1 or 2");
    const int height = Picture_Height(system);
    QImage image(DV_Width, height, QImage::Format_RGB32);
    image.fill(field == 1 ? Field_1_Colour : Field_2_Colour);
    QPainter painter(&image);
    Paint_Bits(painter, Band_Rect(DV_Width, height, Frame_Band_Top, Frame_Band_Bottom), frame_number);
    Paint_Bits(painter, Band_Rect(DV_Width, height, Stream_Band_Top, Stream_Band_Bottom), stream);
    return image;
}

QImage Paint_Test_Frame(int64_t frame_number, int stream, Video_System system) {
    using namespace test_pattern;
    // One picture, each row filled in the colour of its field; the bands are alike in both.
    const int height = Picture_Height(system);
    QImage image(DV_Width, height, QImage::Format_RGB32);
    // Indexed by row & 1, so even rows take field 2's colour. This order must match
    // Interleave_Fields, so that both ways of building a frame put a field on the same rows.
    const QRgb colour[2] = {Field_2_Colour.rgb(), Field_1_Colour.rgb()};
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        std::fill(line, line + DV_Width, colour[row & 1]);
    }
    QPainter painter(&image);
    Paint_Bits(painter, Band_Rect(DV_Width, height, Frame_Band_Top, Frame_Band_Bottom), frame_number);
    Paint_Bits(painter, Band_Rect(DV_Width, height, Stream_Band_Top, Stream_Band_Bottom), stream);
    return image;
}

Pattern_Reading Read_Test_Pattern(const QImage& field_picture) {
    using namespace test_pattern;
    Pattern_Reading reading;
    const int w = field_picture.width(), h = field_picture.height();
    // The background above the bands.
    const QColor background = Mean_Colour(field_picture, QRect(w / 16, h / 10, w - w / 8, h / 5));
    const int to_1 = Distance(background, Field_1_Colour), to_2 = Distance(background, Field_2_Colour);
    // A colour must be both near and the nearer of the two; on a tie, or when neither is within
    // 60, the field keeps its default.
    if (to_1 < 60 && to_1 < to_2) reading.field = 1;
    if (to_2 < 60 && to_2 < to_1) reading.field = 2;
    reading.frame_number = Read_Bits(field_picture, Band_Rect(w, h, Frame_Band_Top, Frame_Band_Bottom));
    reading.stream = static_cast<int>(Read_Bits(field_picture, Band_Rect(w, h, Stream_Band_Top, Stream_Band_Bottom)));
    return reading;
}

}  // namespace kv::tools
