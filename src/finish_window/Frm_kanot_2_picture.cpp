// The field picture's presses, moves and releases, the slider's keys and a click on the
// delta-time label, as the window's events hand them to the logic; the Result menu popped up at
// the press, the place number written into the picture and the lane result box.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Picture_Box.h"
#include "finish_window/finish_globals.h"
#include "finish_window/overlay_labels.h"
#include "finish_window/press_dispatch.h"
#include "platform/key_state.h"
#include "support/errors.h"
#include "support/mouse_buttons.h"
#include "support/twips_canvas.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

namespace kv {

// Event filters bring the input of the field picture, the lane result box, the slider and the
// delta-time label to the window, where Picture_Event sorts it by widget and passes it on with
// converted buttons, shift state and coordinates. A press on the lane result box is first moved
// into the field picture's coordinates and then goes to the same model method as a press on the
// picture itself. The other methods work on the widgets directly: label text, place text, the box
// and the Result menu.
void Frm_kanot_2::Connect_Picture_Events() {
    Picture_large->installEventFilter(this);
    Pict_lane_result->installEventFilter(this);
    Slider_play->installEventFilter(this);
    Lbl_delta_time->installEventFilter(this);
    // Playback comes with its own part of the window; the button already reaches it.
    connect(Cmd_play, &QPushButton::clicked, this, [this] { model_->Cmd_play_Click(); });
}

bool Frm_kanot_2::Picture_Event(QObject* watched, QEvent* event) {
    if (watched == Picture_large) {
        // Qt sends a double click in place of the second press, so it must count as a press or a
        // quick second click would be lost.
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const auto x = static_cast<float>(mouse->position().x());
        const auto y = static_cast<float>(mouse->position().y());
        const int16_t shift = Shift_Of(mouse->modifiers());
        // During a move Qt's button() is NoButton, so the set of held buttons is passed instead; a
        // press or release names the one button that changed.
        if (type == QEvent::MouseMove) model_->Picture_large_MouseMove(Buttons_Held(mouse->buttons()), shift, x, y);
        else if (type == QEvent::MouseButtonRelease) model_->Picture_large_MouseUp(Button_Of(mouse->button()), shift, x, y);
        else model_->Picture_large_MouseDown(Button_Of(mouse->button()), shift, x, y);
        return true;
    }
    if (watched == Pict_lane_result && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // The handler expects twips and divides by the same constant again.
        Pict_lane_result_MouseDown(Button_Of(mouse->button()), Shift_Of(mouse->modifiers()),
                                   static_cast<float>(mouse->position().x() * Twips_Per_Pixel),
                                   static_cast<float>(mouse->position().y() * Twips_Per_Pixel));
        return true;
    }
    if (watched == Slider_play && event->type() == QEvent::KeyPress) {
        // The slider's own keys go on to it afterwards.
        const auto* key = static_cast<const QKeyEvent*>(event);
        model_->Slider_play_KeyDown(static_cast<int16_t>(platform::KeyStateTracker::virtual_key_of(key->key())),
                                   Shift_Of(key->modifiers()));
        return true;
    }
    if (watched == Picture_intro && event->type() == QEvent::MouseButtonRelease) {
        Picture_intro_Click();
        return true;
    }
    if (watched == Lbl_delta_time && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // Qt keeps sending the mouse to the pressed label, so the release may lie outside it; such
        // a release does not count as a click.
        if (mouse->button() == Qt::LeftButton && Lbl_delta_time->rect().contains(mouse->position().toPoint()))
            model_->Lbl_delta_time_Click();
        return true;
    }
    return false;
}

void Frm_kanot_2::Pict_lane_result_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
    guarded("Pict_lane_result_MouseDown of Form frm_kanot_2", [&] {
        // Twips go back to pixels and the box's position is added: with 15 twips to the pixel and
        // the box at x = 100, a press at 150 twips gives 150 / 15 + 100 = 110. This is the
        // picture's coordinate as long as the box's parent has the same origin as the picture.
        const float x = X / static_cast<float>(Twips_Per_Pixel) + static_cast<float>(Pict_lane_result->x());
        const float y = Y / static_cast<float>(Twips_Per_Pixel) + static_cast<float>(Pict_lane_result->y());
        model_->Picture_large_MouseDown(Button, Shift, x, y);
    });
}

std::string Frm_kanot_2::Label_Text(const std::string& name) const {
    auto* label = findChild<QLabel*>(QString::fromStdString(name));
    if (!label) Raise(errObjectNotSet, "No label " + name);
    return label->text().toStdString();
}

void Frm_kanot_2::Print_Place_string(const std::string& text) {
    guarded("Print_Place_string of Form frm_kanot_2", [&] {
        Draw_Place_String(Picture_large->Drawing_Surface(), text);
        P_Large_refresh();
    });
}

void Frm_kanot_2::Hide_Lane_Result_Box() { Pict_lane_result->hide(); }

// exec returns when the menu has closed; Last_Click_X and Last_Click_Y must already hold the
// press, in the picture's own coordinates.
void Frm_kanot_2::Popup_Result_Menu() { menu_result->exec(Picture_large->mapToGlobal(QPoint(Last_Click_X, Last_Click_Y))); }

}  // namespace kv
