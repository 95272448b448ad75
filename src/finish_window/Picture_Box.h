#pragma once
// A picture box of the window: a background colour, a picture at its top left corner and a
// drawing layer over it that keeps what is drawn until it is cleared.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QWidget>

namespace kv {

class Picture_Box final : public QWidget {
    Q_OBJECT
public:
    explicit Picture_Box(QWidget* parent = nullptr, QColor background = Qt::black);

    QColor Background() const { return background_; }
    void Set_Picture(const QImage& picture);
    void Empty_Picture();
    const QImage& Picture() const { return picture_; }
    // Clears the drawing layer; the picture stays.
    void Cls();
    // Paints an image onto the drawing layer, stretched into `target` (pixels of the box).
    void Paint_Picture(const QImage& image, const QRectF& target);
    // The drawing layer as it is now (transparent where nothing was drawn).
    const QImage& Drawing() const { return drawing_; }
    // The drawing layer to draw on: a 32-bit image of the box's size, which keeps what is
    // drawn until it is cleared. Call Refresh (or update) afterwards to show it.
    QImage& Drawing_Surface();
    // The box as it shows: background, picture and drawing.
    QImage Shown_Image() const;
    void Refresh() { repaint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paint_on(QPainter& painter) const;

    QColor background_;
    QImage picture_;
    QImage drawing_;
};

}  // namespace kv
