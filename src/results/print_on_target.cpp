#include "results/print_on_target.h"

#include "platform/dialogs.h"
#include "platform/printers.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "support/twips_canvas.h"

#include <QImage>
#include <QRectF>

namespace kv {

bool Print_On_Target(Print_State& print, const std::function<void(Twips_Canvas&)>& draw) {
    print.Handle_Preview();
    if (!print.Print_Preview && (print.Printer_Count <= 0 || platform::printers().count() <= 0)) {
        MsgBox("No printer availible");
        return false;
    }
    draw(print.Current_Print_Target().Canvas());
    print.Printer_End();
    return true;
}

void Print_Text_Lines(Twips_Canvas& canvas, const std::string& text) {
    // Lines end in CR LF in the program's texts and in LF alone in a text box's; the last line
    // break adds no empty line.
    std::string line;
    std::string lines;
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines += line + "\r\n";
            line.clear();
        } else {
            line += c;
        }
    }
    lines += line;
    if (lines.ends_with("\r\n")) lines.resize(lines.size() - 2);
    canvas.Print(lines);
}

void Print_Picture(Twips_Canvas& canvas, const QImage& picture, double left, double top) {
    if (picture.isNull()) return;
    const QRectF place(left, top, picture.width() * double{Twips_Per_Pixel}, picture.height() * double{Twips_Per_Pixel});
    canvas.painter().drawImage(place, picture);
}

}  // namespace kv
