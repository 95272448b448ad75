// Captions, focus, the newest-files submenu and the small menu handlers of the window.
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/finish_globals.h"
#include "finish_window/window_captions.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/loaded_forms.h"
#include "support/paths.h"
#include "support/startup.h"

namespace kv {

// Each collaborator is kept as a reference, and Results is bound to the caller's own heat object,
// so all of them must outlive the model. The struct itself may be a temporary. registration_
// starts null, so Loaded() is false on a new model.
Finish_Window_Model::Finish_Window_Model(Finish_Window_Shell& window, const Finish_Window_Collaborators& collaborators)
    : Results(collaborators.heat),
      window_(window),
      recording_(collaborators.recording),
      print_(collaborators.print),
      results_window_(collaborators.results_window),
      marathon_windows_(collaborators.marathon_windows),
      about_box_(collaborators.about_box),
      export_window_(collaborators.export_window) {}

Finish_Window_Model::~Finish_Window_Model() = default;

void Finish_Window_Model::Update_Form_Caption() {
    guarded("Update_form_caption of Form frm_kanot_2", [&] {
        const bool open = recording_.File_open();
        // The name is asked for only while a file is open, because the recording object can still
        // hold a name after its file is closed.
        window_.Set_Caption(Form_Caption(Program_Title, open, open ? recording_.File_name() : std::string()));
    });
}

void Finish_Window_Model::Set_Captions() {
    guarded("Set_Captions of Form frm_kanot_2", [&] {
        const bool open = recording_.File_open();
        results_window_.Set_Event_Label(
            Event_Label_Caption(open, open ? recording_.Event_name() : std::string(), State.Current_Event_Name));
    });
}

void Finish_Window_Model::Set_Focus() {
    guarded("Set_Focus of Form frm_kanot_2", [&] {
        if (!IsLoaded(Finish_Window_Name)) return;
        // A focus request that cannot be met is dropped.
        try {
            // Before the main window has been activated the request is skipped without an error.
            // Only std::exception is swallowed below; anything else reaches the guard.
            if (Main_Window_Activated) window_.SliderPlay_Focus();
        } catch (const std::exception&) {
        }
    });
}

bool Finish_Window_Model::Result_Form_Exists(const std::string& heat_letter) {
    return guarded("result_form_exsts of Form Frm_kanot_2", [&] {
        // There is one results window object, so the letter is asked of it and not of the list
        // entry. The name test comes first, so the letter is not read when no such window is
        // loaded.
        for (const auto& form : Loaded_Forms::List())
            if (form.name == "Frm_results" && results_window_.Heat_Letter() == heat_letter) return true;
        return false;
    });
}

// Uses the same match as Result_Form_Exists. Without a match nothing happens: no window is loaded
// for the heat.
void Finish_Window_Model::Result_Form_Show(const std::string& heat_letter) {
    guarded("result_form_show of Form Frm_kanot_2", [&] {
        for (const auto& form : Loaded_Forms::List()) {
            if (form.name == "Frm_results" && results_window_.Heat_Letter() == heat_letter) {
                results_window_.Bring_To_Front();
                return;
            }
        }
    });
}

void Finish_Window_Model::menu_help_click() {
    if (Ctrl_Down()) window_.Set_Menu_Visible("menu_specials", true);
}

void Finish_Window_Model::item_about_Click() { about_box_.Show_About_Box(); }

void Finish_Window_Model::item_exit_Click() { guarded("item_exit_click of Form Frm_kanot_2", [] { Kelvaron_exit(); }); }

// Goes straight to the slider, without the loaded and activated tests of Set_Focus and without a
// guard, so a failure passes to the caller.
void Finish_Window_Model::Form_Click() { window_.SliderPlay_Focus(); }

void Finish_Window_Model::Timer_keyb_event_Timer() {
    guarded("timer_keyb of Form frm_kanot_2", [] { Tap_Shift_Key(); });
}

void Finish_Window_Model::Update_Recent_Files() {
    Newest_Items items = window_.Newest_Menu_Items();
    // The kv:: is needed: inside the class the bare name finds this member, which takes no
    // argument.
    kv::Update_Recent_Files(items);
    window_.Show_Newest_Menu_Items(items);
}

void Finish_Window_Model::item_Open_Newest_Root_Click() {
    // The submenu is about to open.
    guarded("item_Open_Newest_Root_Click of Form frm_kanot_2", [&] { Update_Recent_Files(); });
}

void Finish_Window_Model::item_Open_Newest_Click(int16_t index) {
    guarded("item_open_newest_Click of Form Frm_kanot_2", [&] {
        // Checked before the index is used below. The error is raised inside the guard, so it is
        // handled there.
        if (index < 0 || index >= Newest_Item_Count) Raise(errSubscript);
        const std::string path = Newest_Item_Path(Folder_Settings.last_dir, window_.Newest_Menu_Items()[index].caption);
        // An item without a path stops here; the model's own Open_Recording takes an empty path as
        // a request for the open dialog.
        if (!path.empty()) window_.Open_Recording(path);
    });
}

}  // namespace kv
