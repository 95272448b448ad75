/*
 * Turns the export window's clicks into calls on the photo-finish window. The two points live only
 * as text in the window's labels: a click writes the slider's value there and the export reads it
 * back as a number. The registration object marks the window as loaded from Form_Load until
 * Unload. The stored position is in twips while the window works in pixels, so loading divides and
 * storing multiplies.
 */
#include "dormant/Frm_export_Model.h"

#include "dormant/Export_Main_Window.h"
#include "dormant/Frm_export_Shell.h"
#include "recording/cls_AVI_handler.h"
#include "results/export_file_names.h"
#include "support/errors.h"
#include "support/paths.h"
#include "support/settings.h"
#include "support/twips_canvas.h"

#include <cstdlib>

namespace kv {

namespace {
constexpr const char* Picture_Folder = "temp/kanottest";
constexpr size_t Field_Digits = 4;

// The field's number with at least four digits ("0012"), the sign in front of them.
std::string Four_Digits(int32_t field) {
    // Widened to 64 bits first, because the absolute value of the lowest 32-bit number does not
    // fit in 32 bits. A field of -7 gives "-0007", and 12345 keeps its five digits.
    std::string digits = std::to_string(std::llabs(int64_t{field}));
    if (digits.size() < Field_Digits) digits.insert(0, Field_Digits - digits.size(), '0');
    return field < 0 ? "-" + digits : digits;
}
}  // namespace

std::string Export_Picture_Path(const std::string& heat, int32_t field) {
    return Join_Path(Join_Path(Root_Folder(), Picture_Folder), "Heat" + heat + "_" + Four_Digits(field) + ".jpg");
}

Frm_export_Model::Frm_export_Model(Frm_export_Shell& window, Export_Main_Window& main_window,
                                   cls_AVI_handler& recording)
    : window_(window), main_window_(main_window), recording_(recording) {}

Frm_export_Model::~Frm_export_Model() = default;

void Frm_export_Model::Form_Load() {
    // Loaded() tests this pointer, so the window counts as loaded from here on, before it has been
    // moved.
    registration_ = std::make_unique<Loaded_Form_Registration>(this, Export_Window_Name, [this] { Unload(); });
    int32_t left = 0;
    int32_t top = 0;
    int32_t unused_width = 0;
    int32_t unused_height = 0;
    Get_Form_Pos(Export_Window_Name, left, top, unused_width, unused_height);
    window_.Move_To(left / Twips_Per_Pixel, top / Twips_Per_Pixel);
}

// The products are formed in 64 bits so that they cannot overflow before CLng converts them: 100
// pixels become 1500 twips. Width and height are stored as zeros, and Form_Load ignores them.
void Frm_export_Model::Form_QueryUnload() {
    guarded("Form_QueryUnload of Form Frm_export", [&] {
        Store_Form_Pos(Export_Window_Name, CLng(int64_t{window_.Left()} * Twips_Per_Pixel),
                       CLng(int64_t{window_.Top()} * Twips_Per_Pixel), 0, 0);
    });
}

// The position is stored first, while the window still stands where the user left it.
void Frm_export_Model::Unload() {
    Form_QueryUnload();
    registration_.reset();
    window_.Hide_Window();
}

void Frm_export_Model::Form_MouseMove() { window_.Default_Mouse_Pointer(); }

void Frm_export_Model::Take_Point(const char* label, const char* location) {
    guarded(location, [&] {
        window_.Set_Label(label, std::to_string(main_window_.Slider_Value()));
        main_window_.Set_Focus();
    });
}

void Frm_export_Model::Lbl_inpoint_Click() { Take_Point("Lbl_inpoint", "Lbl_inpoint_Click of Form Frm_export"); }

void Frm_export_Model::Lbl_outpoint_Click() { Take_Point("Lbl_outpoint", "Lbl_outpoint_Click of Form Frm_export"); }

void Frm_export_Model::Cmd_export_Click() {
    guarded("Cmd_export_Click of Form Frm_export", [&] {
        const std::string heat = Heat_number_from_Filename(recording_.File_name());
        const std::string in_point = window_.Label_Text("Lbl_inpoint");
        const std::string out_point = window_.Label_Text("Lbl_outpoint");
        if (in_point.empty() || out_point.empty()) {
            window_.Beep();
            return;
        }
        // Field numbers of a recording of several hours: 32 bits, and a wide counter so that
        // the last field of the range ends the loop.
        const int32_t first = CLng(in_point);
        const int32_t last = CLng(out_point);
        for (int64_t field = first; field <= last; ++field) {
            const auto shown = static_cast<int32_t>(field);
            const std::string file_name = Export_Picture_Path(heat, shown);
            // The order matters: setting the slider draws nothing, the scroll handler draws the
            // field of the slider's value, and the saver takes the picture then shown. An in-point
            // of 5 and an out-point of 7 give three rounds, for 5, 6 and 7.
            main_window_.Set_Slider_Value(shown);
            main_window_.Slider_play_Scroll();
            main_window_.Save_Jpeg(file_name);
        }
    });
}

}  // namespace kv
