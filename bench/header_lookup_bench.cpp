// The 48 lane-result lookups that follow an open (16 lanes, three fields each) on headers built
// to be slow: heat records nested as deep as a header may nest them, with all its lane records
// inside the deepest. One of 1.4 MB, and ones exactly as long as a recording's header text may be
// (longer ones are refused at the open), nested and flat. Each lookup should stay far below a
// second.
#include "header/Cls_XML_header.h"
#include "recording/header_text.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A header of exactly `bytes` bytes (blanks fill what a last lane record leaves), its lane
// records inside `depth` nested heat records.
std::string Hostile_Header(size_t bytes, int depth) {
    std::string open = "<QDX_header><kelvaron>";
    std::string close = "</kelvaron></QDX_header>";
    for (int level = 0; level < depth; ++level) {
        open += "<heat_record id=\"1\">";
        close.insert(0, "</heat_record>");
    }
    std::string text = open;
    for (int lane = 0;; ++lane) {
        const std::string record = "<lane_record id=\"" + std::to_string(lane % 16) +
                                   "\"><heat_time_mill>1</heat_time_mill><click_time_mill>2</click_time_mill>"
                                   "<goal_field>3</goal_field></lane_record>";
        if (text.size() + record.size() + close.size() > bytes) break;
        text += record;
    }
    text.append(bytes - text.size() - close.size(), ' ');
    return text + close;
}

constexpr int Deepest = kv::Cls_XML_header::Max_Element_Nesting - 4;
constexpr auto At_The_Bound = static_cast<size_t>(kv::Largest_Header_Text);

void BM_Lane_Lookups(benchmark::State& state, size_t bytes, int depth) {
    kv::Cls_XML_header header;
    header.XML_string(Hostile_Header(bytes, depth));
    for (auto _ : state) {
        int64_t sum = 0;
        for (int16_t lane = 0; lane < 16; ++lane)
            sum += header.Heat_result(1, lane) + header.Heat_Click_time(1, lane) + header.Heat_Goal_Field(1, lane);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK_CAPTURE(BM_Lane_Lookups, 1.4 MB, 1400000, Deepest)->Name("lane_lookups_after_open")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lane_Lookups, bound, At_The_Bound, Deepest)
    ->Name("lane_lookups_header_at_the_bound_nested")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lane_Lookups, bound flat, At_The_Bound, 1)
    ->Name("lane_lookups_header_at_the_bound_flat")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
