// The start-time correction panel of the results window: its digit labels and arrow buttons as
// the logic writes them, and their mouse events handed to the logic.
#include "results/Frm_results.h"

#include "support/errors.h"
#include "support/mouse_buttons.h"
#include "support/twips_canvas.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace kv {

namespace {

// Finds the control by comparing pointers only, so an event from an object of another kind simply
// gives -1. The null test keeps an array entry that is not set from matching.
template <class Control, size_t N>
int16_t Index_In(const std::array<Control*, N>& controls, const QObject* watched) {
    for (size_t i = 0; i < N; ++i)
        if (controls[i] && controls[i] == watched) return static_cast<int16_t>(i);
    return -1;
}

// Changes one role in a copy of the palette and sets the copy back, so a digit's text colour and
// its background can be set in either order without undoing each other.
void Set_Palette_Colour(QWidget* control, QPalette::ColorRole role, Colour_Ref colour) {
    QPalette palette = control->palette();
    palette.setColor(role, To_QColor(colour));
    control->setPalette(palette);
}

}  // namespace

// Call this once the labels and buttons exist, because every pointer in the four arrays is
// dereferenced here.
void Frm_results::Connect_Correction_Events() {
    for (auto* row : {&Lbl_hms, &Lbl_hms_correction, &Lbl_hms_corrected})
        for (QLabel* digit : *row) digit->installEventFilter(this);
    // The arrow pictures of the two buttons: up steps the start later, down earlier.
    const QStyle::StandardPixmap arrows[] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    // The index also selects from arrows, so Cmd_time may hold no more than two buttons.
    for (size_t i = 0; i < Cmd_time.size(); ++i) {
        Cmd_time[i]->setText({});
        Cmd_time[i]->setIcon(style()->standardIcon(arrows[i]));
        Cmd_time[i]->installEventFilter(this);
    }
    // A QLabel does not normally fill its own background, so without this the Window colour from
    // Set_Correction_Back_Colour would not show.
    for (QLabel* digit : Lbl_hms_correction) digit->setAutoFillBackground(true);
}

// Returns true when the event is used up here and false when it is left to others. An object
// stands in at most one of the four arrays, so the index that is not -1 tells both the kind of
// control and its position.
bool Frm_results::Correction_Event(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Qt reports the second press of a quick pair as a double click instead of a press. Without
    // the second test, every other press of fast stepping would be lost.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press && type != QEvent::MouseButtonRelease) return false;
    const int16_t button_index = Index_In(Cmd_time, watched);
    const int16_t correction_index = Index_In(Lbl_hms_correction, watched);
    const int16_t orig_index = Index_In(Lbl_hms, watched);
    const int16_t corrected_index = Index_In(Lbl_hms_corrected, watched);
    if (button_index < 0 && correction_index < 0 && orig_index < 0 && corrected_index < 0) return false;

    // The cast is valid because only press, double click and release events get past the type test
    // above.
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const int16_t button = Button_Of(mouse->button());
    const int16_t shift = Shift_Of(mouse->modifiers());
    // Qt gives the position in pixels relative to the watched control; the logic takes twips.
    const auto x = static_cast<float>(mouse->position().x() * Twips_Per_Pixel);
    const auto y = static_cast<float>(mouse->position().y() * Twips_Per_Pixel);
    // A click: the left button released over the label it was pressed on.
    const bool click = !press && button == vbLeftButton &&
                       static_cast<const QWidget*>(watched)->rect().contains(mouse->position().toPoint());
    // The logic of the window as it is now: a hold keeps its own to the end even when the
    // window is made anew meanwhile.
    Frm_results_Model& model = *model_;

    if (button_index >= 0) {
        QPushButton* arrow = Cmd_time[static_cast<size_t>(button_index)];
        // Returning true keeps the event from the button itself, so its pressed look has to be set
        // by hand, on at the press and off at the release.
        arrow->setDown(press);
        if (press) model.Cmd_time_MouseDown(button_index, button, shift, x, y);
        else model.Cmd_time_MouseUp(button_index, button, shift, x, y);
    } else if (correction_index >= 0) {
        // A correction digit reacts twice to a full left click: MouseDown at the press, then Click
        // at the release. The original and corrected digits react to the click alone.
        if (press) model.Lbl_hms_correction_MouseDown(correction_index, button, shift, x, y);
        else if (click) model.Lbl_hms_correction_Click(correction_index);
    } else if (click && orig_index >= 0) {
        model.Lbl_hms_Click(orig_index);
    } else if (click && corrected_index >= 0) {
        model.Lbl_hms_corrected_Click(corrected_index);
    }
    // Presses on those other digits end here too, used up without a call to the logic.
    return true;
}

// Gives the member array itself, not a copy. An unknown name raises an error, so no caller gets an
// empty result.
std::array<QLabel*, 4>& Frm_results::Time_Labels(const std::string& name) {
    if (name == "Lbl_hms") return Lbl_hms;
    if (name == "Lbl_hms_correction") return Lbl_hms_correction;
    if (name == "Lbl_hms_corrected") return Lbl_hms_corrected;
    Raise(errObjectNotSet, "No time labels " + name);
}

void Frm_results::Set_Time_Label(const std::string& name, int16_t index, const std::string& text) {
    std::array<QLabel*, 4>& labels = Time_Labels(name);
    // Tested before the cast to size_t, where -1 would turn into a huge index; 0 to 3 are valid.
    if (index < 0 || index >= static_cast<int16_t>(labels.size())) Raise(errSubscript);
    labels[static_cast<size_t>(index)]->setText(QString::fromStdString(text));
}

// The four digits share one text colour, while the background is set digit by digit.
void Frm_results::Set_Correction_Fore_Colour(Colour_Ref colour) {
    for (QLabel* digit : Lbl_hms_correction) Set_Palette_Colour(digit, QPalette::WindowText, colour);
}

void Frm_results::Set_Correction_Back_Colour(int16_t index, Colour_Ref colour) {
    if (index < 0 || index >= static_cast<int16_t>(Lbl_hms_correction.size())) Raise(errSubscript);
    Set_Palette_Colour(Lbl_hms_correction[static_cast<size_t>(index)], QPalette::Window, colour);
}

void Frm_results::Set_Minus_Visible(bool visible) { Lbl_Minus->setVisible(visible); }

}  // namespace kv
