#pragma once
// Every photo-finish window test starts from the program's start state: no other instance
// running, no companion windows, the window's globals and the print state as at start. It
// unloads the windows that the start-up loads.
#include "finish_window/Finish_Window_Model.h"
#include "finish_window/Finish_Window_Shell.h"
#include "finish_window/finish_globals.h"
#include "finish_window/window_links.h"
#include "platform/instance_guard.h"
#include "recording/cls_AVI_handler.h"
#include "results/print_state.h"
#include "support/Form_LCS_preview.h"
#include "support/QDX_error_form.h"

#include "kv_test.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <functional>
#include <map>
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
    void Let_Events_Through() override {}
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

private:
    static std::string flag(bool value) { return value ? "true" : "false"; }
    void log(const std::string& call) {
        calls.push_back(call);
        if (!fail_at.empty() && call == fail_at) throw std::runtime_error("failing step");
    }
};

class FinishWindowTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        Reset_Print_State();
        Reset_Finish_Window_Globals();
        Reset_Window_Links();
        Release_Current_Recording();
        guard_seam_.emplace(&instances);
    }
    void TearDown() override {
        if (Form_LCS_preview::exists()) Form_LCS_preview::instance(1, 1).Unload();
        if (QDX_error_form::exists()) QDX_error_form::instance().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        guard_seam_.reset();
        Release_Current_Recording();
        Reset_Window_Links();
        Reset_Finish_Window_Globals();
        Reset_Print_State();
        KvTest::TearDown();
    }

    std::string settings_path() const { return data_home() + "/Kelvaron.ini"; }
    void create_settings_file(const std::string& text = {}) { Write_File_Bytes(settings_path(), text); }

    platform::FakeInstanceGuard instances;

private:
    std::optional<platform::ScopedSeam<platform::InstanceGuard>> guard_seam_;
};

}  // namespace kv::test
