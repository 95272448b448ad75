/*
 * Draws text on a QPainter whose coordinates are scaled to twips, so positions, font sizes and
 * text measurements share one unit. The setters change the stored font or point size and then call
 * apply_font, which passes the result to the painter. Print and Print_Inline both draw through
 * draw_segment, which moves CurrentX; Print also moves down a line. Callers may set CurrentX and
 * CurrentY freely between calls.
 */
#include "support/twips_canvas.h"

#include <QFontMetricsF>
#include <QString>

namespace kv {

Twips_Canvas::Twips_Canvas(QPainter& painter, double dots_per_inch) : painter_(painter), font_("Liberation Sans") {
    // At 600 dots per inch one twip becomes 600 / 1440, about 0.417 device dots. The scale
    // multiplies whatever transform the painter already has.
    painter_.scale(dots_per_inch / Twips_Per_Inch, dots_per_inch / Twips_Per_Inch);
    apply_font();
}

// Must follow each change to font_ or points_, because the painter holds its own copy of the font.
// 10 points become 200 units; the minimum of 1 is there because Qt rejects a pixel size of zero or
// less.
void Twips_Canvas::apply_font() {
    // A point is 20 twips; the painter draws in twips, so the font is sized in twips.
    font_.setPixelSize(std::max(1, static_cast<int>(points_ * 20.0 + 0.5)));
    painter_.setFont(font_);
}

void Twips_Canvas::Set_Font_Name(const std::string& name) {
    // The original's fonts are replaced by their metric-compatible Liberation fonts.
    QString family = QString::fromStdString(name);
    if (family.compare("Arial", Qt::CaseInsensitive) == 0) family = "Liberation Sans";
    else if (family.compare("Courier New", Qt::CaseInsensitive) == 0) family = "Liberation Mono";
    else if (family.compare("Times New Roman", Qt::CaseInsensitive) == 0) family = "Liberation Serif";
    font_.setFamily(family);
    apply_font();
}

void Twips_Canvas::Set_Font_Size(double points) {
    points_ = points;
    apply_font();
}

void Twips_Canvas::Set_Font(const Font_State& state) {
    font_ = state.font;
    // The point size travels separately because a QFont sized in pixels reports -1 as its point
    // size.
    points_ = state.points;
    apply_font();
}

void Twips_Canvas::Set_Bold(bool bold) {
    font_.setBold(bold);
    apply_font();
}

void Twips_Canvas::Set_Underline(bool underline) {
    font_.setUnderline(underline);
    apply_font();
}

double Twips_Canvas::Text_Width(const std::string& text) const {
    return QFontMetricsF(font_).horizontalAdvance(QString::fromStdString(text));
}

// The height depends on the font alone, so the text is ignored.
double Twips_Canvas::Text_Height(const std::string&) const { return QFontMetricsF(font_).height(); }

void Twips_Canvas::draw_segment(const std::string& segment) {
    const QFontMetricsF metrics(font_);
    // CurrentY is the top of the line while drawText expects the baseline, hence the added ascent.
    if (!segment.empty())
        painter_.drawText(QPointF(CurrentX, CurrentY + metrics.ascent()), QString::fromStdString(segment));
    CurrentX += metrics.horizontalAdvance(QString::fromStdString(segment));
}

void Twips_Canvas::Print_Inline(const std::string& text) { draw_segment(text); }

void Twips_Canvas::Print(const std::string& text) {
    const double line_height = Text_Height();
    size_t start = 0;
    while (true) {
        const size_t end = text.find("\r\n", start);
        draw_segment(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Back to the left edge at 0, not to the column where printing began.
        CurrentX = 0;
        CurrentY += line_height;
        // Tested after the move down, so the last piece ends its line too: "A" moves down one
        // line, "A" with a CRLF behind it two. A lone CR or LF does not split.
        if (end == std::string::npos) break;
        start = end + 2;
    }
}

}  // namespace kv
