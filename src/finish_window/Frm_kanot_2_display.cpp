// The field display and the overlay pass: the field at the slider's value drawn from the
// recording into the field picture, and the overlay (goal line and lane markers) laid over it.
// The field's labels (camera clock, shutter, field number, race time), the lap label, the
// magnifier and the place number are built with the field display and the overlay composition.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Module_canoe.h"
#include "finish_window/Option_Check_Box.h"
#include "finish_window/Picture_Box.h"
#include "finish_window/finish_globals.h"
#include "platform/transparent_blit.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

#include <QSlider>

namespace kv {

void Frm_kanot_2::Draw_Graphics(bool& Refresh, bool StartCam) {
    guarded("Draw_Graphics of Form frm_kanot_2", [&] {
        Clear_Graphics();
        if (!StartCam) {
            Draw_Goal_line();
            if (Current_Recording().File_open()) Draw_lanes(Chk_Flip_Lanemarks->isChecked());
        }
        Blit_Graphics();
        if (!State().Zoom_On) Refresh = true;
        if (Refresh) P_Large_refresh();
    });
}

void Frm_kanot_2::Blit_Graphics() {
    cDIBSection& overlay = Overlay_DIB();
    const uint8_t* bits = overlay.DIBSectionBitsPtr();
    if (bits == nullptr) return;
    const platform::ConstPictureView source = platform::dib_view(bits, overlay.Width(), overlay.Height());
    const platform::Key_Colour key{Red_Of(Overlay_Key_Color), Green_Of(Overlay_Key_Color), Blue_Of(Overlay_Key_Color)};
    platform::Transparent_Blit(source, Picture_large->Drawing_Surface(), QRect(0, 0, Picture_large->width(), Picture_large->height()),
                               key);
    Picture_large->update();
}

void Frm_kanot_2::Slider_play_Scroll() {
    guarded("Slider_play_Scroll of Form frm_kanot_2", [&] {
        if (Scroll_Busy || !Current_Recording().File_open()) return;
        Scroll_Busy = true;
        struct Clear_Busy {
            bool& busy;
            ~Clear_Busy() { busy = false; }
        } clear{Scroll_Busy};
        Current_Recording().Draw_field_3(Slider_play->value(), Picture_large->Drawing_Surface(), false,
                                         State().Current_Stream, State().Rotated_View);
        Blit_Graphics();
        P_Large_refresh();
    });
}

void Frm_kanot_2::Refresh_picture() { P_Large_refresh(); }

void Frm_kanot_2::P_Large_refresh() { Picture_large->Refresh(); }

// The intro animation of the first activation.
void Frm_kanot_2::Run_Intro() {}
void Frm_kanot_2::Run_Intro_Loop() {}

}  // namespace kv
