#pragma once
// What the heat works with, as test doubles: the photo-finish window and the results window as
// logs of what the heat asked of them, and the lane markers as a list the test reads and sets.
#include "heat/Heat_Lane_Markers.h"
#include "heat/Heat_Main_Window.h"
#include "heat/Heat_Results.h"
#include "heat/Heat_Results_Window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::test {

// The photo-finish window: the redraws and the other calls in order; the field number it shows
// and the lane under the last press are the test's to set.
class Logging_Main_Window final : public Heat_Main_Window {
public:
    std::vector<std::string> calls;
    std::string frameno = "0001";
    int16_t lane_under_cursor = -1;

    int redraws() const {
        int count = 0;
        for (const std::string& call : calls) count += call == "New_graphics" ? 1 : 0;
        return count;
    }

    void New_graphics() override { calls.push_back("New_graphics"); }
    void Slider_play_Scroll() override { calls.push_back("Slider_play_Scroll"); }
    void SliderPlay_Focus() override { calls.push_back("SliderPlay_Focus"); }
    void Lbl_delta_time_Click() override { calls.push_back("Lbl_delta_time_Click"); }
    std::string Lbl_frameno_Caption() const override { return frameno; }
    int16_t Lane_Under_Cursor() const override { return lane_under_cursor; }
};

// The results window: twelve rows and the two labels as the heat wrote them, and its members'
// calls in order (the correction shown with the value the heat holds at that moment).
class Logging_Results_Window final : public Heat_Results_Window {
public:
    std::vector<std::string> calls;
    std::vector<Result_Row> rows = std::vector<Result_Row>(12, Result_Row{"old", "old", "old", "old"});
    std::string heat_label = "old", capture_label = "old";
    const Heat_Results* heat = nullptr;

    int16_t Shown_Row_Count() override { return static_cast<int16_t>(rows.size()); }
    void Show_Row(int16_t row, const Result_Row& texts) override { rows.at(static_cast<size_t>(row)) = texts; }
    void Set_Heat_Label(const std::string& text) override { heat_label = text; }
    void Set_Capture_Time_Label(const std::string& text) override { capture_label = text; }
    void Clear_Results() override {
        calls.push_back("Clear_Results");
        rows.assign(rows.size(), Result_Row{});
    }
    void Display_Compensate_Mill() override {
        calls.push_back("Display_Compensate_Mill " + std::to_string(heat ? heat->Compensate_Mill : 0));
    }
};

// The lane markers: lane number and time each, positions from 1.
class Marker_List final : public Heat_Lane_Markers {
public:
    struct Marker {
        int16_t lane;
        int32_t time;
    };
    std::vector<Marker> markers;
    std::vector<std::string>* log = nullptr;  // where Clear_Lane_Times is noted

    int32_t Count() const override { return static_cast<int32_t>(markers.size()); }
    int16_t Lane_number(int64_t position) const override { return at(position).lane; }
    void Set_time(int64_t position, int32_t ms) override { at(position).time = ms; }
    void Clear_Lane_Times() override {
        if (log) log->push_back("Clear_Lane_Times");
        for (Marker& marker : markers) marker.time = 0;
    }

private:
    Marker& at(int64_t position) { return markers.at(static_cast<size_t>(position - 1)); }
    const Marker& at(int64_t position) const { return markers.at(static_cast<size_t>(position - 1)); }
};

}  // namespace kv::test
