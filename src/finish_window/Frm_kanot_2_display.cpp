// The field display and the overlay pass. Without a recording there is no field to draw; the
// field display, the overlay and the intro build on these members.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Picture_Box.h"

namespace kv {

void Frm_kanot_2::Draw_Graphics(bool& Refresh, bool) {
    if (!State().Zoom_On) Refresh = true;
    if (Refresh) P_Large_refresh();
}

void Frm_kanot_2::Slider_play_Scroll() {
    // Nothing is drawn while no recording is open.
}

void Frm_kanot_2::Refresh_picture() { P_Large_refresh(); }

void Frm_kanot_2::P_Large_refresh() { Picture_large->Refresh(); }

// The intro animation of the first activation.
void Frm_kanot_2::Run_Intro() {}
void Frm_kanot_2::Run_Intro_Loop() {}

}  // namespace kv
