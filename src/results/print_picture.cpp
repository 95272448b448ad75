/*
 * Composes part of a page from a background, a picture and recorded painting commands, then paints
 * it scaled onto another canvas. Canvas() opens a recording on demand; finish_drawing() closes it
 * and keeps font and position for the next one, so the drawing is a list of recordings played in
 * order. New drawing reaches a page only after Make_Image_The_Picture has moved it into the
 * picture's own list.
 */
#include "results/print_picture.h"

#include "support/errors.h"
#include "support/font_fitting.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace kv {

namespace {
constexpr int32_t errInvalidPicture = 481;
// Drawing on a picture box is one screen pixel wide.
constexpr double Box_Line_Width = Twips_Per_Pixel;
}  // namespace

void Paint_Image(Twips_Canvas& canvas, const QImage& image, const QRectF& target) {
    if (image.isNull()) return;
    QPainter& painter = canvas.painter();
    // The smoothing hint is undone with the restore, so later drawing on the same canvas is
    // unaffected.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

void Play_Picture(QPainter& painter, const QPicture& picture) {
    // Playing scales the commands by the device's resolution over the recording's; the
    // coordinates here are already the painter's, so that scale is taken back out.
    const QPaintDevice* device = painter.device();
    painter.save();
    // A recording made at 96 dpi and played at 600 dpi would grow 6.25 times; scaling by 96/600 =
    // 0.16 first cancels that. The checks keep a device without a resolution from causing a
    // division by zero.
    if (device != nullptr && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(static_cast<double>(picture.logicalDpiX()) / device->logicalDpiX(),
                      static_cast<double>(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

Print_Picture::Print_Picture(QColor background)
    : background_(background), font_{QFont("Liberation Sans"), 8} {}

Print_Picture::~Print_Picture() { finish_drawing(); }

void Print_Picture::Set_Size(double width, double height) {
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
}

void Print_Picture::Load_Picture(const QImage& picture) {
    // Checked before anything changes, so a failed load leaves the old picture and size in place.
    if (picture.isNull()) Raise(errInvalidPicture, "Invalid picture");
    picture_ = picture;
    picture_is_image_ = false;
    picture_drawing_.clear();
    Set_Size(picture.width() * static_cast<double>(Twips_Per_Pixel), picture.height() * static_cast<double>(Twips_Per_Pixel));
}

void Print_Picture::Empty_Picture() {
    picture_ = QImage();
    picture_is_image_ = false;
    picture_drawing_.clear();
}

void Print_Picture::Cls() {
    // The painter must let go of the last recording before the list is cleared. Closing also
    // stores the canvas position, so the zeroes have to come afterwards.
    finish_drawing();
    drawing_.clear();
    current_x_ = current_y_ = 0;
}

// The reference holds until finish_drawing() runs, which Cls, Make_Image_The_Picture and
// Paint_Picture_Onto all do; ask for it again after them.
Twips_Canvas& Print_Picture::Canvas() {
    if (!canvas_) {
        drawing_.emplace_back();
        painter_ = std::make_unique<QPainter>(&drawing_.back());
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
        // A new painter starts with default settings, so the colour, font and position of the
        // previous recording are put back.
        painter_->setPen(fore_);
        // The commands are recorded in twips.
        canvas_ = std::make_unique<Twips_Canvas>(*painter_, Twips_Per_Inch);
        canvas_->Set_Font(font_);
        canvas_->CurrentX = current_x_;
        canvas_->CurrentY = current_y_;
    }
    return *canvas_;
}

void Print_Picture::finish_drawing() {
    if (!canvas_) return;
    // Read before the canvas goes; the canvas in turn goes before the painter it draws with.
    font_ = canvas_->Font();
    current_x_ = canvas_->CurrentX;
    current_y_ = canvas_->CurrentY;
    canvas_.reset();
    painter_->end();
    painter_.reset();
}

void Print_Picture::Set_Fore_Color(QColor colour) {
    fore_ = colour;
    if (painter_) painter_->setPen(colour);
}

int16_t Print_Picture::Fit_Font_Size(const std::string& text) {
    Twips_Canvas& canvas = Canvas();
    canvas.Set_Font_Name("Arial");
    const int16_t fitted =
        Fitting_Font_Size(width_, [&](int16_t size) {
            canvas.Set_Font_Size(size);
            return canvas.Text_Width(text);
        });
    // Measuring changes the canvas's own font size, and the last size tried need not be the chosen
    // one.
    canvas.Set_Font_Size(fitted);
    return fitted;
}

void Print_Picture::Box(double x1, double y1, double x2, double y2) {
    // A line on a screen picture box covers the whole pixels its coordinates fall in.
    const auto pixel_centre = [](double twips) {
        // For example, 100 twips falls in pixel 6, which starts at 90, so the line is centred on
        // 97.5.
        return std::floor(twips / Box_Line_Width) * Box_Line_Width + Box_Line_Width / 2;
    };
    // Called only so that painter_ exists.
    Canvas();
    painter_->save();
    QPen pen(fore_);
    pen.setWidthF(Box_Line_Width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(QRectF(QPointF(pixel_centre(x1), pixel_centre(y1)), QPointF(pixel_centre(x2), pixel_centre(y2))));
    painter_->restore();
}

void Print_Picture::Make_Image_The_Picture() {
    finish_drawing();
    // The image is what the box shows: the background, a loaded picture and the drawing.
    if (!picture_is_image_) picture_drawing_.clear();
    picture_is_image_ = true;
    // Splicing leaves drawing_ empty, so a later Cls() does not touch the image, and a repeated
    // call adds its drawing on top.
    picture_drawing_.splice(picture_drawing_.end(), drawing_);
}

void Print_Picture::paint_layers(QPainter& painter, const std::list<QPicture>& layers) const {
    for (const QPicture& layer : layers) Play_Picture(painter, layer);
}

void Print_Picture::Paint_Picture_Onto(Twips_Canvas& canvas, double x, double y, double width, double height) {
    finish_drawing();
    // An empty box paints nothing; its size is a divisor below.
    if (width_ <= 0 || height_ <= 0) return;
    QPainter& painter = canvas.painter();
    painter.save();
    painter.translate(x, y);
    painter.scale(width / width_, height / height_);
    const QRectF box(0, 0, width_, height_);
    // Drawing outside the box is cut off, and a clip already set on the page still applies.
    painter.setClipRect(box, Qt::IntersectClip);
    if (picture_is_image_) painter.fillRect(box, background_);
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, picture_.width() * static_cast<double>(Twips_Per_Pixel),
                                 picture_.height() * static_cast<double>(Twips_Per_Pixel)),
                          picture_);
    }
    paint_layers(painter, picture_drawing_);
    painter.restore();
}

}  // namespace kv
