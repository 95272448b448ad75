#pragma once
// Every results-window test starts without a results window, with the print and export state
// as at start, a settings file, a recording object of its own, and a main window that logs what
// the results window and the heat ask of it. The heat is the real one, on lane markers of the
// test's own.
#include "heat/Heat_Lane_Markers.h"
#include "heat/Heat_Main_Window.h"
#include "heat/Heat_Results.h"
#include "heat/Heat_Results_Window.h"
#include "heat/result_codes.h"
#include "platform/drives.h"
#include "recording/cls_AVI_handler.h"
#include "results/Frm_results.h"
#include "results/Frm_results_View.h"
#include "results/Main_Window.h"
#include "results/export_settings.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "support/errors.h"
#include "support/loaded_forms.h"
#include "support/window_helpers.h"

#include "heat_recordings.h"
#include "kv_test.h"
#include "result_row_print.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QEvent>
#include <array>
#include <functional>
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
    void Let_Events_Through() override {
        if (on_events) on_events();
    }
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

    // ---- The start-time correction panel ----
    // What happens in each pass of the event loop (a release, a recording closed, ...).
    std::function<void()> on_events;
    std::map<std::string, std::array<std::string, 4>> time_labels;
    Colour_Ref correction_fore = 0;
    std::array<Colour_Ref, 4> correction_back{};
    bool minus_visible = false;
    void Set_Time_Label(const std::string& name, int16_t index, const std::string& text) override {
        time_labels[name].at(static_cast<size_t>(index)) = text;
    }
    void Set_Correction_Fore_Colour(Colour_Ref colour) override { correction_fore = colour; }
    void Set_Correction_Back_Colour(int16_t index, Colour_Ref colour) override {
        correction_back.at(static_cast<size_t>(index)) = colour;
    }
    void Set_Minus_Visible(bool visible) override { minus_visible = visible; }

private:
    void log(const std::string& call) { calls.push_back(call); }
};

// The photo-finish window as the results window and the heat see it: a log of what was asked,
// in order; its right edge, start caption and shared event name are the test's to set.
class Logging_Main_Window final : public Main_Window, public Heat_Main_Window {
public:
    explicit Logging_Main_Window(std::vector<std::string>& log) : log_(log) {}

    int32_t right_edge = 833;
    std::string event_name = "Shared event";

    int32_t Right_Edge() const override { return right_edge; }
    void Draw_Graphics(bool& Refresh, bool StartCam) override {
        log_.push_back(std::string("Draw_Graphics(") + (Refresh ? "true" : "false") + "," + (StartCam ? "true" : "false") + ")");
    }
    void Set_Slider_Value(int32_t value) override {
        log_.push_back("Set_Slider_Value(" + std::to_string(value) + ")");
        slider_value = value;
    }
    void Slider_play_Scroll() override { log_.push_back("Slider_play_Scroll"); }
    void Print_Place_string(const std::string& text) override { log_.push_back("Print_Place_string(" + text + ")"); }
    void Set_Focus() override { log_.push_back("Set_Focus"); }
    void SliderPlay_Focus() override { log_.push_back("SliderPlay_Focus"); }
    void Clear_Lane_Times() override { log_.push_back("Clear_Lane_Times"); }
    std::string Start_Time_Caption() const override { return " 10:05:00 "; }
    std::string Current_Event_Name() const override { return event_name; }
    void Current_Event_Name(const std::string& name) override { event_name = name; }
    void New_graphics() override { log_.push_back("New_graphics"); }
    void Lbl_delta_time_Click() override { log_.push_back("Lbl_delta_time_Click"); }
    std::string Lbl_frameno_Caption() const override { return "0001"; }
    int16_t Lane_Under_Cursor() const override { return -1; }

    // Printing: the field picture shows one colour for each field, at the size set here.
    int32_t slider_value = 0;
    QSize field_picture_size{720, 576};
    static QColor Field_Colour(int32_t field) { return QColor::fromHsv((field * 47) % 360, 255, 200); }
    int32_t Slider_Value() const override { return slider_value; }
    void Clear_Field_Picture() override { log_.push_back("Clear_Field_Picture"); }
    void P_Large_refresh() override { log_.push_back("P_Large_refresh"); }
    // Taking the picture fails with error 5 while this is set.
    bool fail_taking_picture = false;
    QImage Take_Field_Picture() override {
        log_.push_back("Take_Field_Picture");
        if (fail_taking_picture) Raise(errInvalidCall, "The picture cannot be taken");
        QImage picture(field_picture_size, QImage::Format_RGB32);
        picture.fill(Field_Colour(slider_value));
        return picture;
    }

private:
    std::vector<std::string>& log_;
};

// Lane markers without a marker.
class No_Lane_Markers final : public Heat_Lane_Markers {
public:
    int32_t Count() const override { return 0; }
    int16_t Lane_number(int64_t) const override { Raise(errSubscript); }
    void Set_time(int64_t, int32_t) override { Raise(errSubscript); }
    void Clear_Lane_Times() override {}
};

class ResultsWindowTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        initialise_with_settings_file();
        Reset_Print_Pages();
        Reset_Export_State();
        drives_seam_.emplace(&drives);
        recording_.emplace();
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recording_.reset();
        drives_seam_.reset();
        Reset_Export_State();
        Reset_Print_Pages();
        KvTest::TearDown();
    }

    cls_AVI_handler& recording() { return *recording_; }

    // Writes and opens a recording of the heat.
    std::string open_recording(const Heat_Plan& heat = {}) {
        const std::string path = Write_Heat_Recording(temp_path("heat.qd2"), heat);
        EXPECT_TRUE(recording().Open_File(path));
        return path;
    }
    // Ranks the heat as the recording holds it, without filling any window.
    static void Rank_From_File(Heat_Results& heat) {
        heat.Load_All_Heats_Array_from_File(1);
        heat.Copy_Active_Heat();
        heat.Lane_Active_Heat_Array_Sort();
    }

    platform::FakeDrives drives;
    Print_State print;
    // What the main window was asked, in order.
    std::vector<std::string> main_calls;
    Logging_Main_Window main_window{main_calls};
    No_Lane_Markers lane_marks;

private:
    std::optional<platform::ScopedSeam<platform::Drives>> drives_seam_;
    std::optional<cls_AVI_handler> recording_;
};

}  // namespace kv::test
