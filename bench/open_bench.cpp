// Opening a recording should not cost more for a long one: a sparse 30000-frame qd2 (past 4 GB)
// against a 250-frame one, each opened, its last frame read, and closed.
#include "generator/recording_generator.h"
#include "recording/cls_AVI_handler.h"
#include "support/globals.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace kv;

void BM_Open_Large(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("heat.qd2").toStdString();
    tools::Recording_Spec plan = tools::Basic_Recording_Spec(state.range(0), 1);
    plan.content = tools::Frame_Content::Same_Picture;
    plan.written_frames = 5;
    tools::Write_QD_Recording(path, plan);

    cls_AVI_handler recording;
    for (auto _ : state) {
        if (!recording.Open_File(path)) state.SkipWithError("the recording did not open");
        benchmark::DoNotOptimize(recording.Read_Frame(recording.num_frames(), 1));
        recording.Close_File();
    }
}
BENCHMARK(BM_Open_Large)->Name("open_large")->Arg(250)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
