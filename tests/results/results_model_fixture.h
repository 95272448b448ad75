#pragma once
// The results window's logic on its own: the model connected to the real heat, which reaches
// the window through View_Heat_Window, and to the logging main window; its controls are the
// logged view of results_window_fixture.h.
#include "results/Frm_results_Model.h"

#include "results_window_fixture.h"
#include "support/trace.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::test {

// The results window as the heat sees it. The real window loads itself and hands these to its
// logic and its controls; here the logic is the test's model and the controls its logged view.
class View_Heat_Window final : public Heat_Results_Window {
public:
    explicit View_Heat_Window(Recording_Results_View& view) : view_(view) {}
    Frm_results_Model* model = nullptr;

    int16_t Shown_Row_Count() override { return view_.Row_Count(); }
    void Show_Row(int16_t row, const Result_Row& texts) override { view_.Set_Row(row, texts); }
    void Set_Heat_Label(const std::string& text) override { view_.Set_Text("Lbl_heat", text); }
    void Set_Capture_Time_Label(const std::string& text) override { view_.Set_Text("Lbl_capture_time", text); }
    void Clear_Results() override { model->Clear_Results(); }
    void Display_Compensate_Mill() override { model->Display_Compensate_Mill(); }

private:
    Recording_Results_View& view_;
};

// The window's logic connected to the heat and the logging main window.
class FrmResultsModelTest : public ResultsWindowTest {
protected:
    void SetUp() override {
        ResultsWindowTest::SetUp();
        heat_.emplace(recording(), lane_marks, main_window, heat_window);
        model_.emplace(window, recording(), print, *heat_, main_window);
        heat_window.model = &*model_;
    }
    void TearDown() override {
        if (model().Loaded()) model().Unload();
        model_.reset();
        heat_.reset();
        ResultsWindowTest::TearDown();
    }

    Frm_results_Model& model() { return *model_; }
    Heat_Results& heat() { return *heat_; }

    struct Place {
        int16_t place;
        int32_t time;
        int16_t goal_field;
    };
    // The heat's places as the test gives them; the others without a result.
    void set_places(const std::vector<Place>& places) {
        heat().Lane_all_Heats_Array_Initalize();
        for (const Place& place : places) {
            heat().Place_Results(place.place).Result_Time = place.time;
            heat().Place_Results(place.place).Goal_Field = place.goal_field;
        }
    }
    // Trace lines reach the test's viewer from here on.
    void watch_trace() {
        trace.set_viewer_present(true);
        Reset_Trace_State();
    }

    Recording_Results_View window;
    View_Heat_Window heat_window{window};

private:
    std::optional<Heat_Results> heat_;
    std::optional<Frm_results_Model> model_;
};

}  // namespace kv::test
