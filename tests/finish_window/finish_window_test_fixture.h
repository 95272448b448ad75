#pragma once
// Every photo-finish window test starts from the program's start state: no other instance
// running, the window's globals and the print state as at start. It unloads the windows that
// the start-up loads. The window's logic is tested with doubles of what it works with: the
// window as a log (Recording_Shell), the results window and the companion windows as logs of
// what they were asked, and the heat on the program's lane markers.
#include "finish_window/About_Box.h"
#include "finish_window/Export_Window.h"
#include "finish_window/Finish_Window_Model.h"
#include "finish_window/Finish_Window_Shell.h"
#include "finish_window/Frm_kanot_2.h"
#include "finish_window/Marathon_Windows.h"
#include "finish_window/Results_Window.h"
#include "finish_window/finish_globals.h"
#include "finish_window/lane_marks.h"
#include "heat/Heat_Main_Window.h"
#include "heat/Heat_Results.h"
#include "heat/Heat_Results_Window.h"
#include "platform/instance_guard.h"
#include "recording/cls_AVI_handler.h"
#include "results/Frm_results.h"
#include "results/print_state.h"

#include "kv_test.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv::test {

// The window as a log of what its logic asked of it.
class Recording_Shell final : public Finish_Window_Shell {
public:
    std::vector<std::string> calls;
    std::map<std::string, bool> menu_visible;
    std::map<std::string, bool> check_boxes;
    std::map<std::string, std::string> labels;
    std::map<std::string, bool> menu_checked;
    int32_t slider_min = 0, slider_max = 10, slider_value = 0;
    std::string caption;
    Newest_Items newest;
    int32_t left = 0, top = 0, width = 800;
    bool minimized = false, maximized = false, marathon_checked = false;
    // A call whose log text equals this fails with a run-time error.
    std::string fail_at;

    bool called(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }

    void Set_Caption(const std::string& text) override {
        log("Set_Caption(" + text + ")");
        caption = text;
    }
    void Set_Control_Enabled(const std::string& name, bool enabled) override {
        log("Set_Control_Enabled(" + name + "," + flag(enabled) + ")");
    }
    void Set_Menu_Visible(const std::string& name, bool visible) override {
        log("Set_Menu_Visible(" + name + "," + flag(visible) + ")");
        menu_visible[name] = visible;
    }
    void Set_Check_Box(const std::string& name, bool ticked) override {
        log("Set_Check_Box(" + name + "," + flag(ticked) + ")");
        check_boxes[name] = ticked;
    }
    void Move_To(int32_t l, int32_t t) override {
        log("Move_To(" + std::to_string(l) + "," + std::to_string(t) + ")");
        left = l;
        top = t;
    }
    void Set_Label(const std::string& name, const std::string& text) override {
        log("Set_Label(" + name + "," + text + ")");
        labels[name] = text;
    }
    std::string Label_Text(const std::string& name) const override {
        const auto found = labels.find(name);
        return found == labels.end() ? std::string() : found->second;
    }
    void Set_Menu_Checked(const std::string& name, bool checked) override {
        log("Set_Menu_Checked(" + name + "," + flag(checked) + ")");
        menu_checked[name] = checked;
        // The File menu's "Marathon" mark is the marathon-mode flag.
        if (name == "item_marathon") marathon_checked = checked;
    }
    bool Menu_Checked(const std::string& name) const override {
        const auto found = menu_checked.find(name);
        return found != menu_checked.end() && found->second;
    }
    // A slider like the platform's: the value stays within the range.
    int32_t Slider_Min() const override { return slider_min; }
    int32_t Slider_Max() const override { return slider_max; }
    void Set_Slider_Min(int32_t minimum) override {
        slider_min = minimum;
        slider_max = std::max(slider_max, minimum);
        slider_value = std::clamp(slider_value, slider_min, slider_max);
    }
    void Set_Slider_Max(int32_t maximum) override {
        slider_max = maximum;
        slider_min = std::min(slider_min, maximum);
        slider_value = std::clamp(slider_value, slider_min, slider_max);
    }
    int32_t Slider_Value() const override { return slider_value; }
    void Set_Slider_Value(int32_t value) override { slider_value = std::clamp(value, slider_min, slider_max); }
    void Clear_Field_Picture() override { log("Clear_Field_Picture"); }
    void Default_Mouse_Pointer() override { log("Default_Mouse_Pointer"); }
    int32_t Left() const override { return left; }
    int32_t Top() const override { return top; }
    int32_t Right_Edge() const override { return left + width; }
    bool Is_Minimized() const override { return minimized; }
    bool Is_Normal() const override { return !minimized && !maximized; }
    bool Marathon_Checked() const override { return marathon_checked; }
    void Size_Heat_Time_Picture() override { log("Size_Heat_Time_Picture"); }
    void Switch_Off_Slider_Tip() override { log("Switch_Off_Slider_Tip"); }
    void Refresh_Field_Picture() override { log("Refresh_Field_Picture"); }
    void Refresh_Window() override { log("Refresh_Window"); }
    void Remove_Close_Button() override { log("Remove_Close_Button"); }
    Newest_Items Newest_Menu_Items() const override { return newest; }
    void Show_Newest_Menu_Items(const Newest_Items& items) override { newest = items; }
    // What a pass of the event loop does in the test (nothing unless set).
    std::function<void()> on_events;
    void Let_Events_Through() override {
        if (on_events) on_events();
    }
    void Close_Window() override { log("Close_Window"); }
    void Arrange_layout(bool rotated) override { log("Arrange_layout(" + flag(rotated) + ")"); }
    void Load_logo() override { log("Load_logo"); }
    void Open_Recording(const std::string& path) override { log("Open_Recording(" + path + ")"); }
    void Draw_Graphics(bool& refresh, bool start_cam) override {
        log("Draw_Graphics(" + flag(refresh) + "," + flag(start_cam) + ")");
    }
    // What drawing the slider's field does in the test (nothing unless set).
    std::function<void()> on_scroll;
    void Slider_play_Scroll() override {
        log("Slider_play_Scroll");
        if (on_scroll) on_scroll();
    }
    void Refresh_picture() override { log("Refresh_picture"); }
    void SliderPlay_Focus() override { log("SliderPlay_Focus"); }
    void Print_Place_string(const std::string& text) override { log("Print_Place_string(" + text + ")"); }
    void Hide_Lane_Result_Box() override { log("Hide_Lane_Result_Box"); }
    // The Result menu's entry the test chose runs while the menu is up.
    std::function<void()> on_result_menu;
    void Popup_Result_Menu() override {
        log("Popup_Result_Menu");
        if (on_result_menu) on_result_menu();
    }
    void Run_Intro() override { log("Run_Intro"); }
    // Playback and the operator's tools.
    int32_t picture_width = 720, picture_height = 576;
    // What drawing a whole frame for playback does in the test (nothing unless set).
    std::function<void(int32_t)> on_play_frame;
    void Draw_Playback_Frame(int32_t frame) override {
        log("Draw_Playback_Frame(" + std::to_string(frame) + ")");
        if (on_play_frame) on_play_frame(frame);
    }
    int32_t Picture_Width() const override { return picture_width; }
    int32_t Picture_Height() const override { return picture_height; }
    void Refresh_Field(bool rotate) override { log("Refresh_Field(" + flag(rotate) + ")"); }
    void Magnify_Mouse_Pointer() override { log("Magnify_Mouse_Pointer"); }
    void Arrange_frames() override { log("Arrange_frames"); }
    // The text the file properties window was last given.
    std::optional<std::string> file_properties;
    void Show_File_Properties(const std::string& text) override {
        log("Show_File_Properties");
        file_properties = text;
    }

private:
    static std::string flag(bool value) { return value ? "true" : "false"; }
    void log(const std::string& call) {
        calls.push_back(call);
        if (!fail_at.empty() && call == fail_at) throw std::runtime_error("failing step");
    }
};

// The results window as a log of what the photo-finish window and the heat asked of it, in the
// log it is given (shared with the companion windows, so that their order shows); it keeps the
// rows and labels it was given.
class Recording_Results_Window final : public Results_Window, public Heat_Results_Window {
public:
    explicit Recording_Results_Window(std::vector<std::string>& log) : log_(log) {}

    std::vector<Result_Row> rows = std::vector<Result_Row>(12);
    std::string heat_label, capture_label, event_label, heat_letter;
    bool visible = false;
    // A call whose log text equals this fails with a run-time error.
    std::string fail_at;

    bool Visible() override { return visible; }
    void Set_Visible(bool shown) override {
        log(std::string("results ") + (shown ? "show" : "hide"));
        visible = shown;
    }
    void Set_Left(int32_t left) override { log("results left " + std::to_string(left)); }
    void Set_Event_Label(const std::string& text) override {
        log("event " + text);
        event_label = text;
    }
    std::string Heat_Letter() override { return heat_letter; }
    void Bring_To_Front() override { log("results to front"); }
    void Clear_Results() override {
        log("clear rows");
        rows.assign(rows.size(), Result_Row{});
        capture_label.clear();
    }
    void Clear_Heat_Data() override {
        log("clear heat");
        heat_label.clear();
    }
    void Set_orig_Start_Local_Time(int32_t ms) override { log("orig " + std::to_string(ms)); }
    void Display_Original_Start_Time() override { log("show start"); }
    void GoTo_Field(int16_t Index) override { log("goto " + std::to_string(Index)); }
    int16_t Shown_Row_Count() override { return static_cast<int16_t>(rows.size()); }
    void Show_Row(int16_t row, const Result_Row& texts) override { rows.at(static_cast<size_t>(row)) = texts; }
    void Set_Heat_Label(const std::string& text) override { heat_label = text; }
    void Set_Capture_Time_Label(const std::string& text) override { capture_label = text; }
    void Display_Compensate_Mill() override { log("show correction"); }

private:
    void log(const std::string& call) {
        log_.push_back(call);
        if (!fail_at.empty() && call == fail_at) throw std::runtime_error("failing step");
    }
    std::vector<std::string>& log_;
};

// The marathon heat table, the time-entry window and the about box as a log of what they were
// asked, in the log they are given.
class Recording_Companions final : public Marathon_Windows, public About_Box, public Export_Window {
public:
    explicit Recording_Companions(std::vector<std::string>& log) : log_(log) {}

    bool table_visible = false;
    bool settime_visible = false;

    bool Table_Visible() override { return table_visible; }
    void Set_Table_Visible(bool shown) override {
        log(std::string("table ") + (shown ? "show" : "hide"));
        table_visible = shown;
    }
    void Set_Settime_Visible(bool shown) override {
        log(std::string("settime ") + (shown ? "show" : "hide"));
        settime_visible = shown;
    }
    void Show_About_Box() override { log_.push_back("about"); }
    // The Debug menu's export window.
    bool export_visible = false;
    bool Visible() override { return export_visible; }
    void Set_Visible(bool shown) override {
        log_.push_back(std::string("export ") + (shown ? "show" : "hide"));
        export_visible = shown;
    }

    // Marathon mode
    int16_t selected_heat = 0;
    std::vector<std::string> start_texts = std::vector<std::string>(30);
    std::vector<std::string> shown_times;  // heat time, start time, elapsed of the last showing
    // A call whose log text equals this fails with a run-time error.
    std::string fail_at;

    void Check_Marathon_Folder() override { log("check folder"); }
    // Whether the heat table holds a heat file that loaded.
    bool heat_file_loaded = true;
    bool Heat_File_Loaded() override {
        log("heat file");
        return heat_file_loaded;
    }
    void Set_Timer1_Enabled(bool enabled) override { log(std::string("timer ") + (enabled ? "on" : "off")); }
    void Set_Settime_TopMost() override { log("settime topmost"); }
    int16_t last_Selected_Heat() override { return selected_heat; }
    std::string Text_start(int16_t row) override { return start_texts.at(static_cast<size_t>(row)); }
    void Show_Marathon_Times(const std::string& heat_time, const std::string& start_time,
                             const std::string& elapsed) override {
        log("times");
        shown_times = {heat_time, start_time, elapsed};
    }

private:
    void log(const std::string& call) {
        log_.push_back(call);
        if (!fail_at.empty() && call == fail_at) throw std::runtime_error("failing step");
    }
    std::vector<std::string>& log_;
};

// The photo-finish window as the heat sees it. The real window hands these to its logic and its
// controls; here the logic is the test's model and the controls the logging shell.
class Shell_Heat_Window final : public Heat_Main_Window {
public:
    explicit Shell_Heat_Window(Recording_Shell& shell) : shell_(shell) {}
    Finish_Window_Model* model = nullptr;

    void New_graphics() override { model->New_graphics(); }
    void Slider_play_Scroll() override { shell_.Slider_play_Scroll(); }
    void SliderPlay_Focus() override { shell_.SliderPlay_Focus(); }
    void Lbl_delta_time_Click() override { model->Lbl_delta_time_Click(); }
    std::string Lbl_frameno_Caption() const override { return shell_.Label_Text("Lbl_frameno"); }
    int16_t Lane_Under_Cursor() const override { return kv::Lane_Under_Cursor; }

private:
    Recording_Shell& shell_;
};

class FinishWindowTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        Reset_Print_Pages();
        Reset_Finish_Window_Globals();
        Release_Current_Recording();
        guard_seam_.emplace(&instances);
    }
    void TearDown() override {
        guard_seam_.reset();
        Release_Current_Recording();
        Reset_Finish_Window_Globals();
        Reset_Print_Pages();
        KvTest::TearDown();
    }

    std::string settings_path() const { return data_home() + "/Kelvaron.ini"; }
    void create_settings_file(const std::string& text = {}) { Write_File_Bytes(settings_path(), text); }

    platform::FakeInstanceGuard instances;

private:
    std::optional<platform::ScopedSeam<platform::InstanceGuard>> guard_seam_;
};

// The window's logic connected as the program connects the real window: to a recording object of
// the test's own, the heat on the program's lane markers, and the results window and the
// companion windows as logs (companion_calls). Made once the test's seams are in place.
class FinishWindowModelTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        recording_.emplace();
        heat_.emplace(*recording_, Lane_Marks(), heat_window, results_window);
        model_.emplace(window,
                       Finish_Window_Collaborators{*recording_, print, *heat_, results_window, companions, companions,
                                                   companions});
        heat_window.model = &*model_;
    }
    void TearDown() override {
        model_.reset();
        heat_.reset();
        recording_.reset();
        FinishWindowTest::TearDown();
    }

    Finish_Window_Model& model() { return *model_; }
    Heat_Results& heat() { return *heat_; }
    cls_AVI_handler& recording() { return *recording_; }

    std::vector<std::string> companion_calls;
    Print_State print;
    Recording_Shell window;
    Shell_Heat_Window heat_window{window};
    Recording_Results_Window results_window{companion_calls};
    Recording_Companions companions{companion_calls};

private:
    std::optional<cls_AVI_handler> recording_;
    std::optional<Heat_Results> heat_;
    std::optional<Finish_Window_Model> model_;
};

// The real photo-finish window connected to the heat, with the results window and the companion
// windows as logs (companion_calls).
class Finish_Window_With_Logs {
public:
    explicit Finish_Window_With_Logs(cls_AVI_handler& recording)
        : form(recording, print), heat(recording, Lane_Marks(), form, results_window) {
        form.Connect(heat, results_window, companions, companions, companions);
    }

    Print_State print;
    std::vector<std::string> companion_calls;
    Recording_Results_Window results_window{companion_calls};
    Recording_Companions companions{companion_calls};
    Frm_kanot_2 form;
    Heat_Results heat;
};

// The program's windows as app/main.cpp builds and connects them, with the marathon windows and
// the about box as a log.
class Program_Windows {
public:
    explicit Program_Windows(cls_AVI_handler& recording)
        : finish_window(recording, print),
          results_window(recording, print),
          heat(recording, Lane_Marks(), finish_window, results_window) {
        finish_window.Connect(heat, results_window, companions, companions, companions);
        results_window.Connect(heat, finish_window);
    }
    ~Program_Windows() {
        if (results_window.Model().Loaded()) results_window.Model().Unload();
    }

    Print_State print;
    std::vector<std::string> companion_calls;
    Recording_Companions companions{companion_calls};
    Frm_kanot_2 finish_window;
    Frm_results results_window;
    Heat_Results heat;
};

}  // namespace kv::test
