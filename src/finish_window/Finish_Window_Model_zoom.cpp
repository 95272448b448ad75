// The magnifier's switch and its inside test; the window draws it (Do_Zoom).
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/magnifier_geometry.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

namespace kv {

void Finish_Window_Model::item_zoom_Click() {
    guarded("item_zoom_Click of Form frm_kanot_2", [&] {
        if (!recording_.File_open()) return;
        // The new state is taken from the menu's check mark, not from the flag itself, so both
        // agree after the click: a ticked item gives false, an unticked one true.
        State.Zoom_On = !window_.Menu_Checked("item_zoom");
        window_.Set_Menu_Checked("item_zoom", State.Zoom_On);
        if (!State.Zoom_On) window_.Default_Mouse_Pointer();
        window_.Slider_play_Scroll();
    });
}

// Tests the point against the rectangle drawn last, in picture pixels; all four numbers are zero
// until a first drawing.
bool Finish_Window_Model::Within_Zoom(float x, float y) {
    return guarded("Within_Zoom of Form frm_kanot_2", [&] {
        return Inside_Zoom_Window(x, y, State.Zoom_Left, State.Zoom_Top, State.Zoom_Width, State.Zoom_Height);
    });
}

}  // namespace kv
