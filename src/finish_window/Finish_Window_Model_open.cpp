// Opening a recording: the ways in, the acceptance tests with their messages, the lane markers
// taken from the recording, and the order in which the window is then filled and drawn.
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/Module_canoe.h"
#include "finish_window/finish_globals.h"
#include "finish_window/lane_marks.h"
#include "finish_window/window_captions.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/settings.h"
#include "support/trace.h"

#include <algorithm>
#include <filesystem>

namespace kv {

namespace {
// A heat has 16 lanes: results, lane records and markers exist for no more.
constexpr int16_t Most_Lanes = 16;

// A path given relative to the current folder (a command line typed in a shell) named whole,
// so that its folder can be remembered.
std::string Whole_Path(const std::string& path) {
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(path, failed);
    return failed ? path : whole.string();
}
}  // namespace

void Finish_Window_Model::item_open_Click() { window_.Open_Recording(std::string()); }

void Finish_Window_Model::item_open_last_Click() { window_.Open_Recording(Last_Captured_File); }

void Finish_Window_Model::Open_Recording(const std::string& path) {
    guarded("item_open_Click of Form frm_kanot_2", [&] {
        Trace_Line("*Open_Recording", path);
        // Even a cancelled dialog leaves no recording open.
        Close_File();
        if (window_.Menu_Checked("item_zoom")) {
            window_.Set_Menu_Checked("item_zoom", false);
            State.Zoom_On = false;
            window_.Default_Mouse_Pointer();
        }
        window_.Clear_Field_Picture();
        Clear_Results();
        window_.Refresh_Field_Picture();

        if (!path.empty()) {
            State.Open_File_Path = Whole_Path(path);
        } else {
            const std::string start_folder = Read_Ini("Canoe", "last_dir", Ini_file_path, "");
            State.Open_File_Path = platform::dialogs().open_file({"Open", "Kelvaron Files (*.qd2)|*.qd2", start_folder});
        }
        if (State.Open_File_Path.empty()) return;
        if (!FileExists(State.Open_File_Path)) {
            MsgBox("File does not exist!", platform::vbOKOnly);
            return;
        }

        Open_multi_file(State.Open_File_Path);
        cls_AVI_handler& recording = recording_;
        if (recording.file_num() > 0 && recording.num_frames() == 0) {
            recording.Close_File();
            // Its caption, capture time and size are shown already: the window goes back to
            // showing no recording before the operator is told.
            Show_No_Recording();
            MsgBox("No video frames in this file!", platform::vbOKOnly);
            return;
        }
        // A refused file was closed again and has said so.
        if (!recording.File_open()) return;

        Run_Mode = 10;
        if (const int16_t lanes = recording.Lane_count(); lanes > 0) Drawn_Lane_Count = lanes;
        Load_Lanes_from_File();
        window_.Set_Menu_Checked("item_Toggle_lanes_locked", recording.Lanes_locked());
        State.Delta_Reference_Time = 0;
        Set_Focus();
        Write_Ini("Canoe", "last_dir", ParsePath(State.Open_File_Path, Path_Folder, true), Ini_file_path);

        State.Rotated_View = recording.rotated();
        window_.Arrange_layout(State.Rotated_View);
        Show_Goal_Line = recording.Show_goalline();
        window_.Set_Check_Box("Chk_Show_Goalline", Show_Goal_Line);
        window_.Set_Check_Box("Chk_Flip_Lanemarks", recording.Lanes_flipped());
        Show_Lane_Marks = recording.Lanes_Visible();
        window_.Set_Check_Box("Chk_Show_lanemarks", Show_Lane_Marks);

        const int32_t start_local = recording.Start_local_Mill_Time(1);
        window_.Set_Label("Label_heatID", recording.Heat_ID(1));
        window_.Set_Label("Label_start_time", Display_Mill_Time(start_local, false));
        results_window_.Set_orig_Start_Local_Time(start_local);

        Complete_Result_Array();
        results_window_.Display_Original_Start_Time();
        Set_Captions();
        Clear_Graphics();
        New_graphics();
        window_.Slider_play_Scroll();
        // The winner's finish field, when there is one; then the delta time counts from it.
        results_window_.GoTo_Field(0);
        Lbl_delta_time_Click();
    });
}

void Finish_Window_Model::Open_multi_file(const std::string& path) {
    guarded("Open_multi_file of Form frm_kanot_2", [&] {
        if (path.empty()) return;
        cls_AVI_handler& recording = recording_;
        recording.Close_File();
        File_Goal_Line = {};
        // The recording object paints into the window's picture; it needs no screen context.
        recording.set_Screen_HDC(nullptr);
        recording.Open_File(path, false);
        if (!recording.is_Kelvaron()) {
            recording.Close_File();
            MsgBox("Not a valid kelVaron file!", platform::vbOKOnly);
            return;
        }
        int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        recording.Get_Goalline(x1, y1, x2, y2);
        if (x1 > 0 && y1 > 0) File_Goal_Line = {x1, y1, x2, y2};

        window_.Set_Slider_Min(1);
        if (window_.Slider_Min() < recording.Num_fields()) window_.Set_Slider_Max(recording.Num_fields());
        State.Current_Stream = 1;
        window_.Set_Slider_Value(window_.Slider_Min());
        window_.Set_Label("Lbl_capture_time", recording.Capture_time());
        Set_Focus();
        Update_Form_Caption();
        window_.Set_Label("Lbl_filesize", File_Size_Caption(recording.File_size(), User_Decimal_Separator()));
    });
}

void Finish_Window_Model::Load_Lanes_from_File() {
    cls_AVI_handler& recording = recording_;
    // Markers exist for a heat's 16 lanes at most, whatever count a header names.
    const int16_t count = std::min(recording.Lane_count(), Most_Lanes);
    Lane_Marker_Collection& marks = Lane_Marks();
    Empty_Collection(marks);
    for (int16_t i = 1; i <= count; ++i) {
        Cls_lane marker;
        marker.Lane_number(i);
        marker.Lane_pos_X(i * 15);
        marker.Lane_pos_Y(i * 20);
        marks.Add(marker);
    }
    const int16_t start_lane = count > 0 ? recording.Start_lane() : int16_t{0};
    for (int16_t i = 1; i <= count; ++i) {
        Cls_lane& marker = marks.Item(i);
        marker.Lane_number(to_int16(int32_t{start_lane} + i - 1));
        // A lane whose position the header does not hold (it holds lanes 0 to 15, and the
        // markers read lanes 1 upwards) keeps the marker's first position.
        try {
            const int16_t x = recording.LaneX(i);
            const int16_t y = recording.LaneY(i);
            marker.Lane_pos_X(x);
            marker.Lane_pos_Y(y);
        } catch (const RuntimeError& error) {
            if (error.number() != errObjectNotSet) throw;
        }
    }
}

}  // namespace kv
