/*
 * Draws text into a rectangle of a device context by way of Qt and returns the distance from the
 * rectangle's top to the lower end of the text. Draw_Text splits the text into lines, places them
 * relative to the rectangle, paints them on a canvas cut to the rectangle and copies the canvas
 * pixel by pixel. Positions therefore change their origin twice: canvas_left and canvas_top lead
 * from rectangle to canvas, and left and top lead on to the context.
 */
#include "support/gdi_text.h"

#include "support/text_codec.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace kv {

int32_t Draw_Text(Device_Context& dc, const std::string& text, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, uint32_t format) {
    if (!dc.Valid()) return 0;
    QString shown = QString::fromStdString(Latin1_To_Utf8(Utf8_To_Latin1(text)));
    const bool single_line = (format & DT_SINGLELINE) != 0;
    // The pair must go first, or one "\r\n" would become two line breaks.
    shown.replace("\r\n", "\n").replace('\r', '\n');
    const QStringList lines = single_line ? QStringList{QString(shown).replace('\n', ' ')} : shown.split('\n');

    const QFont font = dc.Font();
    const QFontMetrics metrics(font);
    const int64_t line_height = metrics.height();
    const int64_t text_height = line_height * lines.size();
    // The subtraction is done in 64 bits, since the difference of two 32-bit edges can exceed 32
    // bits.
    const int64_t width = static_cast<int64_t>(right) - left;
    const int64_t height = static_cast<int64_t>(bottom) - top;
    int64_t text_top = 0;  // from the rectangle's top
    if (single_line && (format & DT_VCENTER)) text_top = (height - text_height) / 2;
    else if (single_line && (format & DT_BOTTOM)) text_top = height - text_height;
    // The result is fixed before any clipping, so an empty rectangle still returns it. One line of
    // height 20, centred in a height of 100, has text_top 40 and gives 60.
    const int32_t result = static_cast<int32_t>(text_top + text_height);
    if (width <= 0 || height <= 0) return result;

    // Each line's left edge inside the rectangle.
    std::vector<int64_t> line_left;
    // The limits start at the opposite edges, so that the lines can only widen the reach.
    int64_t reach_left = width, reach_right = 0;
    for (const QString& line : lines) {
        const int64_t advance = metrics.horizontalAdvance(line);
        int64_t x = 0;
        if (format & DT_CENTER) x = (width - advance) / 2;
        else if (format & DT_RIGHT) x = width - advance;
        line_left.push_back(x);
        reach_left = std::min(reach_left, x);
        reach_right = std::max(reach_right, x + advance);
    }
    // The text is rendered onto a transparent canvas that covers only what it can reach inside
    // the rectangle (with room for overhanging glyphs); its pixels then go onto the context.
    const int64_t overhang = metrics.maxWidth();
    // Clamping to the rectangle is what clips the text. With width 100, a centred line of 40 and
    // an overhang of 20, the line starts at 30 and the canvas runs from 10 to 90.
    const int64_t canvas_left = std::clamp<int64_t>(reach_left - overhang, 0, width);
    const int64_t canvas_right = std::clamp<int64_t>(reach_right + overhang, 0, width);
    const int64_t canvas_top = std::clamp<int64_t>(text_top, 0, height);
    const int64_t canvas_bottom = std::clamp<int64_t>(text_top + text_height, 0, height);
    if (canvas_right <= canvas_left || canvas_bottom <= canvas_top) return result;

    QImage canvas(static_cast<int>(canvas_right - canvas_left), static_cast<int>(canvas_bottom - canvas_top),
                  QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        // The painter lives in its own block so that painting has ended before the canvas is read.
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(To_QColor(dc.Text_Colour()));
        painter.setBackground(To_QColor(dc.Background_Colour()));
        painter.setBackgroundMode(dc.Background_Mode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int64_t x = line_left[static_cast<size_t>(i)] - canvas_left;
            // drawText takes the baseline, not the top of the line, hence the added ascent.
            const int64_t baseline = text_top + i * line_height + metrics.ascent() - canvas_top;
            painter.drawText(QPointF(static_cast<qreal>(x), static_cast<qreal>(baseline)), lines[i]);
        }
    }
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb pixel = canvas.pixel(x, y);
            // Nothing is blended: a pixel at least about half covered is set in its full colour,
            // and a fainter one leaves the context as it was.
            if (qAlpha(pixel) >= 128)
                dc.Set_Pixel(static_cast<int>(left + canvas_left + x), static_cast<int>(top + canvas_top + y),
                             RGB(static_cast<uint8_t>(qRed(pixel)), static_cast<uint8_t>(qGreen(pixel)),
                                 static_cast<uint8_t>(qBlue(pixel))));
        }
    return result;
}

}  // namespace kv
