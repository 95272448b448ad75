// The controls and menus of the photo-finish window, placed as designed; the side panels are
// moved by the layout (Arrange_frames).
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Option_Check_Box.h"
#include "finish_window/Picture_Box.h"
#include "support/named_controls.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>

namespace kv {

namespace {
// Frame coordinates are pixels inside the group box, whose title takes the top, so the first row
// starts at 20. Label rows follow every 22 pixels and check boxes every 21. In the "DV data" frame
// the last row starts at 86 and ends at 106, inside the height of 112; another row needs a taller
// frame.
constexpr int Row_Height = 20;
constexpr int Caption_Left = 8;
constexpr int Caption_Width = 90;
// Captions end at 8 + 90 = 98, which leaves two pixels before the value column.
constexpr int Value_Left = 100;

// A value label shows its longest text whole in the font of this platform (a camera time such
// as "2010-06-12 10:31:43"), and the panels are as wide as their value labels need.
int Value_Width() {
    // The font is asked for at each call, so the application object must exist before the controls
    // are made. A text measuring 130 pixels gives a label of 134, while one measuring 110 is
    // raised to the minimum of 122.
    return std::max(122, QFontMetrics(QApplication::font("QLabel")).horizontalAdvance("0000-00-00 00:00:00") + 4);
}
// The two minimums agree: 100 + 122 + 8 = 230. A value label of 134 pixels widens the panel to
// 242.
int Panel_Width() { return std::max(230, Value_Left + Value_Width() + 8); }

// Sets the size only and leaves the position to the layout. The width comes from the same function
// that the rows inside use, so the frame and its contents stay in step.
QGroupBox* frame(QWidget* parent, const char* name, const char* caption, int height) {
    auto* box = named(new QGroupBox(caption, parent), name);
    box->resize(Panel_Width(), height);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
    auto* text = named(new QLabel(caption, parent), name);
    text->setGeometry(left, top, width, Row_Height);
    return text;
}

// The box spans the panel less a margin on both sides, 230 - 16 = 214 pixels at the minimum width.
Option_Check_Box* check_box(QWidget* parent, const char* name, const char* caption, int top, bool ticked) {
    auto* box = named(new Option_Check_Box(caption, parent), name);
    box->setGeometry(Caption_Left, top, Panel_Width() - 2 * Caption_Left, Row_Height);
    box->setChecked(ticked);
    return box;
}

QMenu* menu(QMenuBar* bar, const char* name, const char* caption) { return named(bar->addMenu(caption), name); }
}  // namespace

// The control pointers have no initial value in the class, so nothing may use a control before
// this has run. Each parent is made before its children, because the parent passed in owns the
// child and gives it its coordinates.
void Frm_kanot_2::Create_Controls() {
    auto* client = named(new QWidget(this), "Frm_kanot_2_client");
    // The main window takes ownership of its central widget, so the controls placed on it go when
    // the window goes.
    setCentralWidget(client);

    Picture_large = named(new Picture_Box(client), "Picture_large");
    // A child of the field picture, so a position in this box is relative to the picture and not
    // to the window.
    Pict_lane_result = named(new Picture_Box(Picture_large, Qt::white), "Pict_lane_result");
    // Without an explicit hide, Qt would show the box together with its parent.
    Pict_lane_result->hide();
    Pict_temp = named(new Picture_Box(client, Qt::white), "Pict_temp");
    Pict_temp->hide();

    frm_DV_AUX = frame(client, "frm_DV_AUX", "DV data", 112);
    Label3 = label(frm_DV_AUX, "Label3", "Shutter", Caption_Left, 20, Caption_Width);
    Lbl_exp_time = label(frm_DV_AUX, "Lbl_exp_time", "", Value_Left, 20, Value_Width());
    Lbl_exp_time->setToolTip("Indicates camera shutter speed");
    Label_camera_time = label(frm_DV_AUX, "Label_camera_time", "Camera time", Caption_Left, 42, Caption_Width);
    Lbl_cam_time = label(frm_DV_AUX, "Lbl_cam_time", "", Value_Left, 42, Value_Width());
    Lbl_cam_time->setToolTip("Indicates camera real-time clock");
    Label_capture_time = label(frm_DV_AUX, "Label_capture_time", "Capture time", Caption_Left, 64, Caption_Width);
    Lbl_capture_time = label(frm_DV_AUX, "Lbl_capture_time", "", Value_Left, 64, Value_Width());
    Label_file_size = label(frm_DV_AUX, "Label_file_size", "File size", Caption_Left, 86, Caption_Width);
    Lbl_filesize = label(frm_DV_AUX, "Lbl_filesize", "", Value_Left, 86, Value_Width());

    Frm_options = frame(client, "Frm_options", "Options", 130);
    Chk_Show_lanemarks = check_box(Frm_options, "Chk_Show_lanemarks", "Show lane markers", 20, true);
    Chk_Flip_Lanemarks = check_box(Frm_options, "Chk_Flip_Lanemarks", "Flip lane markers", 41, false);
    Chk_reverse_lanes = check_box(Frm_options, "Chk_reverse_lanes", "Reverse lanes", 62, false);
    Chk_Show_Goalline = check_box(Frm_options, "Chk_Show_Goalline", "Show goalline", 83, true);
    Chk_invert_goalline = check_box(Frm_options, "Chk_invert_goalline", "Invert goalline", 104, false);

    // 1815 x 750 twips at design.
    Picture_logo = named(new Picture_Box(client, palette().color(QPalette::Window)), "Picture_logo");
    // At 15 twips to the pixel, 1815 / 15 = 121 and 750 / 15 = 50.
    Picture_logo->resize(121, 50);

    Frm_time = frame(client, "Frm_time", "Time", 136);
    // Has no caption beside it, so it takes the full row and not just the value column.
    Label_heatID = label(Frm_time, "Label_heatID", "", Caption_Left, 20, Panel_Width() - 2 * Caption_Left);
    lbl_starttime = label(Frm_time, "lbl_starttime", "Start time", Caption_Left, 42, Caption_Width);
    Label_start_time = label(Frm_time, "Label_start_time", "", Value_Left, 42, Value_Width());
    Label5 = label(Frm_time, "Label5", "Elapsed time", Caption_Left, 64, Caption_Width);
    Lbl_elapsed_time = label(Frm_time, "Lbl_elapsed_time", "00:00,00", Value_Left, 64, Value_Width());
    Label6 = label(Frm_time, "Label6", "Delta time", Caption_Left, 86, Caption_Width);
    Lbl_delta_time = label(Frm_time, "Lbl_delta_time", "00:00,00", Value_Left, 86, Value_Width());
    Label_video_field = label(Frm_time, "Label_video_field", "Video field", Caption_Left, 108, Caption_Width);
    Lbl_frameno = label(Frm_time, "Lbl_frameno", "", Value_Left, 108, Value_Width());
    // A scratch surface for the overlay's texts (its font and background), never shown itself.
    Pict_heat_time = named(new Picture_Box(Frm_time, Qt::white), "Pict_heat_time");
    Pict_heat_time->move(Caption_Left, 132);
    Pict_heat_time->hide();
    // The overlay's lap and time labels copy this font and replace only its size, with 36 and 48
    // points. Changing the family or weight here therefore changes those texts, while the 22 does
    // not reach them.
    QFont heat_time_font("Liberation Sans", 22, QFont::Bold);
    Pict_heat_time->setFont(heat_time_font);

    Frm_play = frame(client, "Frm_play", "Video Play", 80);
    Slider_play = named(new QSlider(Qt::Horizontal, Frm_play), "Slider_play");
    // No range is set here, so Qt's default of 0 to 99 holds until the minimum and maximum are set
    // through the window's slider members.
    Slider_play->setGeometry(Caption_Left, 22, Panel_Width() - 2 * Caption_Left, 24);
    Slider_play->setToolTip("Scrolls the video file");
    Cmd_play = named(new QPushButton("Play", Frm_play), "Cmd_play");
    Cmd_play->setGeometry(Caption_Left, 50, 80, 24);

    Timer_keyb_event = named(new QTimer(this), "Timer_keyb_event");
    // One minute, in milliseconds. Only the interval is set here; the timer is not started.
    Timer_keyb_event->setInterval(60000);
}

// The order of the calls is the order on the menu bar and within each menu.
void Frm_kanot_2::Create_Menus() {
    QMenuBar* bar = menuBar();
    menu_form = menu(bar, "menu_form", "File");
    // Shortcuts must stay unique within the window, since Qt triggers neither of two actions that
    // share one. Ctrl+C, Ctrl+Z, Ctrl+X and Ctrl+A are window commands here, not editing keys.
    item_open = Menu_Item(menu_form, "item_open", "Open File", QKeySequence("Ctrl+O"));
    item_Open_Newest_Root = named(menu_form->addMenu("Open Newest File"), "item_Open_Newest_Root");
    for (int i = 0; i < Newest_Item_Count; ++i) {
        // The entries all get the same object name, so a lookup by name cannot tell them apart;
        // the "Index" property, counted from 0, does.
        item_Open_Newest[i] = Menu_Item(item_Open_Newest_Root, "item_Open_Newest", "-");
        item_Open_Newest[i]->setProperty("Index", i);
    }
    item_open_last = Menu_Item(menu_form, "item_open_last", "Open last captured heat");
    item_close = Menu_Item(menu_form, "item_close", "Close File", QKeySequence("Ctrl+C"));
    item_zoom = Menu_Item(menu_form, "item_zoom", "Zoom", QKeySequence("Ctrl+Z"));
    // Qt flips the tick of a checkable item itself when the user chooses it, before the triggered
    // signal is sent.
    item_zoom->setCheckable(true);
    item_play = Menu_Item(menu_form, "item_play", "Play", QKeySequence("Ctrl+P"));
    item_marathon = Menu_Item(menu_form, "item_marathon", "Marathon");
    item_marathon->setCheckable(true);
    item_video_capture = Menu_Item(menu_form, "item_video_capture", "Video Capture");
    item_exit = Menu_Item(menu_form, "item_exit", "Exit", QKeySequence("Ctrl+X"));

    menu_settings = menu(bar, "menu_settings", "Settings");
    item_ange_match = Menu_Item(menu_settings, "item_ange_match", "Give event name");
    item_select_logo_file = Menu_Item(menu_settings, "item_select_logo_file", "Select Logo file");

    menu_debug = menu(bar, "menu_debug", "Debug");
    menu_help = menu(bar, "menu_help", "Help");
    item_about = Menu_Item(menu_help, "item_about", "About", QKeySequence("Ctrl+A"));
    menu_specials = menu(bar, "menu_specials", "Specials");
    item_Toggle_lanes_locked = Menu_Item(menu_specials, "item_Toggle_lanes_locked", "Toggle Lanes locked");
    item_Toggle_lanes_locked->setCheckable(true);
    // The picture's pop-up menu; never shown in the menu bar.
    menu_result = menu(bar, "menu_result", "Result");
    // Hides only the title in the bar; the menu itself can still be popped up over the picture.
    menu_result->menuAction()->setVisible(false);
    // Must come after the menus above exist, because these two calls add entries to the Specials
    // and Debug menus.
    Create_Specials_Items();
    Create_Debug_Items();
}

}  // namespace kv
