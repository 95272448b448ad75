// The time-entry window's older result files, which the marathon result document has replaced:
// the entry's line in marathon_results.csv and the older marathon result document.
#include "marathon/Frm_Kelvaron_Marathon_settime_Model.h"

#include "marathon/Marathon_Main_Window.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"

namespace kv {

Marathon_Entry Frm_Kelvaron_Marathon_settime_Model::Older_Entry(const Shown_Marathon_Entry& entry) {
    return {entry.heat->number, entry.heat->name, entry.competitor, entry.elapsed, entry.video_file, entry.field,
            Entry_Time_Of_Day()};
}

void Frm_Kelvaron_Marathon_settime_Model::Write_Marathon_CSV_Line() {
    // The older line names a missing recording in its own words.
    if (!Competitor_Number(window_.Text("Text_kanoe_num")).empty() && !recording_.File_open()) {
        MsgBox("No file open!");
        return;
    }
    const std::optional<Shown_Marathon_Entry> entry = Entry_To_Store();
    if (!entry) return;
    Append_Marathon_Result_Line(Marathon_Result_Line(Older_Entry(*entry)));
    main_window_.SliderPlay_Focus();
}

void Frm_Kelvaron_Marathon_settime_Model::Initiate_Marathon_DOM() {
    Marathon_Result_Document.Initiate_Marathon_DOM(main_window_.Current_Event_Name());
}

void Frm_Kelvaron_Marathon_settime_Model::Add_Marathon_Result() {
    const std::optional<Shown_Marathon_Entry> entry = Entry_To_Store();
    if (!entry) return;
    Marathon_Result_Document.Add_Marathon_Result(Older_Entry(*entry), main_window_.Current_Event_Name());
}

void Frm_Kelvaron_Marathon_settime_Model::Serialize_Marathon_DOM() { Marathon_Result_Document.Serialize_Marathon_DOM(); }

}  // namespace kv
