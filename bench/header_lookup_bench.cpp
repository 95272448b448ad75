// The 48 lane-result lookups that follow an open (16 lanes, three fields each) on a header of
// 1.4 MB built to be slow: heat records nested as deep as a header may nest them, with all its
// lane records inside the deepest. Each lookup should stay far below a second.
#include "header/Cls_XML_header.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string Hostile_Header() {
    const int depth = kv::Cls_XML_header::Max_Element_Nesting - 4;
    std::string text = "<QDX_header><kelvaron>";
    for (int level = 0; level < depth; ++level) text += "<heat_record id=\"1\">";
    for (int lane = 0; text.size() < 1400000; ++lane)
        text += "<lane_record id=\"" + std::to_string(lane % 16) +
                "\"><heat_time_mill>1</heat_time_mill><click_time_mill>2</click_time_mill><goal_field>3</goal_field>"
                "</lane_record>";
    for (int level = 0; level < depth; ++level) text += "</heat_record>";
    return text + "</kelvaron></QDX_header>";
}

void BM_Lane_Lookups(benchmark::State& state) {
    kv::Cls_XML_header header;
    header.XML_string(Hostile_Header());
    for (auto _ : state) {
        int64_t sum = 0;
        for (int16_t lane = 0; lane < 16; ++lane)
            sum += header.Heat_result(1, lane) + header.Heat_Click_time(1, lane) + header.Heat_Goal_Field(1, lane);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Lane_Lookups)->Name("lane_lookups_after_open")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
