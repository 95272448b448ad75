#pragma once
// A heat being timed through the window's logic: a generated recording of a heat whose header
// places six locked lane markers (lanes 1 to 6), the window as a log whose field drawing draws
// the slider's field through the recording object and shows its labels, and the results
// window's rows kept by its double.
#include "finish_window/Finish_Window_Model.h"
#include "finish_window/finish_globals.h"
#include "recording/cls_AVI_handler.h"

#include "finish_window_test_fixture.h"
#include "marked_heat_recordings.h"

#include <QImage>
#include <sys/stat.h>
#include <vector>

namespace kv::test {

// The race time of field n of a heat recording from the generator: the first field of frame 1
// lies 9.99 s after the start (the header's PC start 990000, the first stamp 1000000, less the
// field's 10 ms lead), every field 20 ms after the one before.
inline int32_t Race_Time_Of_Field(int32_t field) { return 9990 + (field - 1) * 20; }

// The centre of lane n's marker in the heat header (lanes 1 to 6).
inline float Marker_X(int /*lane*/) { return 100; }
inline float Marker_Y(int lane) { return static_cast<float>(60 + 80 * lane); }

class TimingTest : public FinishWindowModelTest {
protected:
    void SetUp() override {
        FinishWindowModelTest::SetUp();
        initialise_with_settings_file();
        window.on_scroll = [this] {
            recording().Draw_field_3(window.slider_value, picture, false, 1, false);
            model().Show_Field_Labels();
        };
    }

    // Writes and opens a heat recording of `frames` frames.
    std::string open(const tools::Header_Spec& header = Heat_Header(), int64_t frames = 30,
                     const std::string& name = "heat.qd2") {
        const std::string path = temp_path(name);
        Write_Heat(path, frames, header);
        model().Open_Recording(path);
        EXPECT_TRUE(recording().File_open());
        return path;
    }
    // The slider to the field, which is drawn with its labels.
    void show(int32_t field) {
        window.Set_Slider_Value(field);
        window.Slider_play_Scroll();
    }
    Heat_Results& results() { return heat(); }
    // The results window's rows, as the heat filled them.
    const std::vector<Result_Row>& rows() const { return results_window.rows; }
    // What was asked of the window besides setting labels.
    std::vector<std::string> actions() const {
        std::vector<std::string> asked;
        for (const std::string& call : window.calls)
            if (call.rfind("Set_Label(", 0) != 0) asked.push_back(call);
        return asked;
    }
    std::vector<int> first_places(int count) {
        std::vector<int> lanes;
        for (int place = 1; place <= count; ++place) lanes.push_back(results().Place_Results(place).Lane);
        return lanes;
    }

    // Heat 1's sixteen lanes as the file holds them, read by a recording object of its own.
    struct File_Lane {
        int32_t time, click, goal;
        bool operator==(const File_Lane&) const = default;
    };
    static std::vector<File_Lane> file_lanes(const std::string& path) {
        cls_AVI_handler reader;
        EXPECT_TRUE(reader.Open_File(path));
        std::vector<File_Lane> lanes;
        for (int16_t lane = 0; lane < 16; ++lane)
            lanes.push_back({reader.Heat_result(1, lane), reader.Heat_Clicktime(1, lane), reader.Heat_Goalfield(1, lane)});
        return lanes;
    }

    static void make_read_only(const std::string& path) { ::chmod(path.c_str(), 0444); }

    QImage picture{720, 576, QImage::Format_ARGB32_Premultiplied};
};

}  // namespace kv::test
