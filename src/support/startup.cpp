/*
 * Fills the shared start-up state once, and at exit asks the operator, unloads the windows and
 * ends the event loop. The initialisation builds on its own earlier steps: the data folder gives
 * the settings path, and that path must be set before the timing correction is read. Read_Ini can
 * call back into the initialisation, which therefore guards against running inside itself.
 */
#include "support/startup.h"

#include "platform/application_title.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/loaded_forms.h"
#include "support/paths.h"
#include "support/settings.h"
#include "support/trace.h"

#include <filesystem>
#include <system_error>

namespace kv {

void Set_Trap_Errors() { Trap_Errors = !In_IDE(); }

std::string AppUserData() {
    return guarded("AppUserData of Module Module_AppUserData", [] {
        const std::string folder = Xdg_Data_Home();
        std::error_code error;
        // The result of the creation is not looked at: the directory test that follows covers a
        // folder that was there before, one just made and one that could not be made.
        std::filesystem::create_directories(folder, error);
        if (!std::filesystem::is_directory(folder, error))
            Raise(errPathNotFound, "The folder does not exist: " + folder);
        return folder;
    });
}

void Kelvaron_Initialization() {
    // Stands before the guard, so later calls also set Trap_Errors afresh.
    Set_Trap_Errors();
    // The settings reader calls back here when the settings path is empty.
    static bool running = false;
    if (Initialization_Done || running) return;
    running = true;
    // Clears `running` on every way out, an exception included. Initialization_Done is set as the
    // last step, so an initialisation that failed halfway can be tried again by a later call.
    struct Done {
        ~Done() { running = false; }
    } done;
    guarded("Kelvaron_Initialization of Module Module_canoe", [] {
        Start_Tick = platform::clock().tick_ms();
        AppUserData_Folder = AppUserData();
        Program_Title = Product_Title;
        Version_String = Program_Version();
        Local_Computer_Name = Get_Computer_Name();
        // Without a data folder the settings stay unreadable rather than landing elsewhere.
        Ini_file_path = AppUserData_Folder.empty() ? std::string() : Join_Path(AppUserData_Folder, "Kelvaron.ini");
        Data_Folder = Join_Path(Root_Folder(), "Kelvaron_Data");
        if (!Ini_file_path.empty() && !FileExists(Ini_file_path)) MsgBox("Kelvaron.ini not found");
        Saved_App_Title = platform::application_title();
        Marathon_Results_CSV = Join_Path(Data_Folder, "marathon_results.csv");
        Marathon_File = Join_Path(Data_Folder, "marathon.xml");
        Marathon_Results_XML = Join_Path(Data_Folder, "marathon_results.xml");
        // With an empty path Read_Ini would call back here, get nothing because `running` is set,
        // and show a message. The default "0" keeps "N/A" away from CLng.
        if (!Ini_file_path.empty())
            Timing_Correction = CLng(Read_Ini("Settings", "timingcorrection", Ini_file_path, "0"));
        Initialization_Done = true;
    });
}

void Kelvaron_exit() {
    guarded("Kelvaron_exit of Module Module_canoe", [] {
        Trace_Line("********Canoe_exit start");
        Exiting = true;
        // The question is asked only when Trap_Errors is set, with Cancel as the default button.
        // Exiting is already true while the question is open and goes back to false on Cancel.
        if (Trap_Errors && MsgBox("Exiting Kelvaron, are you sure?", platform::vbOKCancel | platform::vbDefaultButton2,
                                  "Kelvaron Exit") != platform::vbOK) {
            Exiting = false;
            return;
        }
        Trace_Line("********Canoe_exit captures stopped");
        Trace_Line("********obj_Midi nothing");
        // Unloading one window may load another, so passes go on until none is left.
        while (Loaded_Forms::Count() > 0) {
            const size_t before = Loaded_Forms::Count();
            for (const auto& form : Loaded_Forms::List()) {
                Trace_Line("About to unload " + form.name);
                if (form.unload) form.unload();
                Loaded_Forms::Remove(form.id);
                Trace_Line("Unloaded " + form.name);
                Trace_Line("forms.count = " + std::to_string(Loaded_Forms::Count()));
            }
            // A pass must lower the count to earn another: from 3 to 1 goes on, from 3 to 3 stops.
            if (Loaded_Forms::Count() >= before) break;  // a window that keeps coming back
        }
        if (Taskbar_Hidden) Show_Taskbar(true);
        // Unloaded windows may live on hidden (the results window, the preview, the error
        // report): the program ends here all the same.
        platform::program_end().end_event_loop(0);
        Trace_Line("******Canoe_exit end");
    });
}

std::string Replace_Swedish_Letters(const std::string& text) {
    static const std::pair<const char*, const char*> replacements[] = {
        {"å", "a"}, {"ä", "a"}, {"ö", "o"}, {"Å", "A"}, {"Ä", "A"}, {"Ö", "O"}};
    std::string result = text;
    for (const auto& [from, to] : replacements) {
        // The letters take two bytes in UTF-8, so the search and the replacement work on whole
        // strings: "Malmö" becomes "Malmo" and is one byte shorter. The search resumes just after
        // the letter written.
        const std::string f = from;
        for (size_t at = result.find(f); at != std::string::npos; at = result.find(f, at + 1))
            result.replace(at, f.size(), to);
    }
    return result;
}

void Debug_Breakpoint() {}

}  // namespace kv
