#pragma once
// A hidden picture box measured in twips, on which a part of a printed page is composed before
// it is painted onto the page (the results window's Pict_temp): a background colour, a picture
// at its top left corner that sizes the box when it is loaded, and drawing over it that stays
// until it is cleared. The drawing is kept as painting commands, so that it reaches a printer
// as text and lines rather than as a screen-resolution bitmap.
#include "support/twips_canvas.h"

#include <QColor>
#include <QImage>
#include <QPicture>
#include <QRectF>
#include <list>
#include <memory>
#include <string>

namespace kv {

// Paints `image` stretched into `target` (twips of the canvas).
void Paint_Image(Twips_Canvas& canvas, const QImage& image, const QRectF& target);
// Plays recorded painting commands onto `painter` in its current coordinates, whatever the
// resolution of the device they were recorded for and of the one they are played on.
void Play_Picture(QPainter& painter, const QPicture& picture);

class Print_Picture {
public:
    explicit Print_Picture(QColor background);
    ~Print_Picture();
    Print_Picture(const Print_Picture&) = delete;
    Print_Picture& operator=(const Print_Picture&) = delete;

    // The inner size in twips (the box has no border).
    double Width() const { return width_; }
    double Height() const { return height_; }
    void Set_Size(double width, double height);
    void Set_Width(double width) { Set_Size(width, height_); }
    void Set_Height(double height) { Set_Size(width_, height); }

    // Loads a picture: the box takes its size, 15 twips per pixel as on the screen. Error 481 for a picture that could not be read.
    void Load_Picture(const QImage& picture);
    // No picture any more; the size stays.
    void Empty_Picture();
    // Clears the drawing (the picture stays); the position goes back to (0, 0).
    void Cls();
    void Refresh() {}

    // Drawing on the box in twips, with its font, fore colour and current position.
    Twips_Canvas& Canvas();
    void Set_Fore_Color(QColor colour);
    // The largest even size from 110 down to 10 at which `text` in Arial is narrower than the
    // box; 10 when none is. The box's font takes that size.
    int16_t Fit_Font_Size(const std::string& text);
    // An outline from (x1, y1) to (x2, y2) in the fore colour, one screen pixel wide.
    void Box(double x1, double y1, double x2, double y2);
    // What is shown (background, picture and drawing) becomes the box's picture.
    void Make_Image_The_Picture();

    // Paints the box's picture stretched into the rectangle at (x, y) on `canvas`: a loaded
    // picture alone, or the background with what was drawn when the image was made the picture.
    void Paint_Picture_Onto(Twips_Canvas& canvas, double x, double y, double width, double height);

private:
    // Ends the drawing under way, so that it can be played; the next drawing goes over it.
    void finish_drawing();
    void paint_layers(QPainter& painter, const std::list<QPicture>& layers) const;

    QColor background_;
    QColor fore_ = Qt::black;
    double width_ = 0;
    double height_ = 0;
    // The loaded picture, and whether the picture is the box's image (background and drawing).
    QImage picture_;
    bool picture_is_image_ = false;
    std::list<QPicture> picture_drawing_;
    std::list<QPicture> drawing_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<Twips_Canvas> canvas_;
    Twips_Canvas::Font_State font_;
    double current_x_ = 0;
    double current_y_ = 0;
};

}  // namespace kv
