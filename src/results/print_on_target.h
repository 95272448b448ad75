#pragma once
// One print job of the small printouts that are not pages of the results window (the Specials
// menu's printer test, the file properties text, the about box's picture of itself): drawn on
// the print target as the results window's printer option chose it (the preview page, shown in
// the print preview window when the job ends, or the printer) and ended there.
#include <functional>
#include <string>

class QImage;

namespace kv {

class Twips_Canvas;
struct Print_State;

// Points the print target at the surface Print_Preview names, has `draw` draw the job on it (the
// position at the printed frame's top left corner) and ends the job (Printer_End). When the jobs
// go to the printer and there is none, says "No printer availible"; when its queue does not take
// jobs or is stopped, says so; both draw nothing and give false. Failures while drawing pass to
// the caller.
bool Print_On_Target(Print_State& print, const std::function<void(Twips_Canvas&)>& draw);

// `text` at the canvas's current position in its current font, one print line per line of the
// text (lines end in CR LF or LF alone), each starting at the same distance from the left edge.
void Print_Text_Lines(Twips_Canvas& canvas, const std::string& text);

// `picture` at its own size on the page (96 dots per inch), its top left corner at (left, top)
// in twips.
void Print_Picture(Twips_Canvas& canvas, const QImage& picture, double left, double top);

}  // namespace kv
