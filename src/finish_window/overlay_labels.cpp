/*
 * Puts two kinds of text on the field by different routes. Overlay_Label renders a box of its own,
 * makes its black pixels transparent and copies it into the overlay, moving the overlay's revision
 * on. Draw_Place_String writes straight into the picture it is given and leaves the overlay and
 * its revision alone.
 */
#include "finish_window/overlay_labels.h"
#include "finish_window/overlay_rebuild.h"

#include "finish_window/finish_globals.h"
#include "finish_window/overlay_context.h"
#include "support/errors.h"

#include <QFontMetrics>
#include <QPainter>

namespace kv {

namespace {
constexpr int Place_Font_Height = 120;
constexpr int Label_Margin = 4;
}  // namespace

std::string Lap_Text(int16_t lap) { return "Lap: " + std::to_string(lap); }

void Overlay_Label(const std::string& text, int left, int top, const QFont& font, const QColor& text_colour,
                   const QColor& background) {
    Overlay_Drawn_Into();
    QPainter* overlay = Overlay_DIB().hDC();
    if (overlay == nullptr) return;
    const QString caption = QString::fromStdString(text);
    const QFontMetrics metrics(font);
    QImage box(metrics.horizontalAdvance(caption) + 2 * Label_Margin, metrics.height(), QImage::Format_ARGB32);
    box.fill(background);
    {
        // The inner scope ends this painter before the box's pixels are edited directly.
        QPainter painter(&box);
        painter.setFont(font);
        painter.setPen(text_colour);
        painter.drawText(box.rect(), Qt::AlignCenter | Qt::TextSingleLine, caption);
    }
    // Black is the box's transparent colour.
    for (int y = 0; y < box.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(box.scanLine(y));
        // The mask ignores alpha, so opaque black matches too. Zero alpha makes SourceOver leave
        // the overlay pixel as it is; black text would therefore appear as holes in the label.
        for (int x = 0; x < box.width(); ++x)
            if ((line[x] & RGB_MASK) == 0) line[x] = 0;
    }
    overlay->save();
    overlay->setCompositionMode(QPainter::CompositionMode_SourceOver);
    overlay->drawImage(QPoint(left, top), box);
    overlay->restore();
}

QRect Place_String_Rect(double scale_width, double scale_height) {
    // A 640 x 480 picture gives left 512, top 384, right 621 and bottom 456, so a rectangle of 109
    // x 72.
    const int32_t left = CLng(scale_width * 0.8);
    const int32_t top = CLng(scale_height * 0.8);
    const int32_t right = CLng(scale_width * 0.97);
    const int32_t bottom = CLng(scale_height * 0.95);
    return QRect(left, top, right - left, bottom - top);
}

void Draw_Place_String(QImage& picture, const std::string& text) {
    QPainter painter(&picture);
    painter.setPen(QColor(255, 255, 255));
    // Width 0 keeps the font's own character width.
    painter.setFont(Overlay_Text_Font({Place_Font_Height, 0, 400}));
    // Aligned to the top of its box; a number taller than the box runs on below it.
    painter.drawText(Place_String_Rect(picture.width(), picture.height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, QString::fromStdString(text));
}

}  // namespace kv
