#include "results/print_on_target.h"

#include "platform/dialogs.h"
#include "platform/printers.h"
#include "results/print_job.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "support/twips_canvas.h"

#include <QImage>
#include <QRectF>

namespace kv {

bool Print_On_Target(Print_State& print, const std::function<void(Twips_Canvas&)>& draw) {
    print.Handle_Preview();
    if (!print.Print_Preview && (print.Printer_Count <= 0 || platform::printers().printable_count() <= 0)) {
        MsgBox("No printer availible");
        return false;
    }
    if (!print.Target_Takes_Jobs()) return false;
    // A job that fails on the way is thrown away, not left for the next one to send.
    Print_Job job(print);
    // A page begins to print at the printed frame's top left corner, whatever an earlier job
    // left as the position.
    Twips_Canvas& page = print.Current_Print_Target().Canvas();
    page.CurrentX = print.Print_Margin_Left;
    page.CurrentY = print.Print_Margin_Top;
    draw(page);
    job.Finish();
    return true;
}

void Print_Text_Lines(Twips_Canvas& canvas, const std::string& text) {
    // Lines end in CR LF in the program's texts and in LF alone in a text box's; the last line
    // break adds no empty line. Every line starts where the first one did.
    const double left = canvas.CurrentX;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.pop_back();
        canvas.CurrentX = left;
        canvas.Print(line);
        start = end + 1;
    }
}

void Print_Picture(Twips_Canvas& canvas, const QImage& picture, double left, double top) {
    if (picture.isNull()) return;
    const QRectF place(left, top, picture.width() * double{Twips_Per_Pixel}, picture.height() * double{Twips_Per_Pixel});
    canvas.painter().drawImage(place, picture);
}

}  // namespace kv
