// The time-entry window's older result files, which the marathon result document has replaced:
// the entry's line in marathon_results.csv and the older marathon result document.
#include "marathon/Frm_Kelvaron_Marathon_settime_Model.h"

#include "marathon/Marathon_Main_Window.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"

namespace kv {

Marathon_Entry Frm_Kelvaron_Marathon_settime_Model::Older_Entry() const {
    return {window_.Text("Lbl_heatID"),    window_.Text("Lbl_heatname"), window_.Text("Text_kanoe_num"),
            window_.Text("Label_elapsed"), recording_.File_name(),        main_window_.Slider_Value(),
            Entry_Time_Of_Day()};
}

void Frm_Kelvaron_Marathon_settime_Model::Write_Marathon_CSV_Line() {
    if (window_.Text("Text_kanoe_num").empty()) {
        MsgBox("No competitor entered!");
        return;
    }
    if (!recording_.File_open()) {
        MsgBox("No file open!");
        return;
    }
    if (!Entry_Is_Complete()) return;
    Append_Marathon_Result_Line(Marathon_Result_Line(Older_Entry()));
    main_window_.SliderPlay_Focus();
}

void Frm_Kelvaron_Marathon_settime_Model::Initiate_Marathon_DOM() {
    Marathon_Result_Document.Initiate_Marathon_DOM(main_window_.Current_Event_Name());
}

void Frm_Kelvaron_Marathon_settime_Model::Add_Marathon_Result() {
    if (!Entry_Is_Complete()) return;
    Marathon_Result_Document.Add_Marathon_Result(Older_Entry(), main_window_.Current_Event_Name());
}

void Frm_Kelvaron_Marathon_settime_Model::Serialize_Marathon_DOM() { Marathon_Result_Document.Serialize_Marathon_DOM(); }

}  // namespace kv
