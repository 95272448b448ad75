#pragma once
// Every results-window test starts without a results window, with the print and export state
// as at start, a settings file, and a main window that logs what the results window asks of it
// and answers from a table of places.
#include "platform/drives.h"
#include "recording/cls_AVI_handler.h"
#include "results/Frm_results.h"
#include "results/Frm_results_View.h"
#include "results/export_settings.h"
#include "results/main_window_link.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "results/result_codes.h"
#include "results/start_correction_state.h"
#include "support/Form_LCS_preview.h"
#include "support/errors.h"
#include "support/loaded_forms.h"
#include "support/window_helpers.h"

#include "heat_recordings.h"
#include "kv_test.h"
#include "result_row_print.h"

#include <QCoreApplication>
#include <QEvent>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv::test {

// The results window as a log of what its logic asked of it.
class Recording_Results_View final : public Frm_results_View {
public:
    std::vector<std::string> calls;
    // Row 0 as designed, before the load makes the other rows.
    std::vector<Result_Row> rows{Result_Row{"Label1", "Label2", "Label3", "+1.00.00"}};
    std::map<std::string, std::string> texts{
        {"Lbl_export_folder", "c-folder"}, {"Text_remote", ""}, {"Lbl_heat", ""}, {"Lbl_capture_time", ""}};
    std::map<std::string, std::string> tips;
    std::map<std::string, bool> menu_visible;
    std::map<int, bool> frame_pointer;
    int32_t left = 0, top = 0;
    int16_t format = 1;
    bool preview = true;
    bool message_panel = false;
    std::optional<Printer_Option_State> printer_option;

    void Set_Caption(const std::string& caption) override { log("Set_Caption(" + caption + ")"); }
    void Move_To(int32_t l, int32_t t) override {
        log("Move_To(" + std::to_string(l) + "," + std::to_string(t) + ")");
        left = l;
        top = t;
    }
    int32_t Left() const override { return left; }
    int32_t Top() const override { return top; }
    void Fit_Width_To_Export_Frame() override { log("Fit_Width_To_Export_Frame"); }
    void Set_Menu_Visible(const std::string& name, bool visible) override { menu_visible[name] = visible; }
    void Beep() override { log("Beep"); }
    void Let_Events_Through() override {}
    void Close_Window() override { log("Close_Window"); }
    int16_t Row_Count() const override { return static_cast<int16_t>(rows.size()); }
    void Create_Row(int16_t index) override {
        if (index != Row_Count()) throw std::logic_error("rows are made in order");
        rows.push_back(rows.front());
    }
    Result_Row Row(int16_t index) const override { return rows.at(static_cast<size_t>(index)); }
    void Set_Row(int16_t index, const Result_Row& row) override { rows.at(static_cast<size_t>(index)) = row; }
    void Set_Row_Frame_Pointer(int16_t index) override { frame_pointer[index] = true; }
    void Set_Default_Pointer() override { log("Set_Default_Pointer"); }
    std::string Text(const std::string& name) const override { return texts.at(name); }
    void Set_Text(const std::string& name, const std::string& text) override { texts[name] = text; }
    void Set_Tool_Tip(const std::string& name, const std::string& tip) override { tips[name] = tip; }
    int16_t Selected_Export_Format() const override { return format; }
    void Select_Export_Format(int16_t index) override { format = index; }
    void Lay_Out_Export_Message_Panel() override { log("Lay_Out_Export_Message_Panel"); }
    void Show_Export_Message_Panel() override { message_panel = true; }
    void Hide_Export_Message_Panel() override { message_panel = false; }
    bool Preview_Selected() const override { return preview; }
    void Show_Printer_Option(const Printer_Option_State& option) override { printer_option = option; }

private:
    void log(const std::string& call) { calls.push_back(call); }
};

class ResultsWindowTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        initialise_with_settings_file();
        Reset_Print_State();
        Reset_Export_State();
        Reset_Main_Window_Link();
        Compensate_Mill = 0;
        drives_seam_.emplace(&drives);
        Main_Window_Link& main = Main_Window();
        main.Right_Edge = [] { return int32_t{833}; };
        main.Place_Result_Time = [this](int16_t place) {
            main_calls.push_back("Place_Result_Time(" + std::to_string(place) + ")");
            const auto found = place_times.find(place);
            return found == place_times.end() ? No_Time : found->second;
        };
        main.Go_to_Goal_field = [this](int16_t place) {
            const auto found = goal_fields.find(place);
            return found == goal_fields.end() ? int32_t{0} : found->second;
        };
        main.Fill_Results = [this] { main_calls.push_back("Fill_Results"); };
        main.Complete_Result_Array = [this] { main_calls.push_back("Complete_Result_Array"); };
        main.Clear_All_Results = [this] { main_calls.push_back("Clear_All_Results"); };
        main.Clear_Lane_Times = [this] { main_calls.push_back("Clear_Lane_Times"); };
        main.Draw_Graphics = [this](bool refresh, bool start_cam) {
            main_calls.push_back(std::string("Draw_Graphics(") + (refresh ? "true" : "false") + "," +
                                 (start_cam ? "true" : "false") + ")");
        };
        main.Set_Slider_Value = [this](int32_t field) { main_calls.push_back("Set_Slider_Value(" + std::to_string(field) + ")"); };
        main.Slider_play_Scroll = [this] { main_calls.push_back("Slider_play_Scroll"); };
        main.Print_Place_string = [this](const std::string& place) { main_calls.push_back("Print_Place_string(" + place + ")"); };
        main.Set_Focus = [this] { main_calls.push_back("Set_Focus"); };
        main.SliderPlay_Focus = [this] { main_calls.push_back("SliderPlay_Focus"); };
        main.Start_Time_Caption = [] { return std::string(" 10:05:00 "); };
        main.Shared_Event_Name = [this] { return event_name; };
        main.Set_Shared_Event_Name = [this](const std::string& name) { event_name = name; };
    }
    void TearDown() override {
        if (Frm_results::exists()) Frm_results::instance().Model().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (Form_LCS_preview::exists()) Form_LCS_preview::instance(1, 1).Unload();
        Release_Current_Recording();
        drives_seam_.reset();
        Reset_Main_Window_Link();
        Reset_Export_State();
        Reset_Print_State();
        Compensate_Mill = 0;
        KvTest::TearDown();
    }

    // Writes and opens a recording of the heat.
    std::string open_recording(const Heat_Plan& heat = {}) {
        const std::string path = Write_Heat_Recording(temp_path("heat.qd2"), heat);
        EXPECT_TRUE(Current_Recording().Open_File(path));
        return path;
    }

    platform::FakeDrives drives;
    std::vector<std::string> main_calls;
    std::map<int16_t, int32_t> place_times;
    std::map<int16_t, int32_t> goal_fields;
    std::string event_name = "Shared event";

private:
    std::optional<platform::ScopedSeam<platform::Drives>> drives_seam_;
};

}  // namespace kv::test
