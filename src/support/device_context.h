#pragma once
// A surface the drawing helpers draw on, with the pen and brush selected into it, the way a
// device context of the classic graphics interface held them. Adapters: a QImage (24-bit or
// any format QImage can read and write), a QPainter, and raw 24-bit rows in blue-green-red
// order (the layout of a device-independent bitmap, top-down or bottom-up).
#include "support/colour_ref.h"

#include <QFont>
#include <cstdint>
#include <optional>
#include <variant>

class QImage;
class QPainter;

namespace kv {

enum Pen_Style : int32_t {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};

enum Brush_Style : int32_t {
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HOLLOW = 1,
    BS_HATCHED = 2,
    BS_PATTERN = 3,
};

enum Hatch_Style : int32_t {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

// What the gaps of a dashed or dotted pen and of a hatched brush show: the background colour
// (opaque) or what was there before (transparent).
enum Background_Mode : int32_t {
    TRANSPARENT = 1,
    OPAQUE = 2,
};

struct Gdi_Pen {
    int32_t style = PS_SOLID;
    int32_t width = 1;
    Colour_Ref colour = RGB(0, 0, 0);
};

struct Gdi_Brush {
    int32_t style = BS_SOLID;
    Colour_Ref colour = RGB(255, 255, 255);
    int32_t hatch = 0;
};

// A drawing object as a handle: a pen, a brush, or none (the null handle of an object that
// could not be created).
using Gdi_Object = std::variant<std::monostate, Gdi_Pen, Gdi_Brush>;

class Device_Context {
public:
    virtual ~Device_Context() = default;

    // False when there is nothing to draw on (a null picture, an inactive painter).
    virtual bool Valid() const = 0;
    // The pixel's colour; Invalid_Colour outside the surface or where it cannot be read.
    virtual Colour_Ref Get_Pixel(int x, int y) const = 0;
    // Writes one pixel; no effect outside the surface.
    virtual void Set_Pixel(int x, int y, Colour_Ref colour) = 0;
    // `count` pixels of row y from x on.
    virtual void Fill_Span(int x, int y, int count, Colour_Ref colour);

    // Selects a pen or a brush and gives back the one of that kind selected before; selecting
    // the null handle changes nothing and gives the null handle. A new surface starts with a
    // black one-pixel solid pen and a white solid brush.
    Gdi_Object Select_Object(const Gdi_Object& object);
    const Gdi_Pen& Selected_Pen() const { return pen_; }
    const Gdi_Brush& Selected_Brush() const { return brush_; }

    // The background mode (opaque at first), background colour (white) and text colour
    // (black); each setter gives the previous value. They stay until changed again.
    int32_t Set_Background_Mode(int32_t mode);
    Colour_Ref Set_Background_Colour(Colour_Ref colour);
    Colour_Ref Set_Text_Colour(Colour_Ref colour);
    int32_t Background_Mode() const { return background_mode_; }
    Colour_Ref Background_Colour() const { return background_colour_; }
    Colour_Ref Text_Colour() const { return text_colour_; }

    // The font text is drawn in (gdi_text.h); selecting one gives the one before. A new surface
    // has the system font: its stand-in is a bold sans-serif face about 16 pixels high, drawn
    // without anti-aliasing as the classic interface drew text.
    QFont Set_Font(const QFont& font);
    QFont Font() const;

private:
    std::optional<QFont> font_;  // the system font until one is selected
    Gdi_Pen pen_;
    Gdi_Brush brush_;
    int32_t background_mode_ = OPAQUE;
    Colour_Ref background_colour_ = RGB(255, 255, 255);
    Colour_Ref text_colour_ = RGB(0, 0, 0);
};

class Image_Device_Context final : public Device_Context {
public:
    explicit Image_Device_Context(QImage& image) : image_(image) {}
    bool Valid() const override;
    Colour_Ref Get_Pixel(int x, int y) const override;
    void Set_Pixel(int x, int y, Colour_Ref colour) override;
    void Fill_Span(int x, int y, int count, Colour_Ref colour) override;

private:
    QImage& image_;
};

// Draws through a painter with its current transformation. Pixels can be read back only
// when the painter draws untransformed on a QImage.
class Painter_Device_Context final : public Device_Context {
public:
    explicit Painter_Device_Context(QPainter& painter) : painter_(painter) {}
    bool Valid() const override;
    Colour_Ref Get_Pixel(int x, int y) const override;
    void Set_Pixel(int x, int y, Colour_Ref colour) override;
    void Fill_Span(int x, int y, int count, Colour_Ref colour) override;

private:
    QPainter& painter_;
};

// Rows of 3 bytes per pixel, blue, green, red; `stride` bytes from one row to the next in
// memory; with `bottom_up` the first row in memory is the picture's bottom row.
class Bitmap_Bits_Device_Context final : public Device_Context {
public:
    Bitmap_Bits_Device_Context(uint8_t* bits, int width, int height, int stride, bool bottom_up)
        : bits_(bits), width_(width), height_(height), stride_(stride), bottom_up_(bottom_up) {}
    bool Valid() const override { return bits_ != nullptr && width_ > 0 && height_ > 0; }
    Colour_Ref Get_Pixel(int x, int y) const override;
    void Set_Pixel(int x, int y, Colour_Ref colour) override;

private:
    uint8_t* pixel_address(int x, int y) const;

    uint8_t* bits_;
    int width_;
    int height_;
    int stride_;
    bool bottom_up_;
};

}  // namespace kv
