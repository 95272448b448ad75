/*
 * Draws the fixed parts of a page straight onto the current print target, measured in twips. The
 * product logo, the event band and the file facts share one scratch picture, so each is painted
 * onto the page before the next one overwrites it. The logo comes first because its left edge
 * limits the width of the band. The lower end of band and facts then becomes Print_Table_Top,
 * where the content starts.
 */
#include "results/page_frame.h"

#include "platform/dialogs.h"
#include "platform/resources.h"
#include "recording/Timecode_module.h"
#include "recording/cls_AVI_handler.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "results/printout_texts.h"
#include "support/errors.h"
#include "support/trace.h"

#include <QPainter>
#include <algorithm>

namespace kv {

namespace {
constexpr int32_t errResourceNotFound = 326;
constexpr int32_t errInvalidPicture = 481;
// The frame's line: two screen pixels wide, on the preview and on paper alike.
constexpr double Frame_Line_Width = 2.0 * Twips_Per_Pixel;
const QColor Event_Name_Blue{0, 0, 255};

// The painter belongs to the page and is used again afterwards, so save and restore keep the
// frame's pen and brush from carrying over. Without a brush only the outline is drawn.
void Draw_Frame(Twips_Canvas& page, double left, double top, double right, double bottom) {
    QPainter& painter = page.painter();
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(Frame_Line_Width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    painter.restore();
}
}  // namespace

// Both objects are kept by reference and must outlive the frame.
Page_Frame::Page_Frame(Print_State& print, cls_AVI_handler& recording) : print_(print), recording_(recording) {}

bool Page_Frame::Print_Static_Content() {
    if (!Trap_Errors_Armed()) {
        Draw();
        return true;
    }
    try {
        Draw();
        return true;
    } catch (const std::exception&) {
        const RuntimeError error = As_Runtime_Error(std::current_exception());
        if (error.number() == errPrinter) MsgBox("Printer error", platform::vbOKOnly);
        else Report_Failure(error, "Print_Static_Content of Form Frm_results", {});
        // Parts drawn before the failure stay on the page, and Print_Table_Top keeps its former
        // value if the failure came before it was set.
        return false;
    }
}

void Page_Frame::Draw() {
    Pict_temp.Set_Size(1, 1);
    Pict_temp.Refresh();
    const int16_t left = CInt(print_.Print_Margin_Left);
    const int16_t top = CInt(print_.Print_Margin_Top);
    const int16_t right = CInt(print_.Print_Margin_Right);
    const int16_t bottom = CInt(print_.Print_Margin_Bottom);
    Trace_Line("*Print_Static_Content " + std::to_string(left) + "," + std::to_string(right) + "," +
               std::to_string(top) + "," + std::to_string(bottom));

    Print_Surface& target = print_.Current_Print_Target();
    Twips_Canvas& page = target.Canvas();
    // Vertical positions are shares of this height: on a page of 16834 twips, 3 % is about 505 and
    // 14 % about 2357.
    const double page_height = target.Height();
    Draw_Frame(page, left, top, right, bottom);

    const QImage logo = platform::Load_Bitmap_Resource(Product_Logo_Resource);
    if (logo.isNull())
        Raise(errResourceNotFound, std::string("Resource with identifier '") + Product_Logo_Resource + "' not found");
    // Loaded before logo_x is worked out, because the width used there is that of the loaded logo.
    Pict_temp.Load_Picture(logo);
    const int16_t logo_x = CInt(print_.Print_Margin_Right - Pict_temp.Width() - 100);
    Trace_Line("*Print_Static_content, Logo_x = " + std::to_string(logo_x));
    Pict_temp.Paint_Picture_Onto(page, logo_x, page_height * 0.03, Pict_temp.Width(), Pict_temp.Height());

    const int16_t header_bottom = Draw_Event_Band(page, page_height, logo_x);
    const int16_t facts_bottom = Draw_File_Facts(page, page_height);
    // The larger y lies lower on the page. With a band 1500 high and a top margin of 337 the
    // header ends at 1937; a facts box 1000 high gives 3020, so 3020 is taken.
    print_.Print_Table_Top = std::max(header_bottom, facts_bottom);

    // Has to come before Print_Footer is read at the end.
    print_.Make_Print_footer();
    page.Set_Font_Name("Arial");
    page.Set_Font_Size(8);
    page.Set_Bold(false);
    page.CurrentX = print_.Print_Margin_Left + 100;
    page.CurrentY = print_.Print_Margin_Bottom - 200;
    page.Print(print_.Print_Footer);
}

int16_t Page_Frame::Draw_Event_Band(Twips_Canvas& page, double page_height, int16_t logo_x) {
    Twips_Canvas& band = Pict_temp.Canvas();
    band.Set_Font_Name("Arial");
    band.Set_Font_Size(28);
    band.Set_Bold(true);
    // The scratch picture still holds the product logo at this point and has to be emptied first.
    Pict_temp.Empty_Picture();
    Pict_temp.Cls();
    Pict_temp.Refresh();
    // The band starts 100 right of the margin, so taking off 300 leaves a gap of 200 before the
    // logo. With a margin of 595 and logo_x 9209 the band is 8314 wide and ends at 9009.
    const int16_t band_width = CInt(logo_x - (print_.Print_Margin_Left + 300));
    if (print_.Event_Logo_Loaded) {
        const QImage event_logo(QString::fromStdString(print_.Event_Logo_Path));
        // QImage throws nothing when a file is missing or unreadable; it only becomes a null
        // image, so the error is raised here.
        if (event_logo.isNull()) Raise(errInvalidPicture, "Invalid picture");
        Pict_temp.Load_Picture(event_logo);
    } else {
        const std::string name = recording_.Event_name();
        Pict_temp.Set_Fore_Color(Event_Name_Blue);
        // The width is set before the font is fitted to it, and the height afterwards, since the
        // text height depends on the size found. The added "xxx" leaves some room after the name.
        Pict_temp.Set_Width(band_width);
        Pict_temp.Fit_Font_Size(name + "xxx");
        Pict_temp.Set_Height(Pict_temp.Canvas().Text_Height(name));
        Pict_temp.Canvas().Print(name);
        Pict_temp.Make_Image_The_Picture();
    }
    // Only ever shrinks: a picture 10000 wide in a band of 8000 is painted at 0.8 in both
    // directions, while a narrower one keeps its size.
    const double scale = Pict_temp.Width() > band_width ? band_width / Pict_temp.Width() : 1.0;
    Pict_temp.Paint_Picture_Onto(page, print_.Print_Margin_Left + 100, page_height * 0.03, Pict_temp.Width() * scale,
                                 Pict_temp.Height() * scale);
    // The header ends below the unscaled height.
    return CInt(Pict_temp.Height() + print_.Print_Margin_Top + 100);
}

int16_t Page_Frame::Draw_File_Facts(Twips_Canvas& page, double page_height) {
    Twips_Canvas& box = Pict_temp.Canvas();
    box.Set_Font_Name("Arial");
    box.Set_Font_Size(8);
    box.Set_Bold(false);
    Pict_temp.Empty_Picture();
    Pict_temp.Cls();
    Pict_temp.Refresh();
    // The event name may have left the colour blue.
    Pict_temp.Set_Fore_Color(Qt::black);

    const std::vector<std::string> lines =
        File_Facts_Lines(recording_.File_name(), recording_.Capture_time(), Get_Rec_Date_Time());
    // Relies on File_Facts_Lines giving at least one line, as front() on an empty vector is
    // undefined.
    const std::string& first = lines.front();
    Pict_temp.Set_Size(1, 1);
    Pict_temp.Refresh();
    Twips_Canvas& text = Pict_temp.Canvas();
    // As wide as the first line: a longer second line is cut at the box's edge.
    Pict_temp.Set_Size(text.Text_Width(first + "xx") + 50, 5 * text.Text_Height(first));
    Pict_temp.Refresh();
    for (const std::string& line : lines) {
        // Each line starts at the same inset from the box's edge; the vertical position is left to
        // Print.
        text.CurrentX = 50;
        text.Print(line);
    }
    Pict_temp.Box(1, 1, Pict_temp.Width() - 1, Pict_temp.Height() - 20);
    // Text and border must both be drawn by now, because this makes them the picture that is
    // painted onto the page next.
    Pict_temp.Make_Image_The_Picture();
    Pict_temp.Paint_Picture_Onto(page, print_.Print_Margin_Right - Pict_temp.Width() - 100, page_height * 0.14,
                                 Pict_temp.Width(), Pict_temp.Height());
    // Counted from 12 % of the page, though the box starts at 14 %.
    return CInt(Pict_temp.Height() + page_height * 0.12);
}

}  // namespace kv
