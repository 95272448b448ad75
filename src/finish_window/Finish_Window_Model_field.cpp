// The field display's labels: the camera's clock and shutter of the drawn frame, the field
// number, the race time and the time since the delta reference.
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/field_labels.h"
#include "recording/Timecode_module.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

#include <span>

namespace kv {

void Finish_Window_Model::Show_Field_Labels() {
    Show_DV_Labels(true);
    Update_frm_label();
    if (window_.Marathon_Checked()) Update_Marathon_Time();
    else Update_Frame_Time();
}

void Finish_Window_Model::Show_DV_Labels(bool empty_first) {
    const std::span<const uint8_t> frame = recording_.Frame_Data();
    if (empty_first || frame.empty()) {
        window_.Set_Label("Lbl_cam_time", std::string());
        window_.Set_Label("Lbl_exp_time", std::string());
    }
    // A frame that could not be read has no camera data to show.
    if (!frame.empty()) {
        DV_Header_Parse(frame.data(), frame.size());
        window_.Set_Label("Lbl_cam_time", Get_Rec_Date_Time());
        window_.Set_Label("Lbl_exp_time", Get_Shutter_String());
    }
}

void Finish_Window_Model::Update_frm_label() { window_.Set_Label("Lbl_frameno", Field_Number_Text(window_.Slider_Value())); }

void Finish_Window_Model::Update_Frame_Time() {
    guarded("Update_frame_time of Form frm_kanot_2", [&] {
        const Race_Time_Texts texts = Race_Time_Labels(recording_.Multi_TimeStamp(1), State.Delta_Reference_Time);
        window_.Set_Label("Lbl_elapsed_time", texts.elapsed);
        window_.Set_Label("Lbl_delta_time", texts.delta);
    });
}

void Finish_Window_Model::Lbl_delta_time_Click() {
    guarded("Lbl_delta_time_Click of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        // A field without a race time leaves the reference where it was.
        if (const std::optional<int32_t> race_time = recording.Multi_TimeStamp(1)) State.Delta_Reference_Time = *race_time;
        Update_Frame_Time();
    });
}

}  // namespace kv
