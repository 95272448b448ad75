// The main of the benchmarks that open recordings: a window-system-free application object
// (pictures and fonts need one) and the DV decoder the codec check would find.
#include "support/globals.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    // The benchmarks do not read the driver list.
    kv::DV_Codec_Name = "CDVC";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
