#pragma once
// Drawing on a printed page (or a preview) in twips, 1/1440 inch, the way the classic printer
// object did: a current position, a font, and print lines that move down one line each.
#include <QFont>
#include <QPainter>
#include <string>

namespace kv {

inline constexpr double Twips_Per_Inch = 1440.0;
inline constexpr int Twips_Per_Pixel = 15;  // at 96 dots per inch

class Twips_Canvas {
public:
    // `painter` is active on a device of `dots_per_inch` resolution.
    Twips_Canvas(QPainter& painter, double dots_per_inch);

    double CurrentX = 0;
    double CurrentY = 0;

    void Set_Font_Name(const std::string& name);
    void Set_Font_Size(double points);
    void Set_Bold(bool bold);
    void Set_Underline(bool underline);
    double Font_Size() const { return points_; }
    // The font as a whole, to carry it over to another canvas of the same surface.
    struct Font_State {
        QFont font;
        double points;
    };
    Font_State Font() const { return {font_, points_}; }
    void Set_Font(const Font_State& state);

    // One print line: the text at the current position, then the position moves to the start
    // of the next line. A CRLF inside the text starts a new line, so a text ending in CRLF
    // leaves an empty line behind it.
    void Print(const std::string& text);
    // The text at the current position; the position moves right behind it.
    void Print_Inline(const std::string& text);

    double Text_Width(const std::string& text) const;
    double Text_Height(const std::string& text = "X") const;

    QPainter& painter() { return painter_; }

private:
    void apply_font();
    void draw_segment(const std::string& segment);

    QPainter& painter_;
    QFont font_;
    double points_ = 10;
};

}  // namespace kv
