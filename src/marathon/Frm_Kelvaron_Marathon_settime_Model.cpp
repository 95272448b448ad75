// The time-entry window's load and unload, its labels, "Set time" and the ways of a duplicate
// entry.
#include "marathon/Frm_Kelvaron_Marathon_settime_Model.h"

#include "marathon/Marathon_Main_Window.h"
#include "marathon/window_position.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/time_helpers.h"

namespace kv {

namespace {

std::string Without_Leading_Blanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The numeric value of a field number's text; 0 for a text that is no number.
int32_t Field_Number_Of(const std::string& text) { return Is_Numeric(text) ? CLng(text) : 0; }

// What an earlier entry lacks when reading it failed with `error`; empty for any other failure.
std::string Unreadable_Part_Of_Entry(int32_t error) {
    switch (error) {
        case errObjectNotSet: return "no video file";
        case errOverflow:
        case errTypeMismatch: return "a field number that cannot be read";
        default: return {};
    }
}

}  // namespace

Frm_Kelvaron_Marathon_settime_Model::Frm_Kelvaron_Marathon_settime_Model(Frm_Kelvaron_Marathon_settime_View& window,
                                                                         cls_AVI_handler& recording,
                                                                         Marathon_Main_Window& main_window,
                                                                         Marathon_Heat_Rows& heat_table,
                                                                         Duplicate_Entry_Dialog& dialog)
    : window_(window), recording_(recording), main_window_(main_window), heat_table_(heat_table), dialog_(dialog) {}

Frm_Kelvaron_Marathon_settime_Model::~Frm_Kelvaron_Marathon_settime_Model() = default;

// ---- Life cycle ----

void Frm_Kelvaron_Marathon_settime_Model::Form_Load() {
    registration_ = std::make_unique<Loaded_Form_Registration>(this, Settime_Window_Name, [this] { Unload(); });
    if (Exiting) return;
    try {
        const Pixel_Position position = Stored_Window_Position(Settime_Window_Name, {window_.Left(), window_.Top()});
        window_.Move_To(position.left, position.top);
        window_.Remove_Close_Button();
        Check_For_Existing_Result_File();
        Update_Num_Entries();
    } catch (const std::exception&) {
        // Not loaded: the next use loads it again rather than working without a result file.
        registration_.reset();
        throw;
    }
}

void Frm_Kelvaron_Marathon_settime_Model::Form_QueryUnload() {
    Store_Window_Position(Settime_Window_Name, {window_.Left(), window_.Top()});
}

void Frm_Kelvaron_Marathon_settime_Model::Unload() {
    Form_QueryUnload();
    registration_.reset();
    window_.Close_Window();
}

// ---- Labels ----

void Frm_Kelvaron_Marathon_settime_Model::Update_Num_Entries() {
    window_.Set_Text("Label_num_competitors", std::to_string(Result_Doc.Count_Competitor_Nodes()) + " entries");
}

void Frm_Kelvaron_Marathon_settime_Model::Set_Heat_Labels(const std::string& heat_id, const std::string& heat_name) {
    window_.Set_Text("Lbl_heatID", heat_id);
    window_.Set_Text("Lbl_heatname", heat_name);
    heat_selected_ = true;
    if (!times_of_selected_heat_) Show_Marathon_Times({}, {}, {});
}

void Frm_Kelvaron_Marathon_settime_Model::Clear_Selected_Heat() {
    heat_selected_ = false;
    times_of_selected_heat_ = false;
    elapsed_of_selected_heat_ = false;
    Show_No_Times();
}

void Frm_Kelvaron_Marathon_settime_Model::Show_No_Times() {
    bool shown = false;
    for (const char* label : {"Label_heattime", "Label_starttime", "Label_elapsed"}) {
        if (window_.Text(label).empty()) continue;
        window_.Set_Text(label, {});
        shown = true;
    }
    if (shown) window_.Repaint();
}

Shown_Marathon_Entry Frm_Kelvaron_Marathon_settime_Model::Shown_Entry() {
    Shown_Marathon_Entry entry;
    entry.competitor = Competitor_Number(window_.Text("Text_kanoe_num"));
    if (heat_selected_) entry.heat = heat_table_.Selected_Heat_Row();
    if (entry.heat) entry.rows_with_number = heat_table_.Rows_Holding(entry.heat->number);
    entry.recording_open = recording_.File_open();
    if (entry.recording_open) {
        entry.video_file = recording_.File_name();
        entry.video_frame = main_window_.Lbl_frameno_Caption();
        entry.field = main_window_.Slider_Value();
        // The times shown count from the start the row held when they were shown; a start the
        // row holds now is counted from anew.
        if (entry.heat && window_.Text("Label_starttime") != entry.heat->start) main_window_.Update_Marathon_Time();
    }
    entry.start_time = window_.Text("Label_starttime");
    entry.heat_time = window_.Text("Label_heattime");
    entry.elapsed = window_.Text("Label_elapsed");
    entry.elapsed_of_heat = elapsed_of_selected_heat_ && entry.heat && entry.start_time == entry.heat->start;
    return entry;
}

std::optional<Shown_Marathon_Entry> Frm_Kelvaron_Marathon_settime_Model::Entry_To_Store() {
    Shown_Marathon_Entry entry = Shown_Entry();
    if (const std::string refusal = Entry_Refusal(entry); !refusal.empty()) {
        MsgBox(refusal);
        return std::nullopt;
    }
    // The heat labels show the heat the entry goes to.
    if (window_.Text("Lbl_heatID") != entry.heat->number || window_.Text("Lbl_heatname") != entry.heat->name)
        Set_Heat_Labels(entry.heat->number, entry.heat->name);
    return entry;
}

void Frm_Kelvaron_Marathon_settime_Model::Show_Marathon_Times(const std::string& heat_time,
                                                              const std::string& start_time,
                                                              const std::string& elapsed) {
    window_.Set_Text("Label_heattime", heat_time);
    window_.Set_Text("Label_starttime", start_time);
    window_.Set_Text("Label_elapsed", elapsed);
    window_.Repaint();
    times_of_selected_heat_ = true;
    elapsed_of_selected_heat_ = !elapsed.empty();
}

// ---- Entries ----

bool Frm_Kelvaron_Marathon_settime_Model::Find_Earlier_Entry(const std::string& heat_id,
                                                             const std::string& competitor) {
    // An entry made while no recording was open has no video file to read, and one whose field
    // number is no number or beyond 32 bits cannot be shown. Such an entry is passed over: the
    // first one that can be shown is the earlier entry, so that the entry added beside an
    // unreadable one is found at the next press. Without any, the unreadable one is said and the
    // new entry goes into the file beside it rather than being refused for it.
    earlier_heat_id_.clear();
    earlier_competitor_.clear();
    std::string unreadable_part;
    const int32_t entries = Result_Doc.Count_Competitor_Entries(heat_id, competitor);
    for (int32_t index = 0; index < entries; ++index) {
        std::string video_file;
        int32_t video_frame = 0;
        try {
            Result_Doc.Read_Competitor_Entry(heat_id, competitor, index, video_file, video_frame);
        } catch (const RuntimeError& error) {
            const std::string missing = Unreadable_Part_Of_Entry(error.number());
            if (missing.empty()) throw;
            if (unreadable_part.empty()) unreadable_part = missing;
            continue;
        }
        if (video_file.empty()) continue;
        Earlier_Video_File = video_file;
        Earlier_Video_Frame = video_frame;
        Earlier_Entry_Index = index;
        earlier_heat_id_ = heat_id;
        earlier_competitor_ = competitor;
        return true;
    }
    if (!unreadable_part.empty())
        MsgBox("The earlier entry of competitor " + competitor + " in heat " + heat_id + " has " + unreadable_part +
               "; this entry is added beside it.");
    return false;
}

void Frm_Kelvaron_Marathon_settime_Model::Command_XML_Click() {
    const std::optional<Shown_Marathon_Entry> entry = Entry_To_Store();
    if (!entry) return;
    // The operator goes on stepping fields with the keyboard.
    main_window_.SliderPlay_Focus();
    if (Find_Earlier_Entry(entry->heat->number, entry->competitor)) {
        Return_Video_File = entry->video_file;
        Return_Video_Frame = Field_Number_Of(entry->video_frame);
        Handle_Duplicate_Entry();
        return;
    }
    try {
        Add_Marathon_XML(*entry);
        if (!Result_Doc.Serialize()) Back_To_Stored_File();
    } catch (const std::exception&) {
        Back_To_Stored_File();
        Update_Num_Entries();
        throw;
    }
    Update_Num_Entries();
}

void Frm_Kelvaron_Marathon_settime_Model::Add_Marathon_XML(const Shown_Marathon_Entry& entry) {
    const std::string& heat_id = entry.heat->number;
    Result_Doc.Create_Heat_node(heat_id, entry.heat->name, Without_Leading_Blanks(entry.start_time));
    Result_Doc.Create_Result_Node(heat_id);
    Result_Doc.Create_Competitor_Node(heat_id, entry.competitor, Without_Leading_Blanks(entry.elapsed), "", "",
                                      entry.video_file, entry.video_frame);
}

bool Frm_Kelvaron_Marathon_settime_Model::Override_Result() {
    // Nothing to replace before a duplicate test found an entry.
    if (earlier_heat_id_.empty()) return false;
    const std::optional<Shown_Marathon_Entry> entry = Entry_To_Store();
    if (!entry) return false;
    bool replaced = false;
    try {
        // The elapsed time keeps its leading blank here.
        replaced = Result_Doc.Override_Competitor_Node(earlier_heat_id_, earlier_competitor_, entry->elapsed, "", "",
                                                       entry->video_file, entry->video_frame, Earlier_Entry_Index);
    } catch (const std::exception&) {
        Back_To_Stored_File();
        throw;
    }
    if (!replaced) Back_To_Stored_File();
    return replaced;
}

void Frm_Kelvaron_Marathon_settime_Model::Handle_Duplicate_Entry() { dialog_.Show_Duplicate_Dialog(); }

// ---- Viewing the earlier entry ----

bool Frm_Kelvaron_Marathon_settime_Model::Show_Recording_Field(const std::string& path, int32_t field) {
    const auto shown = [&] { return recording_.File_open() && recording_.File_name() == path; };
    if (!shown()) {
        // A recording that is gone is said without closing the one shown.
        if (!FileExists(path)) {
            MsgBox("File does not exist!");
            return false;
        }
        main_window_.Open_Recording(path);
    }
    // A recording that did not open has said why.
    if (!shown()) return false;
    main_window_.Set_Slider_Value(field);
    main_window_.Slider_play_Scroll();
    return true;
}

bool Frm_Kelvaron_Marathon_settime_Model::See_Previous() {
    if (Earlier_Video_File.empty()) {
        MsgBox("The earlier entry has no video file to show.");
        return false;
    }
    if (Show_Recording_Field(Earlier_Video_File, Earlier_Video_Frame)) return true;
    // The operator stays where "Set time" was pressed.
    See_Current();
    return false;
}

void Frm_Kelvaron_Marathon_settime_Model::See_Current() {
    if (Exiting) return;
    // With no recording shown before, there is nothing to come back to.
    if (Return_Video_File.empty()) return;
    Show_Recording_Field(Return_Video_File, Return_Video_Frame);
}

}  // namespace kv
