// The field display against the bare decoder, and the memory it keeps while stepping.
//
// field_step: drawing the next field of a new frame of both streams of a two-stream recording
// (read, decode, field extraction, turn and paint into the window's picture), against
// libavcodec decoding and colour conversion alone of the same frames from memory. The ratio
// of the two, measured in the same run, is the counter "ratio".
//
// memory_flat: stepping field by field through a long recording (frames spread sparsely over
// it, every one of them decodable) must not make the program grow: the counters give the
// growth of the resident set across the whole step sequence, in kB and in pictures of one
// frame, for a recording ten times as long as the other.
#include "bare_decoder.h"
#include "generator/recording_generator.h"
#include "recording/cls_AVI_handler.h"
#include "support/globals.h"
#include "platform/dv_decoder.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

using namespace kv;
using Clock = std::chrono::steady_clock;
using bench::Bare_Decoder;

constexpr int64_t Step_Frames = 250;
constexpr int Streams = 2;
constexpr int64_t Frame_Bytes = 144000;

// The sample heat's scene, seen by two cameras (the second one mirrored), 250 frames.
struct Two_Stream_Heat {
    QTemporaryDir folder;
    std::string path;
    std::vector<std::vector<uint8_t>> frames;  // frame f of stream s at (f - 1) * 2 + (s - 1)

    Two_Stream_Heat() {
        path = folder.filePath("two_cameras.qd2").toStdString();
        tools::Sample_Heat heat = tools::Default_Sample_Heat();
        heat.frames = Step_Frames;
        tools::Recording_Spec plan = tools::Sample_Recording_Spec(heat);
        tools::Header_Spec header = tools::Sample_Header(heat);
        header.num_streams = Streams;
        header.streams.resize(Streams);
        for (auto& stream : header.streams) stream.active = true;
        plan.xml = tools::Build_Header_XML(header);
        plan.streams = Streams;
        auto camera = plan.painter;
        plan.painter = [camera](int64_t frame, int stream) {
            const QImage picture = camera(frame, 1);
            return stream == 1 ? picture : picture.mirrored(true, false);
        };
        tools::Write_QD_Recording(path, plan);

        std::ifstream file(path, std::ios::binary);
        for (int64_t i = 0; i < Step_Frames * Streams; ++i) {
            std::vector<uint8_t> bytes(Frame_Bytes);
            file.seekg(tools::qd_layout::Data_Offset + i * Frame_Bytes);
            file.read(reinterpret_cast<char*>(bytes.data()), Frame_Bytes);
            frames.push_back(std::move(bytes));
        }
    }
};

const Two_Stream_Heat& Heat() {
    static const Two_Stream_Heat heat;
    return heat;
}

void BM_Field_Step(benchmark::State& state) {
    const Two_Stream_Heat& heat = Heat();
    cls_AVI_handler recording;
    if (!recording.Open_File(heat.path)) {
        state.SkipWithError("the recording did not open");
        return;
    }
    // The window's picture: two turned fields side by side.
    QImage box(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), QImage::Format_RGB32);
    Bare_Decoder bare;
    // The display's own decoder alone (libavcodec, each field converted on its own), for
    // comparison.
    platform::DvDecoder decoder;
    std::vector<uint8_t> decoded_bits(static_cast<size_t>(platform::dib_stride(720)) * 576);
    const platform::PictureView decoded = platform::dib_view(decoded_bits.data(), 720, 576);
    double step_seconds = 0, bare_seconds = 0, decoder_seconds = 0;
    int64_t frame = 0;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    for (auto _ : state) {
        frame = frame % Step_Frames + 1;
        const auto start = Clock::now();
        for (int16_t stream = 1; stream <= Streams; ++stream)
            if (recording.Draw_field_3(static_cast<int32_t>(2 * frame - 1), box, false, stream, true) !=
                cls_AVI_handler::Draw_Result::Drawn)
                state.SkipWithError("a field was not drawn");
        const auto stepped = Clock::now();
        for (int stream = 1; stream <= Streams; ++stream)
            bare.Decode(heat.frames[static_cast<size_t>((frame - 1) * Streams + (stream - 1))]);
        const auto bare_done = Clock::now();
        for (int stream = 1; stream <= Streams; ++stream)
            if (decoder.decode(heat.frames[static_cast<size_t>((frame - 1) * Streams + (stream - 1))], decoded) !=
                platform::DvDecodeStatus::Ok)
                state.SkipWithError("a frame did not decode");
        const auto decoder_done = Clock::now();
        step_seconds += seconds(start, stepped);
        bare_seconds += seconds(stepped, bare_done);
        decoder_seconds += seconds(bare_done, decoder_done);
        state.SetIterationTime(seconds(start, stepped));
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["field_step_ms"] = 1000 * step_seconds / steps;
    state.counters["bare_decode_ms"] = 1000 * bare_seconds / steps;
    state.counters["dv_decoder_ms"] = 1000 * decoder_seconds / steps;
    // The measure: at most 1.5.
    state.counters["ratio"] = bare_seconds > 0 ? step_seconds / bare_seconds : 0;
}
BENCHMARK(BM_Field_Step)
    ->Name("field_step")
    ->Args({1152, 720})  // the turned fields at their own size
    ->Args({960, 600})   // stretched into a smaller window
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The resident set now, in kB.
int64_t Resident_kB() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) / 1024;
}

// A recording of `length` frames of which only `written` frames, spread evenly, are in the
// file; the others read as zeros and take no disk space.
struct Sparse_Heat {
    QTemporaryDir folder;
    std::string path;
    std::vector<int64_t> written;

    Sparse_Heat(int64_t length, int64_t count) {
        path = folder.filePath("long.qd2").toStdString();
        tools::Header_Spec header;
        header.num_frames = length;
        header.heats[0].start_pc_mill = 1000000;
        tools::QD_File_Writer writer(path, tools::Build_Header_XML(header), 1);
        const std::vector<uint8_t> picture = tools::Encode_DV_Frame(tools::Paint_Test_Frame(1, 1));
        tools::Capture_Clock clock;
        clock.heat_start_pc = 1000000;
        for (int64_t i = 0; i < count; ++i) {
            const int64_t frame = 1 + i * (length / count);
            std::vector<uint8_t> bytes = picture;
            tools::Place_Capture_Record(bytes, clock.Record(frame));
            writer.Write_Frame(frame, 1, bytes.data());
            written.push_back(frame);
        }
        writer.Extend_To_Frames(length);
        writer.Close();
    }
};

void BM_Memory_Flat(benchmark::State& state) {
    constexpr int64_t Stepped_Frames = 300;
    constexpr int64_t Warm_Up_Frames = 10;
    const Sparse_Heat heat(state.range(0), Stepped_Frames);
    cls_AVI_handler recording;
    if (!recording.Open_File(heat.path)) {
        state.SkipWithError("the recording did not open");
        return;
    }
    QImage box(576, 720, QImage::Format_RGB32);
    auto step = [&](int64_t frame) {
        const auto field = static_cast<int32_t>(2 * frame - 1);
        for (int32_t f : {field, field + 1}) {
            if (recording.Draw_field_3(f, box, false, 1, true) != cls_AVI_handler::Draw_Result::Drawn)
                state.SkipWithError("a field was not drawn");
            benchmark::DoNotOptimize(recording.Multi_TimeStamp(1));
        }
    };
    // The pictures are made on the first steps; from then on nothing should grow.
    for (int64_t i = 0; i < Warm_Up_Frames; ++i) step(heat.written[static_cast<size_t>(i)]);
    const int64_t before = Resident_kB();
    int64_t fields = 0;
    for (auto _ : state) {
        for (const int64_t frame : heat.written) step(frame);
        fields += 2 * static_cast<int64_t>(heat.written.size());
    }
    const int64_t growth_kB = std::max<int64_t>(0, Resident_kB() - before);
    state.counters["recording_frames"] = static_cast<double>(state.range(0));
    state.counters["fields_stepped"] = static_cast<double>(fields);
    state.counters["rss_growth_kB"] = static_cast<double>(growth_kB);
    // One decoded 720 x 576 picture of 24 bits.
    state.counters["rss_growth_in_frame_pictures"] = static_cast<double>(growth_kB) * 1024.0 / (720.0 * 576 * 3);
}
BENCHMARK(BM_Memory_Flat)
    ->Name("memory_flat")
    ->Arg(3000)
    ->Arg(30000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
