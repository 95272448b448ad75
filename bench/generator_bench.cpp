// How fast the recording generator makes what tests ask of it at run time.
#include "generator/recording_generator.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kv::tools;

// The picture is painted before the loop, so the time is that of encoding alone.
void BM_Encode_PAL_Test_Frame(benchmark::State& state) {
    DV_Encoder encoder;
    const QImage picture = Paint_Test_Frame(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(encoder.Encode(picture));
}
BENCHMARK(BM_Encode_PAL_Test_Frame)->Unit(benchmark::kMillisecond);

// Painting sits inside the timed loop and the frame number rises with each pass, so no picture
// repeats. The gap to the encode-only benchmark is roughly the cost of painting.
void BM_Paint_And_Encode_Numbered_Frame(benchmark::State& state) {
    DV_Encoder encoder;
    int64_t frame = 1;
    for (auto _ : state) benchmark::DoNotOptimize(encoder.Encode(Paint_Test_Frame(frame++, 1)));
}
BENCHMARK(BM_Paint_And_Encode_Numbered_Frame)->Unit(benchmark::kMillisecond);

// Each pass writes the whole recording again to the same path. Items are frames: 10 passes at an
// argument of 100 count as 1000, so the reported rate is frames per second.
void BM_Write_Recording(benchmark::State& state, Frame_Content content) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("bench.qd2").toStdString();
    Recording_Spec plan = Basic_Recording_Spec(state.range(0), 1);
    plan.content = content;
    for (auto _ : state) Write_QD_Recording(path, plan);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_Write_Recording, numbered, Frame_Content::Numbered)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write_Recording, same_picture, Frame_Content::Same_Picture)->Arg(100)->Unit(benchmark::kMillisecond);

// The plan is 30000 frames long but asks for only 5 written ones, so this times making a long
// recording without encoding its full length.
void BM_Write_Sparse_30000_Frames(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("sparse.qd2").toStdString();
    Recording_Spec plan = Basic_Recording_Spec(30000, 1);
    plan.content = Frame_Content::Same_Picture;
    plan.written_frames = 5;
    for (auto _ : state) Write_QD_Recording(path, plan);
}
BENCHMARK(BM_Write_Sparse_30000_Frames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
