// Playback against the bare decoder.
//
// play_frame: the photo-finish window playing the sample heat (every frame drawn whole into the
// field picture, its camera and race-time labels, the overlay rebuilt and laid over it, the
// picture repainted, the slider and one pass of events), with a clock that never sleeps, so that
// only the work is measured; against libavcodec decoding and colour conversion alone of the same
// frames from memory, in the same run. The ratio of the two is the counter "ratio": at most 1.5,
// so that playback holds 25 frames a second with most of a core to spare.
#include "finish_window/About_Box.h"
#include "finish_window/Export_Window.h"
#include "finish_window/Frm_kanot_2.h"
#include "finish_window/Marathon_Windows.h"
#include "finish_window/Results_Window.h"
#include "finish_window/lane_marks.h"
#include "bare_decoder.h"
#include "generator/recording_generator.h"
#include "heat/Heat_Results.h"
#include "heat/Heat_Results_Window.h"
#include "platform/clock.h"
#include "platform/seam.h"
#include "recording/cls_AVI_handler.h"
#include "results/print_state.h"
#include "support/globals.h"
#include "support/startup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

using namespace kv;
using Steady = std::chrono::steady_clock;
using bench::Bare_Decoder;

constexpr int64_t Frame_Bytes = 144000;

// The millisecond tick goes on; a sleep returns at once.
class Clock_Without_Sleep final : public platform::Clock {
public:
    uint32_t tick_ms() override { return platform::Clock::real().tick_ms(); }
    void sleep_ms(uint32_t) override {}
    QDateTime now() override { return platform::Clock::real().now(); }
};

// The windows around the photo-finish window, as windows that are never shown.
class Absent_Windows final : public Results_Window,
                             public Heat_Results_Window,
                             public Marathon_Windows,
                             public About_Box,
                             public Export_Window {
public:
    bool Visible() override { return false; }
    void Set_Visible(bool) override {}
    void Set_Left(int32_t) override {}
    void Set_Event_Label(const std::string&) override {}
    std::string Heat_Letter() override { return {}; }
    void Bring_To_Front() override {}
    void Clear_Results() override {}
    void Clear_Heat_Data() override {}
    void Set_orig_Start_Local_Time(int32_t) override {}
    void Display_Original_Start_Time() override {}
    void GoTo_Field(int16_t) override {}
    int16_t Shown_Row_Count() override { return 12; }
    void Show_Row(int16_t, const Result_Row&) override {}
    void Set_Heat_Label(const std::string&) override {}
    void Set_Capture_Time_Label(const std::string&) override {}
    void Display_Compensate_Mill() override {}
    bool Table_Visible() override { return false; }
    void Set_Table_Visible(bool) override {}
    void Set_Settime_Visible(bool) override {}
    void Check_Marathon_Folder() override {}
    bool Heat_File_Loaded() override { return false; }
    void Set_Timer1_Enabled(bool) override {}
    void Set_Settime_TopMost() override {}
    int16_t last_Selected_Heat() override { return 0; }
    std::string Text_start(int16_t) override { return {}; }
    void Show_Marathon_Times(const std::string&, const std::string&, const std::string&) override {}
    void Show_About_Box() override {}
};

// The sample heat, written once, with its frames' bytes for the bare decoder.
struct Sample_Recording {
    QTemporaryDir folder;
    std::string path;
    std::vector<std::vector<uint8_t>> frames;

    Sample_Recording() {
        path = folder.filePath("heat.qd2").toStdString();
        const tools::Sample_Heat heat = tools::Default_Sample_Heat();
        tools::Write_QD_Recording(path, tools::Sample_Recording_Spec(heat));
        std::ifstream file(path, std::ios::binary);
        for (int64_t i = 0; i < heat.frames; ++i) {
            std::vector<uint8_t> bytes(Frame_Bytes);
            file.seekg(tools::qd_layout::Data_Offset + i * Frame_Bytes);
            file.read(reinterpret_cast<char*>(bytes.data()), Frame_Bytes);
            frames.push_back(std::move(bytes));
        }
    }
};

void BM_Play_Frame(benchmark::State& state) {
    const Sample_Recording sample;
    Clock_Without_Sleep clock;
    const platform::ScopedSeam<platform::Clock> no_sleep(&clock);
    cls_AVI_handler recording;
    Print_State print;
    Absent_Windows absent;
    Frm_kanot_2 window(recording, print);
    Heat_Results heat(recording, Lane_Marks(), window, absent);
    window.Connect(heat, absent, absent, absent, absent);
    window.show();
    window.Model().Open_Recording(sample.path);
    if (!recording.File_open()) {
        state.SkipWithError("the recording did not open");
        return;
    }
    const auto frames = static_cast<double>(recording.num_frames());
    Bare_Decoder bare;
    double play_seconds = 0, bare_seconds = 0;
    const auto seconds = [](Steady::time_point from, Steady::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    for (auto _ : state) {
        const auto start = Steady::now();
        window.Cmd_play_Click();
        const auto played = Steady::now();
        for (const auto& bytes : sample.frames) bare.Decode(bytes);
        const auto decoded = Steady::now();
        play_seconds += seconds(start, played);
        bare_seconds += seconds(played, decoded);
        state.SetIterationTime(seconds(start, played));
    }
    if (window.Slider_Value() != 2 * recording.num_frames()) state.SkipWithError("the playback did not reach the end");
    const double played_frames = frames * static_cast<double>(state.iterations());
    state.counters["play_frame_ms"] = 1000 * play_seconds / played_frames;
    state.counters["bare_decode_ms"] = 1000 * bare_seconds / played_frames;
    // The measure: at most 1.5.
    state.counters["ratio"] = bare_seconds > 0 ? play_seconds / bare_seconds : 0;
    window.Model().Close_File();
}
BENCHMARK(BM_Play_Frame)->Name("play_frame")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The settings and the root folder of a run of its own.
    QTemporaryDir home;
    for (const char* folder : {"data", "run", "root"}) QDir(home.path()).mkpath(folder);
    ::setenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit().constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", home.filePath("run").toLocal8Bit().constData(), 1);
    ::setenv("KELVARON_ROOT", home.filePath("root").toLocal8Bit().constData(), 1);
    std::ofstream(home.filePath("data/Kelvaron.ini").toStdString());
    QApplication application(argc, argv);
    kv::Kelvaron_Initialization();
    kv::DV_Codec_Name = "CDVC";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
