// Parts of the heat table that nothing in the program reaches: the heat clock (its buttons and
// timer stay disabled), the rename of the older result file (its menu item stays hidden) and the
// Debug menu (hidden in every run with error trapping).
#include "marathon/Form_Kelvaron_marathon_Model.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "support/error_report.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/paths.h"

#include <cstdio>
#include <cstdlib>

namespace kv {

namespace {

// Runs the heat clock. A press on Start or Stop takes the time of day once, goes through the rows
// shown as selected, saves the heat file and fills the rows from the document. A timer tick works
// out elapsed times afresh from the stored start texts, so no count is kept between ticks. The
// result-file rename, the XML dump and the program's end stand apart from this.
std::string Time_Of_Day_Text(const QDateTime& when) { return when.toString("HH:mm:ss").toStdString(); }

std::string Two_Digits(int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// Heats started by one press share the same second, because the time is read before the loop. The
// save comes before the refill: if it fails, the document has already gone back to the stored
// state that the rows then show.
void Form_Kelvaron_marathon_Model::Time_Heats(bool start) {
    if (!Marathon_File_Present) return;
    Heat_Clock_Start = Time_Of_Day_Text(platform::clock().now());
    for (int16_t row = 0; row < window_.Row_Count(); ++row) {
        if (!window_.Row_Selected_Colour(row)) continue;
        if (start) Start_Heat(static_cast<int16_t>(row + 1));
        else Stop_Heat(row);
    }
    Save_Marathon_File();
    Load_Form_Data();
}

void Form_Kelvaron_marathon_Model::Cmd_start_Click() { Time_Heats(true); }

void Form_Kelvaron_marathon_Model::Cmd_stop_Click() { Time_Heats(false); }

// Counts heats from 1, while Stop_Heat counts rows from 0: heat 5 is row 4. Heat_Clock_Start must
// be set beforehand.
void Form_Kelvaron_marathon_Model::Start_Heat(int16_t heat) {
    Marathon_Doc.Set_Heat_Text(heat, "heat_start", Heat_Clock_Start);
    window_.Set_Start_Italic(to_int16(int32_t{heat} - 1), false);
}

void Form_Kelvaron_marathon_Model::Stop_Heat(int16_t row) { window_.Set_Start_Italic(row, true); }

void Form_Kelvaron_marathon_Model::Timer1_Timer() {
    if (!window_.Visible() || window_.Is_Minimized()) return;
    const QDateTime now = platform::clock().now();
    window_.Set_Text("Label_PC_time", Time_Of_Day_Text(now));
    const int64_t now_seconds = now.time().msecsSinceStartOfDay() / 1000;
    for (int16_t row = 0; row < window_.Row_Count(); ++row) {
        // A row that throws keeps its last label, and the rows after it are still updated.
        try {
            const std::string start = Marathon_Doc.Heat_Text(static_cast<int16_t>(row + 1), "heat_start");
            if (start.empty() || window_.Start_Italic(row)) {
                window_.Set_Heat_Elapsed(row, "", false);
                continue;
            }
            const int64_t seconds = now_seconds - Time_To_Seconds(start);
            // The sign is put back as text, since dividing a negative number would give negative
            // parts. A start at 10:00:00 seen at 09:58:30 gives -90, shown as "-00:01:30".
            const int64_t whole = std::llabs(seconds);
            const std::string text =
                Two_Digits(whole / 3600) + ":" + Two_Digits(whole / 60 % 60) + ":" + Two_Digits(whole % 60);
            window_.Set_Heat_Elapsed(row, seconds < 0 ? "-" + text : text, seconds < 0);
        } catch (const std::exception&) {
        }
    }
}

void Form_Kelvaron_marathon_Model::item_rename_result_file_Click() {
    if (!FileExists(Marathon_Results_CSV)) {
        MsgBox("Found no result file to rename!");
        return;
    }
    // Drops the four characters of ".csv", which return after the date and time.
    std::string name = Marathon_Results_CSV.substr(0, Marathon_Results_CSV.size() - 4) +
                       General_Date_Time(platform::clock().now());
    const std::string new_name = Safe_File_Name(name) + ".csv";
    if (std::rename(Marathon_Results_CSV.c_str(), new_name.c_str()) != 0)
        Raise(errPathFileAccess, Error_Description(errPathFileAccess) + ": " + new_name);
    MsgBox("Renamed: \r\n" + Marathon_Results_CSV + "\r\nto : \r\n" + new_name);
}

void Form_Kelvaron_marathon_Model::item_dump_xml_Click() {
    // The program's own folder is read-only once installed: the dump goes to the user's data folder.
    Marathon_Doc.Save(Join_Path(AppUserData_Folder, "marathon.xml"));
}

void Form_Kelvaron_marathon_Model::item_end_Click() {
    // Unloading first stores the window's position before the program ends.
    Unload();
    Exit_Program_Now();
}

}  // namespace kv
