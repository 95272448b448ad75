#pragma once
// The logic of the marathon time-entry window (Frm_Kelvaron_Marathon_settime) that needs no
// widget: the open marathon result file (a race result document of race type "marathon"),
// "Set time" for the typed competitor in the selected heat, the duplicate entry's ways, and
// "Close result file", which archives the file and starts the next one. It works on the window
// through Frm_Kelvaron_Marathon_settime_View, on the photo-finish window through
// Marathon_Main_Window, on the heat table through Marathon_Heat_Rows and on the duplicate-entry
// dialog through Duplicate_Entry_Dialog; it answers the dialog as Marathon_Entry_Window.
//
// An entry is what the windows show when it is stored (marathon_entry_checks.h): the heat is the
// one the heat table's selected row holds at that moment, whatever the labels still show.
//
// The result document is saved whole after every change. Whatever was not stored is not kept:
// after a failed change or save the document is read back from the file, so the entry count
// shows what the file holds.
//
//   Frm_Kelvaron_Marathon_settime_Model.cpp         load, unload, the labels and the entries
//   Frm_Kelvaron_Marathon_settime_Model_file.cpp    the result file: open, new, close
//   Frm_Kelvaron_Marathon_settime_Model_older.cpp   the older result files, which nothing writes
#include "marathon/Frm_Kelvaron_Marathon_settime_View.h"
#include "marathon/frm_dualentry_Model.h"
#include "marathon/marathon_entry_checks.h"
#include "marathon/older_marathon_results.h"
#include "results/Class_Kelvaron_result_XML.h"
#include "support/loaded_forms.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class Marathon_Main_Window;
class cls_AVI_handler;

// The window's name in the list of loaded windows and under [windowpos].
inline constexpr const char* Settime_Window_Name = "Frm_Kelvaron_Marathon_settime";

// The heat table as the time-entry window reads it when an entry is stored.
class Marathon_Heat_Rows {
public:
    virtual ~Marathon_Heat_Rows() = default;
    // The row of the heat last selected, as it holds it now; nothing when no heat is selected or
    // the table holds no heat file.
    virtual std::optional<Marathon_Heat_Row> Selected_Heat_Row() const = 0;
    // The rows (0 to 29) whose number box holds exactly `number`, from the top.
    virtual std::vector<int16_t> Rows_Holding(const std::string& number) const = 0;
};

// The duplicate-entry dialog as the time-entry window sees it.
class Duplicate_Entry_Dialog {
public:
    virtual ~Duplicate_Entry_Dialog() = default;
    // Shows the dialog modally, without owner, until it is hidden or closed.
    virtual void Show_Duplicate_Dialog() = 0;
};

class Frm_Kelvaron_Marathon_settime_Model final : public Marathon_Entry_Window {
public:
    Frm_Kelvaron_Marathon_settime_Model(Frm_Kelvaron_Marathon_settime_View& window, cls_AVI_handler& recording,
                                        Marathon_Main_Window& main_window, Marathon_Heat_Rows& heat_table,
                                        Duplicate_Entry_Dialog& dialog);
    ~Frm_Kelvaron_Marathon_settime_Model() override;
    Frm_Kelvaron_Marathon_settime_Model(const Frm_Kelvaron_Marathon_settime_Model&) = delete;
    Frm_Kelvaron_Marathon_settime_Model& operator=(const Frm_Kelvaron_Marathon_settime_Model&) = delete;

    // ---- Window state ----
    Class_Kelvaron_result_XML Result_Doc;
    // The earlier entry found by the last duplicate test: its video file and field number, and
    // its place among the entries of its heat and competitor (from 0, in the file's order).
    std::string Earlier_Video_File;
    int32_t Earlier_Video_Frame = 0;
    int32_t Earlier_Entry_Index = 0;
    // The recording and field shown when "Set time" found the earlier entry: where the
    // duplicate-entry dialog comes back to.
    std::string Return_Video_File;
    int32_t Return_Video_Frame = 0;

    // ---- Life cycle ----
    // Places the window, removes its Close command, opens or creates the result file and
    // shows the entry count. No handler of its own: failures go to the caller. Nothing while
    // the program is exiting.
    void Form_Load();
    bool Loaded() const { return registration_ != nullptr; }
    // Stores the window's position; never cancels.
    void Form_QueryUnload();
    void Unload();

    // ---- Public operations, in the window's order ----
    void See_Current() override;
    // Shows the earlier entry's recording and field. A recording that does not open has said why
    // and the position where "Set time" was pressed is shown again: false.
    bool See_Previous() override;
    void Update_Num_Entries();
    // Adds the entry to the result document (not saved).
    void Add_Marathon_XML(const Shown_Marathon_Entry& entry);
    void Handle_Duplicate_Entry();
    void Find_Previous_Entry() {}
    void Check_For_Existing_Result_File();
    // A new result document as the open result file, saved; false when the save failed (it
    // was reported).
    bool Initialize_Result_File();
    // Replaces the entry the last duplicate test found (that one alone) by the entry shown,
    // after the same checks as "Set time", which say what is missing; the dialog shows the
    // position where "Set time" was pressed again before it asks. True when the entry was
    // replaced and saved.
    bool Override_Result() override;

    // ---- Events ----
    // "Set time": nothing, said, where the entry shown cannot be stored (Entry_Refusal); the
    // field stays shown for the next press.
    void Command_XML_Click();
    // "Close result file".
    void Command_close_Click();

    // ---- Written from outside ----
    // The heat table's click on a heat of its heat file (Lbl_heatID, Lbl_heatname): the heat
    // that the next entries go to. Times the field display has not shown for it since the
    // selection changed (no recording was open) are another heat's: they are emptied.
    void Set_Heat_Labels(const std::string& heat_id, const std::string& heat_name);
    // The heat table's selection changed without naming a heat here: entries wait for the next
    // click on a heat, and for the field display's times of that heat. The heat labels keep
    // their texts; the times of a heat no longer selected go.
    void Clear_Selected_Heat();
    bool Has_Selected_Heat() const { return heat_selected_; }
    // The field display in marathon mode (Label_heattime, Label_starttime, Label_elapsed) for
    // the heat selected in the heat table; an empty elapsed time when the heat has none there.
    void Show_Marathon_Times(const std::string& heat_time, const std::string& start_time, const std::string& elapsed);

    // ---- The older result files (older_marathon_results.h); nothing in the workstation calls them ----
    // The older marathon result document of this window, empty until it is initiated.
    Older_Marathon_Result_Document Marathon_Result_Document;
    // The entry as a line of marathon_results.csv: "No file open!" for a competitor without an
    // open recording, nothing (said) where "Set time" would store nothing; afterwards the slider
    // gets the focus.
    void Write_Marathon_CSV_Line();
    // The older document started anew with the shared event name, and saved.
    void Initiate_Marathon_DOM();
    // The entry added to the older document (loaded from its file at a run's first entry), saved;
    // nothing (said) where "Set time" would store nothing.
    void Add_Marathon_Result();
    void Serialize_Marathon_DOM();

private:
    // The entry as the windows show it now. The times are those counted from the start the
    // heat's row holds now.
    Shown_Marathon_Entry Shown_Entry();
    // The entry shown, when it can be stored; otherwise says what is missing and where to mend
    // it. No entry ever goes to the labels' design texts, to a heat no row holds or with another
    // heat's times.
    std::optional<Shown_Marathon_Entry> Entry_To_Store();
    // The entry as the older files record it, with the time of day now.
    static Marathon_Entry Older_Entry(const Shown_Marathon_Entry& entry);

    // The result document skeleton with this program's race information, not saved.
    void Build_Result_Document();
    // The document as the open result file holds it, after a change that was not stored.
    void Back_To_Stored_File();
    // Looks up an earlier entry for the heat and competitor that can be shown; true when there
    // is one.
    bool Find_Earlier_Entry(const std::string& heat_id, const std::string& competitor);
    // Opens `path` in the photo-finish window, unless it is shown already, and draws `field`;
    // false when the recording did not open (the opening has said why).
    bool Show_Recording_Field(const std::string& path, int32_t field);
    // Shows no field times (heat time, start, elapsed).
    void Show_No_Times();

    Frm_Kelvaron_Marathon_settime_View& window_;
    cls_AVI_handler& recording_;
    Marathon_Main_Window& main_window_;
    Marathon_Heat_Rows& heat_table_;
    Duplicate_Entry_Dialog& dialog_;
    std::unique_ptr<Loaded_Form_Registration> registration_;
    // The heat and competitor of the earlier entry the last duplicate test found.
    std::string earlier_heat_id_;
    std::string earlier_competitor_;
    bool heat_selected_ = false;
    // The field display has shown times since the heat table's selection last changed, and with
    // them an elapsed time of the selected heat.
    bool times_of_selected_heat_ = false;
    bool elapsed_of_selected_heat_ = false;
};

}  // namespace kv
