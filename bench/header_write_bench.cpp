// Rewriting a recording's header should cost the header only, not the recording: the header of
// a sparse 30000-frame qd2 (about 4.3 GB) against that of a 250-frame one, each rewritten in
// its open file. The counter large_to_small is the ratio of the two times (about 1 when the
// file's length plays no part); the reported time is the large recording's.
#include "generator/recording_generator.h"
#include "recording/cls_AVI_handler.h"
#include "support/globals.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

namespace {

using namespace kv;
using Clock = std::chrono::steady_clock;

std::string Sparse_Recording(const QTemporaryDir& folder, const char* name, int64_t frames) {
    const std::string path = folder.filePath(name).toStdString();
    tools::Recording_Spec plan = tools::Basic_Recording_Spec(frames, 1);
    plan.content = tools::Frame_Content::Same_Picture;
    plan.written_frames = 5;
    tools::Write_QD_Recording(path, plan);
    return path;
}

double Seconds_Of_Write(cls_AVI_handler& recording, benchmark::State& state) {
    const auto start = Clock::now();
    if (!recording.Write_XML_header()) state.SkipWithError("the header was not written");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Header_Write(benchmark::State& state) {
    QTemporaryDir folder;
    cls_AVI_handler large, small;
    if (!large.Open_File(Sparse_Recording(folder, "long.qd2", 30000)) ||
        !small.Open_File(Sparse_Recording(folder, "short.qd2", 250))) {
        state.SkipWithError("the recordings did not open");
        return;
    }
    double large_total = 0, small_total = 0;
    for (auto _ : state) {
        const double large_seconds = Seconds_Of_Write(large, state);
        small_total += Seconds_Of_Write(small, state);
        large_total += large_seconds;
        state.SetIterationTime(large_seconds);
    }
    state.counters["large_to_small"] = small_total > 0 ? large_total / small_total : 0;
    state.counters["file_GB"] = static_cast<double>(large.Opened_File_Size()) / 1e9;
}
BENCHMARK(BM_Header_Write)->Name("header_write")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
