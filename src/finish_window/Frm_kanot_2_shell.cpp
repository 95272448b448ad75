// What the window's logic asks of the window: captions, menus, position, layout, focus.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Option_Check_Box.h"
#include "finish_window/close_command.h"
#include "finish_window/Picture_Box.h"
#include "finish_window/finish_globals.h"
#include "finish_window/overlay_context.h"
#include "support/errors.h"
#include "support/twips_canvas.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QMenu>
#include <QSlider>
#include <QTimer>

namespace kv {

namespace {
// Carries out on the widgets what the window's logic asks for, and lays the window out. Methods
// that take a control's name look it up among the window's children and raise errObjectNotSet when
// there is none. Layout runs in two steps: Arrange_Picture sets the field picture's rectangle,
// then Arrange_frames reads it to place the side panels and size the window, so the picture must
// come first.
int32_t twips_to_pixels(int32_t twips, int32_t twips_per_pixel) {
    return CLng(static_cast<double>(twips) / twips_per_pixel);
}

// Position is relative to the parent widget, so rectangles can be compared only between widgets
// whose parents share an origin.
Layout_Rect rect_of(const QWidget* widget) { return {widget->x(), widget->y(), widget->width(), widget->height()}; }

// Moves the widget and leaves its size alone; the rectangle's width and height are not applied.
void place(QWidget* widget, const Layout_Rect& rect) { widget->move(rect.left, rect.top); }
}  // namespace

void Frm_kanot_2::Set_Caption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void Frm_kanot_2::Set_Control_Enabled(const std::string& name, bool enabled) {
    const QString object_name = QString::fromStdString(name);
    // Widgets are tried before actions, so a widget wins if both carry the same name.
    if (auto* widget = findChild<QWidget*>(object_name)) widget->setEnabled(enabled);
    else if (auto* action = findChild<QAction*>(object_name)) action->setEnabled(enabled);
    else Raise(errObjectNotSet, "No control " + name);
}

void Frm_kanot_2::Set_Menu_Visible(const std::string& name, bool visible) {
    const QString object_name = QString::fromStdString(name);
    // A menu's entry in the menu bar is its menuAction; hiding the QMenu itself would merely close
    // the popup.
    if (auto* menu = findChild<QMenu*>(object_name)) menu->menuAction()->setVisible(visible);
    else if (auto* action = findChild<QAction*>(object_name)) action->setVisible(visible);
    else Raise(errObjectNotSet, "No menu " + name);
}

void Frm_kanot_2::Set_Check_Box(const std::string& name, bool ticked) {
    auto* box = findChild<QCheckBox*>(QString::fromStdString(name));
    if (!box) Raise(errObjectNotSet, "No check box " + name);
    box->setChecked(ticked);
}

void Frm_kanot_2::Set_Label(const std::string& name, const std::string& caption) {
    auto* label = findChild<QLabel*>(QString::fromStdString(name));
    if (!label) Raise(errObjectNotSet, "No label " + name);
    label->setText(QString::fromStdString(caption));
}

void Frm_kanot_2::Set_Menu_Checked(const std::string& name, bool checked) {
    auto* action = findChild<QAction*>(QString::fromStdString(name));
    if (!action) Raise(errObjectNotSet, "No menu item " + name);
    // setChecked emits toggled but not triggered, so commands connected to triggered do not run
    // when the mark is set from here.
    action->setChecked(checked);
}

bool Frm_kanot_2::Menu_Checked(const std::string& name) const {
    auto* action = findChild<QAction*>(QString::fromStdString(name));
    if (!action) Raise(errObjectNotSet, "No menu item " + name);
    return action->isChecked();
}

// The model sets the slider and then draws when it wants to: its changes draw nothing by
// themselves; the operator's moves of the slider do.
int32_t Frm_kanot_2::Slider_Min() const { return Slider_play->minimum(); }
int32_t Frm_kanot_2::Slider_Max() const { return Slider_play->maximum(); }
void Frm_kanot_2::Set_Slider_Min(int32_t minimum) {
    const QSignalBlocker quiet(Slider_play);
    // A new limit can move the value too: with the value at 0, a minimum of 10 makes it 10.
    // Without the blocker that would reach Slider_play_Scroll as if the operator had moved the
    // slider.
    Slider_play->setMinimum(minimum);
}
void Frm_kanot_2::Set_Slider_Max(int32_t maximum) {
    const QSignalBlocker quiet(Slider_play);
    // Likewise a value of 150 drops to 100 when the maximum becomes 100.
    Slider_play->setMaximum(maximum);
}
int32_t Frm_kanot_2::Slider_Value() const { return Slider_play->value(); }
void Frm_kanot_2::Set_Slider_Value(int32_t value) {
    const QSignalBlocker quiet(Slider_play);
    Slider_play->setValue(value);
}

void Frm_kanot_2::Clear_Field_Picture() {
    Picture_large->Empty_Picture();
    Picture_large->Cls();
}

void Frm_kanot_2::Default_Mouse_Pointer() { Set_Default_Pointer(); }

void Frm_kanot_2::Move_To(int32_t left, int32_t top) { move(left, top); }
int32_t Frm_kanot_2::Left() const { return x(); }
int32_t Frm_kanot_2::Top() const { return y(); }
// Counts the window frame and gives the first column right of it: left 100 and width 800 make 900,
// where QRect::right() would give 899.
int32_t Frm_kanot_2::Right_Edge() const { return frameGeometry().x() + frameGeometry().width(); }
bool Frm_kanot_2::Is_Minimized() const { return isMinimized(); }
bool Frm_kanot_2::Is_Normal() const {
    // The states are bits that can be set together, such as minimized and maximized, so all three
    // must be clear.
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}
bool Frm_kanot_2::Marathon_Checked() const { return item_marathon->isChecked(); }

void Frm_kanot_2::Size_Heat_Time_Picture() {
    const QFontMetrics metrics(Pict_heat_time->font());
    const QString text = "-11.22.33";
    // The sample text reserves room for a negative time with two digits in each part. The height
    // is cut to 85 percent of the font's: 40 becomes 34.
    Pict_heat_time->resize(metrics.horizontalAdvance(text), CLng(metrics.height() * 0.85));
}

// The slider here shows no value tip of its own; its tool tip is the one the window gives it.
void Frm_kanot_2::Switch_Off_Slider_Tip() {}

void Frm_kanot_2::Refresh_Field_Picture() { Picture_large->Refresh(); }
void Frm_kanot_2::Refresh_Window() { repaint(); }
void Frm_kanot_2::Remove_Close_Button() { Remove_Window_Close_Command(this); }

// Undoes the doubling done by Show_Newest_Menu_Items, so captions can be read, shifted and shown
// again without gathering extra "&" signs: "A&&B" is read as "A&B".
Newest_Items Frm_kanot_2::Newest_Menu_Items() const {
    Newest_Items items;
    for (int i = 0; i < Newest_Item_Count; ++i)
        items[i] = {item_Open_Newest[i]->text().replace("&&", "&").toStdString(), item_Open_Newest[i]->isVisible()};
    return items;
}

void Frm_kanot_2::Show_Newest_Menu_Items(const Newest_Items& items) {
    for (int i = 0; i < Newest_Item_Count; ++i) {
        // A file name's "&" is shown as itself, not as a shortcut mark.
        item_Open_Newest[i]->setText(QString::fromStdString(items[i].caption).replace("&", "&&"));
        item_Open_Newest[i]->setVisible(items[i].visible);
    }
}

// Other handlers can run inside this call, so a caller must expect the window's state to have
// changed when it returns.
void Frm_kanot_2::Let_Events_Through() { QCoreApplication::processEvents(); }

void Frm_kanot_2::Close_Window() {
    // Stopped first, so that the timer does not fire again while the window is closing.
    Timer_keyb_event->stop();
    close();
}

// ---- Layout ----

void Frm_kanot_2::Arrange_layout(bool) {
    Arrange_Picture();
    Arrange_frames();
}

void Frm_kanot_2::Arrange_Picture() {
    guarded("arrange_picture of Form Frm_kanot_2", [&] {
        const Layout_Rect picture = Arrange_Picture_Rect(State().Rotated_View);
        Picture_large->setGeometry(picture.left, picture.top, picture.width, picture.height);
        // The overlay is made anew with the picture's size, so that the two match after each
        // change of layout.
        Make_Overlay_DIB(picture.width, picture.height);
    });
}

Side_Panels Frm_kanot_2::Current_Panels() const {
    // The order here must be that of the fields in Side_Panels, which Apply_Panels reads back by
    // name.
    return {rect_of(frm_DV_AUX), rect_of(Frm_options), rect_of(Frm_time), rect_of(Frm_play), rect_of(Picture_logo)};
}

void Frm_kanot_2::Apply_Panels(const Side_Panels& panels) {
    place(frm_DV_AUX, panels.dv_aux);
    place(Frm_options, panels.options);
    place(Frm_time, panels.time);
    place(Frm_play, panels.play);
    place(Picture_logo, panels.logo);
}

void Frm_kanot_2::Arrange_frames() {
    guarded("Arrange_Frames of Form frm_kanot_2", [&] {
        // The layout is worked out from the rectangles as they are now, before any panel is moved.
        const Window_Layout layout = Arrange_Frames_Layout(State().Rotated_View, rect_of(Picture_large), Current_Panels(),
                                                           Twips_Per_Pixel, Twips_Per_Pixel);
        Apply_Panels(layout.panels);
        const int32_t width = twips_to_pixels(layout.window_width_twips, Twips_Per_Pixel);
        // The layout may give no height; the window then keeps the one it has.
        const int32_t height =
            layout.window_height_twips ? twips_to_pixels(*layout.window_height_twips, Twips_Per_Pixel) : this->height();
        resize(width, height);
    });
}

// ---- Focus and frames ----

void Frm_kanot_2::SliderPlay_Focus() {
    // A standard exception is dropped here, so a failed change of focus does not disturb the
    // caller.
    try {
        if (!Slider_play->isVisible()) return;
        Slider_play->setFocus();
        // The keys go to the slider also when another window asked (a marathon window, the
        // results window): the focus on a control brings its window to the keyboard.
        activateWindow();
    } catch (const std::exception&) {
    }
}

// Sets the frame and then the controls inside it one by one, because in Qt a control disabled on
// its own stays disabled when its parent is enabled again. A null frame is ignored.
void Frm_kanot_2::EnableFrame(QWidget* InFrame, bool Flag) {
    guarded("EnableFrame of Form frm_kanot_2", [&] {
        if (!InFrame) return;
        InFrame->setEnabled(Flag);
        const QString frame_name = InFrame->objectName();
        for (QWidget* control : findChildren<QWidget*>()) {
            QWidget* container = control->parentWidget();
            // Goes through all the window's widgets and keeps those whose direct parent has the
            // frame's name, so that name must be unique and not empty.
            if (!container || container->objectName() != frame_name) continue;
            if (qobject_cast<QMenu*>(control)) continue;
            // A group box inside the frame is handled by a call of its own, which reaches the
            // controls one level deeper.
            if (qobject_cast<QGroupBox*>(control) && control->objectName() != frame_name) EnableFrame(control, Flag);
            else control->setEnabled(Flag);
        }
    });
}

}  // namespace kv
