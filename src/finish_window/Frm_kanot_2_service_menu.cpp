// The Specials menu (hidden until Ctrl is held while Help opens, or while the about box's
// company picture is clicked), the Settings menu's hidden "Give event name", the Debug menu
// (never shown in a delivered run), the click on the "Shutter" label and the file properties
// window. The commands' logic is the model's (Finish_Window_Model_service_menu.cpp and
// Finish_Window_Model_debug.cpp); the few that work on widgets alone are here.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Form_properties.h"
#include "finish_window/Picture_Box.h"
#include "finish_window/convert_command.h"
#include "recording/cls_AVI_handler.h"
#include "support/click_relay.h"
#include "support/errors.h"
#include "support/named_controls.h"
#include "support/widget_helpers.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>

namespace kv {

namespace {

// Fills the Specials and Debug menus, ties their entries to the model's methods, and handles
// showing a frame, hiding the picture and full screen on the widgets directly. Both Create methods
// must run before Connect_Specials_Events, which connects the actions they store in the window's
// members. A choice passes through on_command, so a handler sees a checkable entry's mark as it
// was before the click. The file properties window is made on first use and then kept.
QAction* add_item(QMenu* menu, const char* name, const char* caption, bool checkable = false) {
    QAction* action = Menu_Item(menu, name, caption);
    action->setCheckable(checkable);
    return action;
}

// Runs `handler` when the entry is chosen. A handler decides an entry's check mark itself, so
// the mark that the menu turned over by itself is turned back first.
template <class Handler>
void on_command(QObject* owner, QAction* action, Handler handler) {
    // The action and the handler are captured by value because the connection outlives this call;
    // with the owner as context, the connection ends when the owner is destroyed.
    QObject::connect(action, &QAction::triggered, owner, [action, handler] {
        // For example, a click on an unticked entry ticks it, this line unticks it, and the
        // handler then ticks it itself. Without this the two turns would cancel out. setChecked
        // emits toggled but not triggered, so this does not run the command again.
        if (action->isCheckable()) action->setChecked(!action->isChecked());
        handler();
    });
}

}  // namespace

// Entries appear in the order they are added here, so moving a line moves the entry in the menu.
void Frm_kanot_2::Create_Specials_Items() {
    QMenu* menu = menu_specials;
    // The lock toggle was made with the menu; it takes its place among the toggles.
    menu->removeAction(item_Toggle_lanes_locked);
    item_toggle_showgoalline = add_item(menu, "item_toggle_showgoalline", "Toggle Showgoalline");
    item_toggle_rotated = add_item(menu, "item_toggle_rotated", "Toggle rotated");
    item_toggle_flip_lanemarks = add_item(menu, "item_toggle_flip_lanemarks", "Toggle Flip Lanemarks");
    menu->addAction(item_Toggle_lanes_locked);
    itemLocalheatstart = add_item(menu, "itemLocalheatstart", "Set Local heat start");
    menu->addSeparator();
    item_set_heat_id = add_item(menu, "item_set_heat_id", "Set heat ID");
    item_set_event = add_item(menu, "item_set_event", "Set event");
    item_set_event_name = add_item(menu, "item_set_event_name", "Set event name");
    item_set_lanenums = add_item(menu, "item_set_lanenums", "Set lanenums");
    item_heat_start = add_item(menu, "item_heat_start", "Set Heat start");
    menu->addSeparator();
    item_file_properties = add_item(menu, "item_file_properties", "File properties");
    // This action comes ready-made with its own handling and is therefore not among the commands
    // connected below. Adding it to the menu does not make the menu its owner.
    item_convert = Make_item_convert(this, recording_);
    menu->addAction(item_convert);
    item_Delete_File = add_item(menu, "item_Delete_File", "Delete file");
    // Nothing to do: the entry is not offered.
    item_save_lanes = add_item(menu, "item_save_lanes", "Save lanes");
    // Hidden but still created, because Connect_Specials_Events connects it like the others.
    item_save_lanes->setVisible(false);
    menu->addSeparator();
    item_asssociate = add_item(menu, "item_asssociate", "Associate_qd2");
    item_rename_ini = add_item(menu, "item_rename_ini", "Rename ini file");
    item_printer_test = add_item(menu, "item_printer_test", "printer test");
    item_misbehave = add_item(menu, "item_misbehave", "Misbehave");
}

void Frm_kanot_2::Create_Debug_Items() {
    QMenu* menu = menu_debug;
    item_run_intro = add_item(menu, "item_run_intro", "Run intro");
    // The last argument makes the entry checkable; on_command turns back the mark of such entries
    // alone.
    item_rotated = add_item(menu, "item_rotated", "Rotated", true);
    item_set_rotated = menu->addMenu("Set rotated");
    // addMenu gives the submenu a caption but no object name; the name lets findChild look it up,
    // as Set_Menu_Visible does.
    item_set_rotated->setObjectName("item_set_rotated");
    item_set_rotated_true = add_item(item_set_rotated, "item_set_rotated_true", "True");
    item_set_rotated_false = add_item(item_set_rotated, "item_set_rotated_false", "False");
    item_play_deinterlaced = add_item(menu, "item_play_deinterlaced", "Play deinterlaced");
    item_show_frame = add_item(menu, "item_show_frame", "Show frame");
    item_hide_large_picture = add_item(menu, "item_hide_large_picture", "Hide large_picture");
    item_refresh = add_item(menu, "item_refresh", "Refresh");
    item_disp_xy = add_item(menu, "item_disp_xy", "Display X,Y", true);
    item_display_positions = add_item(menu, "item_display_positions", "Display positions");
    item_dv_extra_len = add_item(menu, "item_dv_extra_len", "DV_extra_len");
    item_export_form = add_item(menu, "item_export_form", "Export form", true);
    item_rename_file = add_item(menu, "item_rename_file", "Rename File");
    item_fullscreen = add_item(menu, "item_fullscreen", "Fullscreen", true);
    item_clear_ranks = add_item(menu, "item_clear_ranks", "Clear ranks");
    item_browse_for_folder = add_item(menu, "item_browse_for_folder", "Browse for folder");
    item_test_copy = add_item(menu, "item_test_copy", "Test Copy");
    item_debug_stop = add_item(menu, "item_debug_stop", "Debug_Stop");
    item_assert_false = add_item(menu, "item_assert_false", "Assert False");
    item_step_forward = add_item(menu, "item_step_forward", "Step forward");
    item_taskbar = add_item(menu, "item_taskbar", "Taskbar", true);
    item_test_lane = add_item(menu, "item_test_lane", "Test_lane");
    item_test_trace = add_item(menu, "item_test_trace", "Test tracing");
    item_update_event = add_item(menu, "item_update_event", "Update event name");
}

void Frm_kanot_2::Connect_Specials_Events() {
    // The plain pointer is copied into the connections below, so the model must remain the same
    // object for as long as they exist.
    Finish_Window_Model* model = model_.get();
    // Takes a model method without arguments and wraps it for on_command, so that each entry below
    // needs just its action and its method.
    const auto command = [this, model](QAction* action, void (Finish_Window_Model::*handler)()) {
        on_command(this, action, [model, handler] { (model->*handler)(); });
    };
    command(item_toggle_showgoalline, &Finish_Window_Model::item_toggle_showgoalline_Click);
    command(item_toggle_rotated, &Finish_Window_Model::item_toggle_rotated_Click);
    command(item_toggle_flip_lanemarks, &Finish_Window_Model::item_toggle_flip_lanemarks_Click);
    // The lock toggle is not created by Create_Specials_Items, merely moved, so it has to exist
    // before both methods run.
    command(item_Toggle_lanes_locked, &Finish_Window_Model::item_Toggle_lanes_locked_Click);
    command(itemLocalheatstart, &Finish_Window_Model::itemLocalheatstart_Click);
    command(item_set_heat_id, &Finish_Window_Model::item_set_heat_id_Click);
    command(item_set_event, &Finish_Window_Model::item_set_event_Click);
    command(item_set_event_name, &Finish_Window_Model::item_set_event_name_Click);
    command(item_set_lanenums, &Finish_Window_Model::item_set_lanenums_Click);
    command(item_heat_start, &Finish_Window_Model::item_heat_start_Click);
    command(item_file_properties, &Finish_Window_Model::item_file_properties_Click);
    command(item_Delete_File, &Finish_Window_Model::item_Delete_File_Click);
    command(item_save_lanes, &Finish_Window_Model::item_save_lanes_Click);
    command(item_asssociate, &Finish_Window_Model::item_asssociate_Click);
    command(item_rename_ini, &Finish_Window_Model::item_rename_ini_Click);
    command(item_printer_test, &Finish_Window_Model::item_printer_test_Click);
    command(item_misbehave, &Finish_Window_Model::item_misbehave_Click);
    // Neither Create method above makes this entry, so it must have been made before this point.
    command(item_ange_match, &Finish_Window_Model::item_ange_match_Click);

    command(item_run_intro, &Finish_Window_Model::item_run_intro_Click);
    command(item_rotated, &Finish_Window_Model::item_rotated_Click);
    command(item_set_rotated_true, &Finish_Window_Model::item_set_rotated_true_Click);
    command(item_set_rotated_false, &Finish_Window_Model::item_set_rotated_false_Click);
    command(item_play_deinterlaced, &Finish_Window_Model::item_play_deinterlaced_Click);
    command(item_refresh, &Finish_Window_Model::item_refresh_Click);
    command(item_disp_xy, &Finish_Window_Model::item_disp_xy_Click);
    command(item_display_positions, &Finish_Window_Model::item_display_positions_Click);
    command(item_dv_extra_len, &Finish_Window_Model::item_dv_extra_len_Click);
    command(item_rename_file, &Finish_Window_Model::item_rename_file_Click);
    command(item_clear_ranks, &Finish_Window_Model::item_clear_ranks_Click);
    command(item_browse_for_folder, &Finish_Window_Model::item_browse_for_folder_Click);
    command(item_test_copy, &Finish_Window_Model::item_test_copy_Click);
    command(item_debug_stop, &Finish_Window_Model::item_debug_stop_Click);
    command(item_assert_false, &Finish_Window_Model::item_assert_false_Click);
    command(item_step_forward, &Finish_Window_Model::item_step_forward_Click);
    command(item_taskbar, &Finish_Window_Model::item_taskbar_Click);
    command(item_test_lane, &Finish_Window_Model::item_test_lane_Click);
    command(item_test_trace, &Finish_Window_Model::item_test_trace_Click);
    command(item_update_event, &Finish_Window_Model::item_update_event_Click);
    command(item_export_form, &Finish_Window_Model::item_export_form_Click);
    // aboutToShow comes before the menu is drawn, so changes the model makes to the entries
    // already show when it opens.
    connect(menu_debug, &QMenu::aboutToShow, this, [model] { model->menu_debug_Click(); });
    // These three go to the window's own methods, still through on_command so that their check
    // marks follow the same rule.
    on_command(this, item_show_frame, [this] { item_show_frame_Click(); });
    on_command(this, item_hide_large_picture, [this] { item_hide_large_picture_Click(); });
    on_command(this, item_fullscreen, [this] { item_fullscreen_Click(); });

    // A QLabel has no clicked signal of its own; the relay attached to it supplies one.
    connect(Click_Relay::On(Label3), &Click_Relay::clicked, this, [model] { model->Label3_Click(); });
}

void Frm_kanot_2::Show_File_Properties(const std::string& text) {
    // The window is the parent and deletes the form with itself. Later calls reuse the same form
    // and replace its text.
    if (!properties_window_) properties_window_ = new Form_properties(print_, this);
    properties_window_->Set_Text(text);
    properties_window_->show();
    // show does nothing for a form that is already open, so it is also raised and activated in
    // case it lies behind another window.
    properties_window_->raise();
    properties_window_->activateWindow();
    // The keyboard starts on the OK button each time, also when the form is reused.
    properties_window_->Command_OK->setFocus();
}

// The name must match the menu's object name, or Set_Menu_Visible raises an error.
void Frm_kanot_2::Show_Specials_Menu() { Set_Menu_Visible("menu_specials", true); }

void Frm_kanot_2::item_show_frame_Click() {
    guarded("item_show_frame_Click of Form frm_kanot_2", [&] {
        // Two slider steps make one frame, and halves round to the even number: 5 gives 2.5 and
        // frame 2, 6 gives frame 3, 7 gives 3.5 and frame 4.
        const int32_t frame = to_int32(round_half_even(Slider_play->value() / 2.0));
        // The frame is drawn into the picture's surface; the refresh afterwards brings it to the
        // screen.
        recording_.Draw_frame(frame, &Picture_large->Drawing_Surface(), false, State().Current_Stream, nullptr, false);
        P_Large_refresh();
    });
}

// isHidden tells whether the picture itself was hidden, while isVisible would also be false when a
// parent is not shown, and the toggle would then go wrong.
void Frm_kanot_2::item_hide_large_picture_Click() { Picture_large->setHidden(!Picture_large->isHidden()); }

void Frm_kanot_2::item_fullscreen_Click() {
    guarded("item_fullscreen_Click of Form frm_kanot_2", [&] {
        // on_command has restored the mark from before the click, so this turn sets the new state,
        // and the test below reads that new state.
        item_fullscreen->setChecked(!item_fullscreen->isChecked());
        if (item_fullscreen->isChecked()) {
            // The frame without a Close command is a customised one, which cannot be frameless.
            setWindowFlag(Qt::CustomizeWindowHint, false);
            SetFormFullScreen(this);
            return;
        }
        // The sizable frame again, still without its Close command.
        setWindowFlag(Qt::FramelessWindowHint, false);
        // With the customise hint Qt takes the title bar's parts from the flags given, which lets
        // the next line leave out the close button.
        setWindowFlag(Qt::CustomizeWindowHint, true);
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        // Changing window flags hides a window in Qt, so it must be shown again; this also leaves
        // the full-screen state.
        showNormal();
        // The window's size has changed, so the panels are placed and the window is sized to them
        // again.
        Arrange_frames();
    });
}

}  // namespace kv
