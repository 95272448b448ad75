// The heat table's heat file: the test for it at the load, creating it, saving and loading it,
// and filling the rows from it.
#include "marathon/Form_Kelvaron_marathon_Model.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "support/error_report.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/text_codec.h"
#include "support/trace.h"

#include <functional>
#include <utility>

namespace kv {

namespace {

// A step of filling the window: one that fails is left out and the next one runs.
void Skip_On_Failure(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// A text of this many characters or fewer is no heat file: an empty or failed document never
// overwrites the file.
constexpr size_t Shortest_Saved_Text = 9;

}  // namespace

void Form_Kelvaron_marathon_Model::Check_Marathon() {
    guarded("Check_Marathon of Form Form_Kelvaron_marathon", [&] {
        Marathon_File_Present = FileExists(Marathon_File);
        if (!Marathon_File_Present) MsgBox("No Marathon XML file found!");
    });
}

bool Form_Kelvaron_marathon_Model::Heat_File_Loaded() {
    if (!Marathon_File_Present && FileExists(Marathon_File)) {
        if (!Take_Heat_File()) return false;
        Text_heat_Click(0);
    } else if (Marathon_File_Present && last_Selected_Heat_ > 0 && !time_entry_.Has_Selected_Heat()) {
        Text_heat_Click(to_int16(int32_t{last_Selected_Heat_} - 1));
    }
    return Marathon_File_Present;
}

bool Form_Kelvaron_marathon_Model::Take_Heat_File() {
    Marathon_File_Present = true;
    Load_Marathon_file();
    if (!Marathon_File_Present) return false;
    Load_Form_Data();
    return true;
}

void Form_Kelvaron_marathon_Model::Create_Kelvaron_Marathon_File() {
    guarded("Create_Kelvaron_Marathon_File of Form Form_Kelvaron_marathon",
            [&] { Marathon_Doc.Create(General_Date_Time(platform::clock().now())); });
}

void Form_Kelvaron_marathon_Model::Create_Marathon_file() {
    guarded("Create_Marathon_file of Form Form_Kelvaron_marathon", [&] {
        // The heat file of a race holds every heat entered so far: replacing it is asked first.
        if (FileExists(Marathon_File) &&
            MsgBox("A marathon file exists already. Replace it by a new one with empty heats?",
                   platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes)
            return;
        Marathon_Doc.Clear();
        Create_Kelvaron_Marathon_File();
        Marathon_File_Present = true;
        Marathon_Doc.Set_Event_Name(window_.Text("Text_racename"));
        // A command of the operator's: its failure is said even while failing edits are not.
        save_failure_told_ = false;
        // Not saved: the table shows the heat file as it was, or none.
        if (!Save_Marathon_File()) return;
        Load_Marathon_file();
        Load_Form_Data();
    });
}

bool Form_Kelvaron_marathon_Model::Save_Marathon_File() {
    // The rows are being filled from the file itself: there is nothing of theirs to save.
    if (showing_stored_file_) return true;
    bool saved = false;
    const auto save = [&] {
        if (Char_Count(Marathon_Doc.Text()) > Shortest_Saved_Text) Marathon_Doc.Save(Marathon_File);
        saved = true;
    };
    if (!save_failure_told_) {
        guarded("Save_Marathon_File of Form Form_Kelvaron_marathon", save);
    } else {
        // Every keystroke in a start box saves: a save that keeps failing (a full disk) is said
        // once, until one succeeds again.
        try {
            save();
        } catch (const std::exception& failure) {
            Trace_Line("*Save_Marathon_File failed again: " + std::string(failure.what()));
        }
    }
    save_failure_told_ = !saved;
    if (!saved) Show_Stored_Heat_File();
    return saved;
}

void Form_Kelvaron_marathon_Model::Show_Stored_Heat_File() {
    // A heat file that was never saved leaves the table as without one.
    if (!FileExists(Marathon_File)) {
        Marathon_Doc.Clear();
        Marathon_File_Present = false;
        return;
    }
    Load_Marathon_file();
    Load_Form_Data();
}

void Form_Kelvaron_marathon_Model::Load_Marathon_file() {
    guarded("Load_Marathon_file of Form Form_Kelvaron_marathon", [&] {
        const Heat_File_Reading reading = Marathon_Doc.Load(Marathon_File);
        if (reading == Heat_File_Reading::Loaded) return;
        // Without a document the window is as without a heat file: its edits would have
        // nothing to change. The file stays as it is until it is created or copied anew.
        Marathon_File_Present = false;
        MsgBox(Heat_File_Refusal(reading, Marathon_File));
    });
}

void Form_Kelvaron_marathon_Model::Fill_Box(Heat_Column column, int16_t row) {
    struct Box {
        const char* child;
        void (Form_Kelvaron_marathon_Model::*changed)(int16_t);
    };
    const Box box = column == Heat_Column::Number ? Box{"heat_num", &Form_Kelvaron_marathon_Model::Text_heat_Change}
                    : column == Heat_Column::Name ? Box{"heat_name", &Form_Kelvaron_marathon_Model::Text_heat_name_Change}
                                                  : Box{"heat_start", &Form_Kelvaron_marathon_Model::Text_start_Change};
    const std::string text = Marathon_Doc.Heat_Text(to_int16(int32_t{row} + 1), box.child);
    if (window_.Row_Text(column, row) == text) return;
    window_.Set_Row_Text(column, row, text);
    (this->*box.changed)(row);
}

void Form_Kelvaron_marathon_Model::Load_Form_Data() {
    if (!Marathon_File_Present) return;
    // The rows take the document as the file holds it: the change handlers the filling runs have
    // nothing to save, so showing the heat file never writes it (nor fails on a full disk).
    struct Filling {
        bool& flag;
        const bool before;
        ~Filling() { flag = before; }
    } filling{showing_stored_file_, std::exchange(showing_stored_file_, true)};
    for (int16_t row = 0; row < window_.Row_Count(); ++row) {
        Skip_On_Failure([&] { Fill_Box(Heat_Column::Name, row); });
        Skip_On_Failure([&] { Fill_Box(Heat_Column::Number, row); });
        Skip_On_Failure([&] { Fill_Box(Heat_Column::Start, row); });
        Skip_On_Failure([&] {
            window_.Set_Start_Italic(row, Marathon_Doc.Heat_Text(to_int16(int32_t{row} + 1), "heat_running") != "t");
        });
    }
    Skip_On_Failure([&] {
        const std::string race_name = Marathon_Doc.Event_Name();
        if (window_.Text("Text_racename") == race_name) return;
        window_.Set_Text("Text_racename", race_name);
        Text_racename_Change();
    });
}

}  // namespace kv
