// The event logo's choice, the copy of the last captured heat, and the window's members that
// nothing calls.
#include "finish_window/Finish_Window_Model.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_copy.h"
#include "platform/time_interval_text.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/paths.h"
#include "support/settings.h"
#include "support/text_helpers.h"
#include "support/time_helpers.h"
#include "support/waiting.h"

namespace kv {

namespace {
constexpr const char* Logo_Filter = "Picture file (*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp";
// The platform's interval text went into 64 blanks, of which it could use 63 with its end mark.
constexpr size_t Interval_Text_Room = 62;
constexpr int32_t Copy_Pause_Ms = 2000;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

void Finish_Window_Model::item_select_logo_file_Click() {
    guarded_always("item_select_logo_file_Click of Form frm_kanot_2", [&] {
        // The dialog opens in the current logo's folder; without one, in the root folder.
        const std::string current = Read_Ini("Canoe", "event_logo", Ini_file_path, Root_Folder() + "/");
        const std::string start_folder = ParsePath(current, Path_Folder);
        const std::string chosen = platform::dialogs().open_file({"Select Logo File", Logo_Filter, start_folder});
        if (chosen.empty()) {
            // Cancel: no logo from now on, also at the next start.
            Write_Ini("Canoe", "event_logo", "", Ini_file_path);
            window_.Load_logo();
            return;
        }
        print_.Event_Logo_Path = chosen;
        Write_Ini("Canoe", "event_logo", print_.Event_Logo_Path, Ini_file_path);
        window_.Load_logo();
        window_.Arrange_frames();
    });
}

void Finish_Window_Model::File_Copy() {
    guarded("File_Copy of Form frm_kanot_2", [&] {
        const std::string folder = Folder_Settings.copy_destination;
        if (!Folder_Exists(folder)) {
            MsgBox("Can't find destination folder for file copy!", platform::vbOKOnly);
            return;
        }
        // Only the file's own name goes into the destination folder.
        const std::string destination = Join_Path(folder, ParsePath(Last_Captured_File, Path_File));
        const bool copied = platform::Copy_File_With_Progress(
            Last_Captured_File, destination, [this](int64_t total, int64_t done) {
                return UpdateFileCopyStatus(total, done) == 0 ? platform::Copy_Progress::Continue
                                                              : platform::Copy_Progress::Cancel;
            });
        if (!copied) MsgBox("Copy Failed", platform::vbOKOnly);
        Do_Sleep(Copy_Pause_Ms, false);
    });
}

int32_t Finish_Window_Model::UpdateFileCopyStatus(int64_t, int64_t) {
    // The copy shows no progress; the window stays answering while it runs.
    platform::Do_Events();
    return 0;
}

int32_t Finish_Window_Model::Run_time() { return to_int32(int64_t{Get_Mill_Tick()} - State.Run_Start_Tick); }

void Finish_Window_Model::Set_Camera_Counters_High() {
    State.Camera_Counters[0] = 99;
    State.Camera_Counters[1] = 99;
}

void Finish_Window_Model::wait_timer_Timer() {
    guarded("wait_timer_Timer of Form frm_kanot_2", [&] {
        const int32_t events = to_int32(int64_t{State.DV_Event_Count} - State.Last_DV_Event_Count);
        window_.Set_Label("Lbl_DVevents", std::to_string(events));
        State.Last_DV_Event_Count = State.DV_Event_Count;
    });
}

std::string Finish_Window_Model::GetFormattedTime(int32_t ms, int32_t digits) {
    return guarded("GetFormattedTime of Form frm_kanot_2", [&] {
        const std::string text = platform::Time_Interval_Text(static_cast<uint32_t>(ms), digits);
        return Trimmed(text.substr(0, Interval_Text_Room));
    });
}

}  // namespace kv
