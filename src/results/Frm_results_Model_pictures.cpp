// The picture printouts: the picture the photo-finish window shows, and the finish pictures of
// the placed boats below the printed result list. Both build their pictures in the photo-finish
// window's field picture, as its field display draws them.
#include "results/Frm_results_Model.h"

#include "heat/Heat_Results.h"
#include "heat/result_codes.h"
#include "recording/cls_AVI_handler.h"
#include "results/print_job.h"
#include "results/print_picture.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "results/printout_texts.h"
#include "support/Form_LCS_preview.h"
#include "support/errors.h"
#include "support/waiting.h"

namespace kv {

namespace {
// The places the heat's rankings hold, and the pause after each picture of a series.
constexpr int32_t Ranked_Places = 16;
constexpr int32_t Series_Rows = 3;
constexpr int32_t Series_Picture_Pause_Ms = 100;
}  // namespace

// Prints the field the photo-finish window shows at this moment; the slider is not moved. Finish
// is reached only after the picture is painted, so each early return leaves the job without it.
void Frm_results_Model::PrintSingle() {
    Print_Job job(print_);
    guarded_always("PrintSingle of Form frm_kanot_2", [&] {
        const std::string heat = recording_.Heat_ID(1);
        if (!print_.Target_Takes_Jobs()) return;
        print_.Print_Preview_Window().Cls();
        print_.Begin_Print_Job(main_window_.Current_Event_Name() + " Heat " + heat + " Single");
        Print_Surface& target = print_.Current_Print_Target();
        if (!target.Is_Printer()) Preview_Picture().Cls();
        if (!Print_Static_Content()) return;

        Twips_Canvas& page = target.Canvas();
        page.CurrentX = print_.Print_Margin_Left + 100;
        // Both text lines start from the table top, and the picture is then placed at the CurrentY
        // they leave behind, so it stands below them.
        page.CurrentY = print_.Print_Table_Top;
        page.Set_Font_Size(16);
        page.Print("Heat = " + heat);
        page.CurrentX = print_.Print_Margin_Left + 100;
        page.Print("Video field no: " + std::to_string(main_window_.Slider_Value()) + "\r\n");

        const QImage picture = main_window_.Take_Field_Picture();
        // The picture as large as on the screen.
        Paint_Image(page, picture,
                    QRectF(print_.Print_Margin_Left + 100, page.CurrentY, picture.width() * static_cast<double>(Twips_Per_Pixel),
                           picture.height() * static_cast<double>(Twips_Per_Pixel)));
        job.Finish();
    });
}

// Needs Y_Pos_After_Results, which Print_Results sets just before the call. With no placed boat it
// draws nothing and still returns true, so the caller finishes the job with the list alone.
bool Frm_results_Model::Print_Series() {
    return guarded("Print_Series of Form frm_kanot_2", [&] {
        int32_t placed = 0;
        // A Result_Time at or above Status_DSQ is a result code and not a time, so such a place
        // gets no picture and does not count for the grid.
        for (int32_t place = 1; place <= Ranked_Places; ++place)
            if (heat_.Place_Results(place).Result_Time < Status_DSQ) ++placed;
        if (placed > 0) {
            const Series_Grid grid =
                Picture_Series_Grid(print_.Print_Margin_Left, print_.Print_Margin_Right, recording_.rotated(), placed);
            const double top = Y_Pos_After_Results;
            Twips_Canvas& page = print_.Current_Print_Target().Canvas();
            // Counts on across the rows: with 4 columns, row 0 shows places 1 to 4 and row 1
            // starts at place 5.
            int32_t place = 0;
            for (int32_t row = 0; row < Series_Rows; ++row) {
                for (int32_t column = 0; column < grid.columns; ++column) {
                    ++place;
                    // The bound is tested first, so Place_Results is not asked for a place above
                    // 16.
                    if (place > Ranked_Places || heat_.Place_Results(place).Result_Time >= Status_DSQ) break;
                    // The order matters: the picture is cleared, the slider goes to the boat's
                    // finish field, the scroll handler draws that field, and the place number is
                    // added on top. Taking the picture earlier would miss the number or show the
                    // previous boat.
                    main_window_.Clear_Field_Picture();
                    main_window_.Set_Slider_Value(heat_.Go_to_Goal_field(place));
                    main_window_.Slider_play_Scroll();
                    main_window_.Print_Place_string(std::to_string(place));
                    main_window_.P_Large_refresh();
                    const QImage picture = main_window_.Take_Field_Picture();
                    // With 4 columns, place 6 falls in row 1, column 1: one column width right of
                    // the margin and one row step below the top.
                    Paint_Image(page, picture,
                                QRectF(print_.Print_Margin_Left + column * static_cast<double>(grid.column_width),
                                       row * grid.Row_Step() + top, grid.picture_width, grid.picture_height));
                    Do_Sleep(Series_Picture_Pause_Ms, false);
                }
            }
        }
        // The photo-finish window is left at slider position 0, not where the operator had it,
        // even when no picture was drawn.
        main_window_.Set_Slider_Value(0);
        main_window_.Slider_play_Scroll();
        return true;
    });
}

}  // namespace kv
