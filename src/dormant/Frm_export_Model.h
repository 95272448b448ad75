#pragma once
// The logic of the frame-picture export window (Frm_export): an in-point and an out-point taken
// from the photo-finish window's field slider, and an export that shows every field between them
// and asks the photo-finish window to save each as a picture named by the heat and the field.
// Only the Debug menu's "Export form" shows the window; the picture saver writes nothing.
#include "support/loaded_forms.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kv {

class Export_Main_Window;
class Frm_export_Shell;
class cls_AVI_handler;

// The window's name in the list of loaded windows and under [windowpos].
inline constexpr const char* Export_Window_Name = "Frm_export";

// The picture of one field: "Heat", the heat number, "_", the field with at least four digits
// and ".jpg", in the folder temp/kanottest of the root folder.
std::string Export_Picture_Path(const std::string& heat, int32_t field);

class Frm_export_Model {
public:
    Frm_export_Model(Frm_export_Shell& window, Export_Main_Window& main_window, cls_AVI_handler& recording);
    ~Frm_export_Model();

    // ---- Events ----
    // The window at its stored position; it joins the list of loaded windows.
    void Form_Load();
    // Its position stored.
    void Form_QueryUnload();
    void Form_MouseMove();
    // The point's caption becomes the shown field's number; the focus goes back to the slider.
    void Lbl_inpoint_Click();
    void Lbl_outpoint_Click();
    // Every field from the in-point to the out-point (both included) shown in the photo-finish
    // window and handed to its picture saver. Without both points only a beep; an out-point
    // below the in-point exports nothing. Failures are reported (the window stays).
    void Cmd_export_Click();

    bool Loaded() const { return registration_ != nullptr; }
    // Query-unload, then the window leaves the list of loaded windows.
    void Unload();

private:
    void Take_Point(const char* label, const char* location);

    Frm_export_Shell& window_;
    Export_Main_Window& main_window_;
    cls_AVI_handler& recording_;
    std::unique_ptr<Loaded_Form_Registration> registration_;
};

}  // namespace kv
