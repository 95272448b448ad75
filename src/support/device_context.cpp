/*
 * Gives the drawing helpers one set of calls for three kinds of surface: a QImage, an active
 * QPainter and raw blue-green-red rows. The base class keeps the selected pen, brush, font,
 * background and text colour; the adapters only read and write pixels. The image and painter
 * adapters send single pixels through their span fill, while the raw rows use the base span fill,
 * which works pixel by pixel. Reads that cannot be answered give Invalid_Colour, and writes
 * outside an image or the raw rows are dropped.
 */
#include "support/device_context.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <utility>

namespace kv {

// Relies on Set_Pixel to clip. An adapter whose Set_Pixel calls Fill_Span must override this one,
// or the two would call each other without end.
void Device_Context::Fill_Span(int x, int y, int count, Colour_Ref colour) {
    for (int i = 0; i < count; ++i) Set_Pixel(x + i, y, colour);
}

// Pen and brush are separate slots, and the old value is copied out before it is overwritten.
// Handing the returned object back therefore restores the earlier selection.
Gdi_Object Device_Context::Select_Object(const Gdi_Object& object) {
    if (const auto* pen = std::get_if<Gdi_Pen>(&object)) {
        Gdi_Object previous = pen_;
        pen_ = *pen;
        return previous;
    }
    if (const auto* brush = std::get_if<Gdi_Brush>(&object)) {
        Gdi_Object previous = brush_;
        brush_ = *brush;
        return previous;
    }
    return std::monostate{};
}

int32_t Device_Context::Set_Background_Mode(int32_t mode) {
    // Only the two modes exist; any other value changes nothing and gives 0.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    // Handing back the 0 of a refused call is refused as well, so a save and restore pair cannot
    // store a bad mode.
    return std::exchange(background_mode_, mode);
}

Colour_Ref Device_Context::Set_Background_Colour(Colour_Ref colour) { return std::exchange(background_colour_, colour); }

Colour_Ref Device_Context::Set_Text_Colour(Colour_Ref colour) { return std::exchange(text_colour_, colour); }

QFont Device_Context::Font() const {
    if (font_) return *font_;
    QFont system("Liberation Sans");
    system.setPixelSize(13);
    system.setBold(true);
    system.setStyleStrategy(QFont::NoAntialias);
    return system;
}

QFont Device_Context::Set_Font(const QFont& font) {
    // Read through Font(), not font_, so that the first selection gives back the system font
    // rather than nothing.
    QFont previous = Font();
    font_ = font;
    return previous;
}

// ---- QImage ----

namespace {
// Formats whose rows hold 3 bytes per pixel in a known order are written directly.
bool is_rgb888(const QImage& image) { return image.format() == QImage::Format_RGB888; }
bool is_bgr888(const QImage& image) { return image.format() == QImage::Format_BGR888; }
}  // namespace

bool Image_Device_Context::Valid() const { return !image_.isNull(); }

Colour_Ref Image_Device_Context::Get_Pixel(int x, int y) const {
    if (!image_.valid(x, y)) return Invalid_Colour;
    if (is_rgb888(image_) || is_bgr888(image_)) {
        // constScanLine reads in place; scanLine would first detach an image whose pixels are
        // shared.
        const uchar* p = image_.constScanLine(y) + 3 * x;
        return is_rgb888(image_) ? RGB(p[0], p[1], p[2]) : RGB(p[2], p[1], p[0]);
    }
    return From_QColor(QColor(image_.pixel(x, y)));
}

void Image_Device_Context::Set_Pixel(int x, int y, Colour_Ref colour) { Fill_Span(x, y, 1, colour); }

void Image_Device_Context::Fill_Span(int x, int y, int count, Colour_Ref colour) {
    if (y < 0 || y >= image_.height()) return;
    // Clips the span to the row: x = -2 and count = 5 leave pixels 0 to 2. A zero or negative
    // count ends with from >= to.
    const int from = std::max(x, 0);
    const int to = std::min(x + count, image_.width());
    if (from >= to) return;
    if (is_rgb888(image_) || is_bgr888(image_)) {
        const uint8_t first = is_rgb888(image_) ? Red_Of(colour) : Blue_Of(colour);
        const uint8_t last = is_rgb888(image_) ? Blue_Of(colour) : Red_Of(colour);
        uchar* p = image_.scanLine(y) + 3 * from;
        const size_t bytes = 3 * static_cast<size_t>(to - from);
        if (first == Green_Of(colour) && last == first) {
            // A grey: every byte the same (the overlay's key colour fills whole pictures).
            std::memset(p, first, bytes);
            return;
        }
        // The first pixel, then what is written so far copied on in doubling steps.
        p[0] = first;
        p[1] = Green_Of(colour);
        p[2] = last;
        // Five pixels are 15 bytes, so done runs 3, 6, 12, 15. A step is never longer than what is
        // already written, so source and target do not overlap, as memcpy demands, and each copy
        // starts on a pixel boundary.
        for (size_t done = 3; done < bytes;) {
            const size_t step = std::min(done, bytes - done);
            std::memcpy(p + done, p, step);
            done += step;
        }
        return;
    }
    const QRgb value = qRgb(Red_Of(colour), Green_Of(colour), Blue_Of(colour));
    for (int i = from; i < to; ++i) image_.setPixel(i, y, value);
}

// ---- QPainter ----

bool Painter_Device_Context::Valid() const { return painter_.isActive(); }

Colour_Ref Painter_Device_Context::Get_Pixel(int x, int y) const {
    // Under a transformation x and y would no longer name the image's own pixels.
    if (!painter_.isActive() || !painter_.transform().isIdentity()) return Invalid_Colour;
    QPaintDevice* device = painter_.device();
    if (device == nullptr || device->devType() != QInternal::Image) return Invalid_Colour;
    QImage& image = *static_cast<QImage*>(device);
    return Image_Device_Context(image).Get_Pixel(x, y);
}

void Painter_Device_Context::Set_Pixel(int x, int y, Colour_Ref colour) { Fill_Span(x, y, 1, colour); }

void Painter_Device_Context::Fill_Span(int x, int y, int count, Colour_Ref colour) {
    if (!painter_.isActive() || count <= 0) return;
    // The painter's transformation and clipping apply here: at a scale of 2 one pixel covers 2 by
    // 2. Its own pen and brush stay as they are.
    painter_.fillRect(QRect(x, y, count, 1), To_QColor(colour));
}

// ---- raw 24-bit rows ----

uint8_t* Bitmap_Bits_Device_Context::pixel_address(int x, int y) const {
    if (!Valid() || x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    // With 4 rows stored bottom-up, y = 0 is row 3 in memory and y = 3 is row 0.
    const int row = bottom_up_ ? height_ - 1 - y : y;
    // Widened before multiplying, so that the offset into a large bitmap is not computed in 32
    // bits. The stride is separate from the width because rows may be padded: 5 pixels take 15
    // bytes but may occupy 16.
    return bits_ + static_cast<ptrdiff_t>(row) * stride_ + static_cast<ptrdiff_t>(x) * 3;
}

Colour_Ref Bitmap_Bits_Device_Context::Get_Pixel(int x, int y) const {
    const uint8_t* p = pixel_address(x, y);
    return p == nullptr ? Invalid_Colour : RGB(p[2], p[1], p[0]);
}

void Bitmap_Bits_Device_Context::Set_Pixel(int x, int y, Colour_Ref colour) {
    uint8_t* p = pixel_address(x, y);
    if (p == nullptr) return;
    p[0] = Blue_Of(colour);
    p[1] = Green_Of(colour);
    p[2] = Red_Of(colour);
}

}  // namespace kv
