// The field display and the overlay pass: the field at the slider's value drawn from the
// recording into the field picture with its labels, and the overlay (goal line, lane markers,
// lap label) rebuilt and laid over it; the repaint of the shown field and the magnifier's call.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Module_canoe.h"
#include "finish_window/Option_Check_Box.h"
#include "finish_window/Picture_Box.h"
#include "finish_window/busy_flag.h"
#include "finish_window/finish_globals.h"
#include "finish_window/magnifier_geometry.h"
#include "finish_window/overlay_labels.h"
#include "finish_window/overlay_rebuild.h"
#include "platform/transparent_blit.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/device_context.h"
#include "support/key_helpers.h"
#include "support/modAPIDraw.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QSlider>

namespace kv {

namespace {

constexpr int Lap_Point_Size = 36;
constexpr int Time_Point_Size = 48;
constexpr Colour_Ref Zoom_Frame_Colour = RGB(255, 255, 16);
constexpr int32_t Zoom_Frame_Width = 4;

}  // namespace

// Refresh works both ways. With the magnifier off it is set to true for the caller too, and the
// picture is repainted. With the magnifier on it keeps the caller's value, so a caller passing
// false can draw the magnifier before anything is shown. StartCam leaves out the goal line and the
// lane markers but not the lap label.
void Frm_kanot_2::Draw_Graphics(bool& Refresh, bool StartCam) {
    guarded("Draw_Graphics of Form frm_kanot_2", [&] {
        const bool open = recording_.File_open();
        const bool flipped = Chk_Flip_Lanemarks->isChecked();
        const int16_t laps = recording_.Lap_Count();
        // Whatever decides how the overlay looks has to be among these inputs. A condition used
        // below but missing here would leave an outdated overlay on the picture when it changes.
        const Overlay_Inputs inputs =
            Current_Overlay_Inputs(StartCam, open, flipped, Picture_large->width(), Picture_large->height(), laps);
        // The same overlay again is not drawn again (playback lays it over every frame).
        if (Overlay_Rebuild_Needed(inputs)) {
            // The parts are drawn on top of each other, so the old marks must go first.
            Clear_Graphics();
            if (!StartCam) {
                Draw_Goal_line();
                if (open) Draw_lanes(flipped);
            }
            if (laps > 0) Overlay_Lap(laps);
            // Noted only after the drawing, so that an exception on the way does not mark a
            // half-drawn overlay as current.
            Overlay_Rebuilt(inputs);
        }
        // Needed even when the overlay is unchanged, because each newly drawn field has covered
        // the last one.
        Blit_Graphics();
        if (!State().Zoom_On) Refresh = true;
        if (Refresh) P_Large_refresh();
    });
}

// Works on the drawing surface, so the field must already be there; a field drawn later would wipe
// the overlay out. Without overlay bits the picture stays as it is.
void Frm_kanot_2::Blit_Graphics() {
    cDIBSection& overlay = Overlay_DIB();
    const uint8_t* bits = overlay.DIBSectionBitsPtr();
    if (bits == nullptr) return;
    const platform::ConstPictureView source = platform::dib_view(bits, overlay.Width(), overlay.Height());
    // Overlay pixels of exactly this colour are left out, so a mark drawn in it would not appear.
    const platform::Key_Colour key{Red_Of(Overlay_Key_Color), Green_Of(Overlay_Key_Color), Blue_Of(Overlay_Key_Color)};
    if (Picture_large->size() == QSize(overlay.Width(), overlay.Height())) {
        // The overlay's shown pixels are found once after each change and laid over every field.
        platform::Blit_Spans(source, Picture_large->Drawing_Surface(), QPoint(0, 0), Overlay_Shown_Spans(source, key));
    } else {
        platform::Transparent_Blit(source, Picture_large->Drawing_Surface(),
                                   QRect(0, 0, Picture_large->width(), Picture_large->height()), key);
    }
    // Only schedules a repaint; callers that need the picture at once also call P_Large_refresh.
    Picture_large->update();
}

void Frm_kanot_2::Overlay_Lap(int16_t Lap) {
    guarded("Overlay_Lap of Form frm_kanot_2", [&] {
        if (Lap == 0) return;
        // On a picture of 800 x 600 the label is placed at x = 600, y = 552.
        const int16_t x = CInt(Picture_large->width() * 0.75);
        const int16_t y = CInt(Picture_large->height() * 0.92);
        QFont font = Pict_heat_time->font();
        font.setPointSize(Lap_Point_Size);
        Overlay_Label(Lap_Text(Lap), x, y, font, QColor(0, 255, 0), Pict_heat_time->Background());
    });
}

// The text is not among the inputs of the overlay check, so the next rebuild erases it and does
// not draw it again. The colour follows the elapsed-time label.
void Frm_kanot_2::Overlay_Time(const std::string& text) {
    guarded("Overlay_Time of Form frm_kanot_2", [&] {
        if (text.empty()) return;
        const int16_t x = CInt(Picture_large->width() * 0.3);
        const int16_t y = CInt(Picture_large->height() * 0.92);
        QFont font = Pict_heat_time->font();
        font.setPointSize(Time_Point_Size);
        Overlay_Label(text, x, y, font, Lbl_elapsed_time->palette().color(QPalette::WindowText), Pict_heat_time->Background());
    });
}

// The order matters: the field overwrites the whole picture, the overlay goes on it, and the
// magnifier comes last because it enlarges both.
void Frm_kanot_2::Slider_play_Scroll() {
    guarded("Slider_play_Scroll of Form frm_kanot_2", [&] {
        // Holding Ctrl makes the next arrow-key presses step by two frames.
        Slider_play->setSingleStep(Ctrl_Down() ? 4 : 1);
        cls_AVI_handler& recording = recording_;
        // The step size above is set even when this returns. A request arriving while a field is
        // being drawn is dropped, not queued.
        if (Scroll_Busy || !recording.File_open()) return;
        const Busy_While busy(Scroll_Busy);
        recording.Draw_field_3(Slider_play->value(), Picture_large->Drawing_Surface(), false, State().Current_Stream,
                               State().Rotated_View);
        model_->Show_Field_Labels();
        // Painted at once, without waiting for the event loop, so the labels keep up with the
        // field.
        for (QLabel* label : {Lbl_cam_time, Lbl_exp_time, Lbl_frameno, Lbl_elapsed_time, Lbl_delta_time}) label->repaint();
        Blit_Graphics();
        // Draws the field again, then the overlay and the magnifier over it.
        if (State().Zoom_On) Refresh_picture();
        P_Large_refresh();
    });
}

void Frm_kanot_2::Refresh_picture() {
    guarded("Refresh_picture of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) {
            Picture_large->Cls();
            return;
        }
        recording.Refresh_field(Picture_large->Drawing_Surface(), recording.rotated());
        // With the magnifier off only the field has been redrawn; the overlay and the repaint are
        // left to the caller.
        if (!State().Zoom_On) return;
        // Passed as false to hold back the repaint until the magnifier is in the picture.
        bool refresh = false;
        Draw_Graphics(refresh, false);
        // Copies, because Do_Zoom takes its coordinates by reference and may write to them.
        float x = State().Zoom_X;
        float y = State().Zoom_Y;
        Do_Zoom(x, y, false);
        P_Large_refresh();
    });
}

// The magnifier is drawn into the picture after the field and the overlay, not into the overlay:
// the part around the centre twice enlarged, framed in yellow.
void Frm_kanot_2::Do_Zoom(float& x, float& y, bool Last_XY) {
    guarded("Do_Zoom of Form frm_kanot_2", [&] {
        Finish_Window_State& state = State();
        if (!state.Zoom_On || Zoom_Busy) return;
        const Busy_While busy(Zoom_Busy);
        // With Last_XY the arguments are outputs and receive the last centre; otherwise they are
        // inputs and become the last centre.
        if (Last_XY) {
            x = state.Zoom_Last_X;
            y = state.Zoom_Last_Y;
        } else {
            state.Zoom_Last_X = CInt(x);
            state.Zoom_Last_Y = CInt(y);
        }
        state.Zoom_Width = Zoom_Window_Width;
        state.Zoom_Height = Zoom_Window_Height;
        const Zoom_Geometry zoom = Zoom_Rects(x, y, Picture_large->width(), Picture_large->height());
        state.Zoom_Left = zoom.left;
        state.Zoom_Top = zoom.top;

        QImage& picture = Picture_large->Drawing_Surface();
        // A separate copy is needed because the enlarged part is painted into the same image, over
        // the area it came from.
        const QImage part = picture.copy(zoom.source_left, zoom.source_top, Zoom_Source_Width, Zoom_Source_Height);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(zoom.left, zoom.top, Zoom_Window_Width, Zoom_Window_Height), part);
        }
        // Opened after the painter's block has ended, so that two painters are never at work on
        // the image together. The hollow brush keeps the enlarged part visible inside the frame.
        Image_Device_Context frame(picture);
        Draw_Rect_Brush_Pen(frame, {zoom.left, zoom.top}, {zoom.left + Zoom_Window_Width, zoom.top + Zoom_Window_Height},
                            Zoom_Frame_Colour, 0, BS_HOLLOW, PS_SOLID, Zoom_Frame_Width, Zoom_Frame_Colour);
    });
}

void Frm_kanot_2::P_Large_refresh() { Picture_large->Refresh(); }

}  // namespace kv
