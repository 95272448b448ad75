/*
 * Shows a box as three layers, background, picture and drawing, which paint_on puts together for
 * both the screen and Shown_Image. Set_Picture, Empty_Picture, Cls and Paint_Picture schedule a
 * repaint themselves; painting directly on Drawing_Surface does not.
 */
#include "finish_window/Picture_Box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace kv {

Picture_Box::Picture_Box(QWidget* parent, QColor background) : QWidget(parent), background_(background) {
    // Qt skips erasing the background, which holds only because paint_on fills the whole box
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picture_Box::Set_Picture(const QImage& picture) {
    picture_ = picture;
    update();
}

void Picture_Box::Empty_Picture() {
    picture_ = QImage();
    update();
}

void Picture_Box::Cls() {
    drawing_.fill(Qt::transparent);
    update();
}

QImage& Picture_Box::Drawing_Surface() {
    // Covers a box whose size changed before its resize event arrived, as with a hidden widget;
    // the new layer starts blank.
    if (drawing_.size() != size()) {
        drawing_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        drawing_.fill(Qt::transparent);
    }
    return drawing_;
}

void Picture_Box::Paint_Picture(const QImage& image, const QRectF& target) {
    QPainter painter(&Drawing_Surface());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    update();
}

QImage Picture_Box::Shown_Image() const {
    QImage shown(size(), QImage::Format_RGB32);
    QPainter painter(&shown);
    paint_on(painter);
    return shown;
}

void Picture_Box::paint_on(QPainter& painter) const {
    painter.fillRect(QRect(QPoint(0, 0), size()), background_);
    if (!picture_.isNull()) painter.drawImage(QPoint(0, 0), picture_);
    if (!drawing_.isNull()) painter.drawImage(QPoint(0, 0), drawing_);
}

void Picture_Box::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_on(painter);
}

void Picture_Box::resizeEvent(QResizeEvent* event) {
    // The drawing grows with the box and keeps what was drawn.
    QImage grown(event->size(), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    // Copied unscaled from the top left: shrinking from 800 to 600 pixels wide loses the right 200
    // for good.
    if (!drawing_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(QPoint(0, 0), drawing_);
    }
    drawing_ = grown;
    QWidget::resizeEvent(event);
}

}  // namespace kv
