#pragma once
// What a selection rectangle needs of the picture control it is drawn on: its inner size in
// its scale units, its drawing surface and a refresh that shows what was drawn.
#include "support/device_context.h"

#include <QImage>

namespace kv {

class Picture_Control {
public:
    virtual ~Picture_Control() = default;
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    virtual Device_Context& hDC() = 0;
    virtual void Refresh() = 0;
};

// A picture control over an image, measured in pixels: what a window's picture box draws on
// before it shows it, and the stand-in that tests read back.
class Image_Picture_Control final : public Picture_Control {
public:
    explicit Image_Picture_Control(QImage& image) : image_(image), dc_(image) {}
    double ScaleWidth() const override { return image_.width(); }
    double ScaleHeight() const override { return image_.height(); }
    Device_Context& hDC() override { return dc_; }
    // The owner shows the image; there is nothing to repaint here.
    void Refresh() override {}

private:
    QImage& image_;
    Image_Device_Context dc_;
};

}  // namespace kv
