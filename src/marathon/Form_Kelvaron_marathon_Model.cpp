// The heat table's load and unload, the selection of heats and the edits of its rows.
#include "marathon/Form_Kelvaron_marathon_Model.h"

#include "marathon/Marathon_Main_Window.h"
#include "marathon/window_position.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"

#include <filesystem>

namespace kv {

// Only keeps the collaborators; the heat file and the rows wait for Form_Load.
Form_Kelvaron_marathon_Model::Form_Kelvaron_marathon_Model(Form_Kelvaron_marathon_View& window,
                                                           cls_AVI_handler& recording,
                                                           Marathon_Main_Window& main_window,
                                                           Marathon_Time_Entry_Window& time_entry)
    : window_(window), recording_(recording), main_window_(main_window), time_entry_(time_entry) {}

Form_Kelvaron_marathon_Model::~Form_Kelvaron_marathon_Model() = default;

// ---- Life cycle ----

void Form_Kelvaron_marathon_Model::Form_Load() {
    // Registered ahead of the guarded block, so the registration with its Unload callback is in
    // place whatever the load steps below do. Unload gives it up again.
    registration_ = std::make_unique<Loaded_Form_Registration>(this, Heat_Table_Name, [this] { Unload(); });
    guarded("Form_Load of Form Form_Kelvaron_marathon", [&] {
        if (!Trap_Errors) window_.Set_Control_Visible("Shape_circle", true);
        const Pixel_Position position = Stored_Window_Position(Heat_Table_Name, {window_.Left(), window_.Top()});
        window_.Move_To(position.left, position.top);
        Check_Marathon_Folder();
        Check_Marathon();
        // The heat file is read before the form is filled from it. Without a file both steps are
        // skipped and the table still opens.
        if (Marathon_File_Present) {
            Load_Marathon_file();
            Load_Form_Data();
        }
        // Runs with or without a heat file. Without one, row 0 is coloured but Selected_Heat_Row
        // still answers with nothing.
        Select_Heat(1, true);
        // The heat clock is not in use.
        for (const char* control : {"Cmd_start", "Cmd_stop", "Label_PC_time", "Label_heat_elapsed"})
            window_.Set_Control_Enabled(control, false);
        window_.Set_Timer_Enabled(false);
        window_.Set_Menu_Visible("menu_debug", !Trap_Errors);
        window_.Remove_Close_Button();
        load_FO_data_folder();
        // Treats the load like a click on the first row, so the photo-finish and time-entry
        // windows follow the selection. It returns at once when there is no heat file.
        Text_heat_Click(0);
    });
}

void Form_Kelvaron_marathon_Model::Form_QueryUnload() {
    guarded("Form_QueryUnload of Form Form_Kelvaron_marathon", [&] {
        Store_Window_Position(Heat_Table_Name, {window_.Left(), window_.Top()});
    });
}

// The position is stored first, while the window still stands where the user left it; hiding comes
// last.
void Form_Kelvaron_marathon_Model::Unload() {
    Form_QueryUnload();
    registration_.reset();
    window_.Close_Window();
}

// ---- The data folder ----

void Form_Kelvaron_marathon_Model::Check_Marathon_Folder() {
    if (Folder_Exists(Data_Folder)) return;
    std::error_code error;
    // Creates missing parent folders as well. The error_code form does not throw on a file system
    // error, so the failure can be raised as errPathFileAccess with the folder and the system's
    // message.
    std::filesystem::create_directories(Data_Folder, error);
    if (error) Raise(errPathFileAccess, Error_Description(errPathFileAccess) + ": " + Data_Folder + ": " + error.message());
    MsgBox(Data_Folder + " Not found, folder was created");
}

// ---- Selection ----

void Form_Kelvaron_marathon_Model::Select_Heat(int16_t heat, bool selected) {
    guarded("Select_Heat of Form Form_Kelvaron_marathon", [&] {
        // Heats count from 1 and rows from 0: heat 1 is row 0, while heat 0 or, with 30 rows, heat
        // 31 raises an error. The sum is done in 32 bits so it cannot wrap.
        const int32_t row = int32_t{heat} - 1;
        if (row < 0 || row >= window_.Row_Count()) Raise(errSubscript);
        window_.Set_Row_Selected_Colour(static_cast<int16_t>(row), selected);
        // Recorded for a deselected heat too, so a caller that deselects has to set the last heat
        // itself afterwards.
        last_Selected_Heat(heat);
    });
}

void Form_Kelvaron_marathon_Model::last_Selected_Heat(int16_t heat) {
    last_Selected_Heat_ = heat;
    // Each change of the last selected heat drops the one the time-entry window holds. Labels for
    // a new heat must therefore be set after this call.
    time_entry_.Clear_Selected_Heat();
}

void Form_Kelvaron_marathon_Model::Deselect_all_Heats() {
    guarded("Deselect_all_Heats of Form Form_Kelvaron_marathon", [&] {
        for (int16_t row = 0; row < window_.Row_Count(); ++row) Select_Heat(static_cast<int16_t>(row + 1), false);
        // The loop leaves the last row's heat recorded, 30 in a table of 30 rows. Setting 0 makes
        // Selected_Heat_Row report no selection.
        last_Selected_Heat(0);
    });
}

void Form_Kelvaron_marathon_Model::Text_heat_Click(int16_t row) {
    if (!Marathon_File_Present) return;
    // Ctrl adds to the selection; a plain click replaces it. After a click on row 2 and a Ctrl
    // click on row 4 both rows are coloured, but the last selected heat is 5, the only one
    // Selected_Heat_Row returns.
    if (!Ctrl_Down()) Deselect_all_Heats();
    Select_Heat(to_int16(int32_t{row} + 1), true);
    // The time-entry window shows the times of the newly selected heat.
    if (recording_.File_open()) {
        main_window_.SliderPlay_Focus();
        main_window_.Slider_play_Scroll();
    }
    // Comes after Select_Heat, which clears the heat of the time-entry window and would undo these
    // labels.
    if (main_window_.Marathon_Checked()) time_entry_.Set_Heat_Labels(window_.Row_Text(Heat_Column::Number, row), window_.Row_Text(Heat_Column::Name, row));
}

void Form_Kelvaron_marathon_Model::Form_Click() {
    if (Marathon_File_Present) Deselect_all_Heats();
}

std::optional<Marathon_Heat_Row> Form_Kelvaron_marathon_Model::Selected_Heat_Row() const {
    // No selection is stored as 0 and gives row -1, which the range test turns into an empty
    // result.
    const int32_t row = int32_t{last_Selected_Heat_} - 1;
    if (!Marathon_File_Present || row < 0 || row >= window_.Row_Count()) return std::nullopt;
    const auto box = [&](Heat_Column column) { return window_.Row_Text(column, static_cast<int16_t>(row)); };
    return Marathon_Heat_Row{static_cast<int16_t>(row), box(Heat_Column::Number), box(Heat_Column::Name),
                             box(Heat_Column::Start)};
}

// Compares the texts exactly, so "7" does not find "07". A number entered twice returns both rows
// in ascending order, and an empty number returns the rows left blank.
std::vector<int16_t> Form_Kelvaron_marathon_Model::Rows_Holding(const std::string& number) const {
    std::vector<int16_t> rows;
    for (int16_t row = 0; row < window_.Row_Count(); ++row)
        if (window_.Row_Text(Heat_Column::Number, row) == number) rows.push_back(row);
    return rows;
}

void Form_Kelvaron_marathon_Model::Show_Edited_Heat(int16_t row) {
    // Editing heat 3 while heat 5 was selected last must not relabel the time entry, nor may an
    // edit bring back labels when that window holds no heat.
    if (int32_t{row} + 1 != last_Selected_Heat_ || !time_entry_.Has_Selected_Heat()) return;
    time_entry_.Set_Heat_Labels(window_.Row_Text(Heat_Column::Number, row), window_.Row_Text(Heat_Column::Name, row));
}

// ---- Edits: each changes the heat file's document, only while there is one ----

void Form_Kelvaron_marathon_Model::Text_heat_Change(int16_t row) {
    if (!Marathon_File_Present) return;
    // Nothing is saved here, whereas an edit of the start time is written at once by
    // Text_start_Change.
    Marathon_Doc.Set_Heat_Text(to_int16(int32_t{row} + 1), "heat_num", window_.Row_Text(Heat_Column::Number, row));
    Show_Edited_Heat(row);
}

void Form_Kelvaron_marathon_Model::Text_heat_name_Change(int16_t row) {
    guarded("Text_heat_name_Change of Form Form_Kelvaron_marathon", [&] {
        if (!Marathon_File_Present) return;
        Marathon_Doc.Set_Heat_Text(to_int16(int32_t{row} + 1), "heat_name", window_.Row_Text(Heat_Column::Name, row));
        Show_Edited_Heat(row);
    });
}

// Lets a caller ask for a save without testing for a heat file first.
void Form_Kelvaron_marathon_Model::Save_If_Present() {
    if (Marathon_File_Present) Save_Marathon_File();
}

void Form_Kelvaron_marathon_Model::Text_start_Change(int16_t row) {
    guarded("Text_start_Change of Form Form_Kelvaron_marathon", [&] {
        if (!Marathon_File_Present) return;
        Marathon_Doc.Set_Heat_Text(to_int16(int32_t{row} + 1), "heat_start", window_.Row_Text(Heat_Column::Start, row));
        // Saved before the file is loaded again, so the reload finds the new start instead of
        // dropping it.
        Save_Marathon_File();
        Load_Marathon_file();
        // The time entry shows the selected heat's elapsed time counted from its start as it
        // stands now, so that a start typed after "Set time" refused the entry is the one the
        // next press stores with.
        if (int32_t{row} + 1 == last_Selected_Heat_ && main_window_.Marathon_Checked() && recording_.File_open())
            main_window_.Update_Marathon_Time();
    });
}

void Form_Kelvaron_marathon_Model::Text_start_MouseDown(int16_t row) {
    if (!Marathon_File_Present || !Ctrl_Down()) return;
    // The italic font holds the state: a Ctrl press on an upright start makes it italic and stores
    // "f", the next one makes it upright and stores "t".
    const bool italic = !window_.Start_Italic(row);
    window_.Set_Start_Italic(row, italic);
    Marathon_Doc.Set_Heat_Text(to_int16(int32_t{row} + 1), "heat_running", italic ? "f" : "t");
    Save_Marathon_File();
    Load_Marathon_file();
}

void Form_Kelvaron_marathon_Model::Text_racename_Change() {
    guarded("Text_racename_Change of Form Form_Kelvaron_marathon", [&] {
        if (!Marathon_File_Present) return;
        // Runs for each typed character, so the file follows the race name as it is typed.
        Marathon_Doc.Set_Event_Name(window_.Text("Text_racename"));
        Save_Marathon_File();
    });
}

}  // namespace kv
