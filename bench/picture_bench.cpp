// The cost of showing one field: decode a PAL DV frame, take one field as a full-height picture
// and turn it for the rotated view, against the decode and colour conversion alone. A frame is
// due every 40 ms.
#include "platform/dv_decoder.h"
#include "generator/dv_codec.h"
#include "platform/picture_ops.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using namespace kv::platform;

// A picture's memory with a view onto it. bytes must stay declared before view: members are
// initialised in declaration order, and view is made from bytes.data(). Resizing bytes later could
// leave view pointing at released memory.
struct Buffer {
    std::vector<std::uint8_t> bytes;
    PictureView view;
    Buffer(int width, int height)
        : bytes(static_cast<std::size_t>(dib_stride(width)) * static_cast<std::size_t>(height)),
          view(dib_view(bytes.data(), width, height)) {}
};

// A frame with detail in both fields: diagonal colour ramps, different in each field.
const std::vector<std::uint8_t>& sample_frame() {
    // Encoded on the first call and kept, so later calls hand out the same bytes.
    static const std::vector<std::uint8_t> frame = [] {
        QImage picture(kDvWidth, kDvPalHeight, QImage::Format_RGB32);
        // Masking with 0xFF wraps each ramp at 256. At x = 300 an even row has green 300 & 0xFF =
        // 44 and an odd row (255 - 300) & 0xFF = 211, so neighbouring rows, which belong to
        // different fields, run in opposite directions.
        for (int y = 0; y < kDvPalHeight; ++y)
            for (int x = 0; x < kDvWidth; ++x)
                picture.setPixel(x, y, qRgb((3 * y) & 0xFF, (y % 2 == 0 ? x : 255 - x) & 0xFF, (x + y) & 0xFF));
        return kv::tools::Encode_DV_Frame(picture, kv::tools::Video_System::PAL);
    }();
    return frame;
}

// A failed decode throws, so a run cannot report the time of frames that were never decoded.
void decode_or_fail(DvDecoder& decoder, PictureView picture) {
    if (decoder.decode(sample_frame(), picture) != DvDecodeStatus::Ok) throw std::runtime_error("decode failed");
}

void BM_DecodeAndConvert(benchmark::State& state) {
    DvDecoder decoder;
    Buffer frame(kDvWidth, kDvPalHeight);
    for (auto _ : state) {
        decode_or_fail(decoder, frame.view);
        benchmark::DoNotOptimize(frame.bytes.data());
    }
}
BENCHMARK(BM_DecodeAndConvert)->Unit(benchmark::kMillisecond);

// Runs the three steps in the order a shown field needs them, each reading the buffer the one
// before filled. The buffers are allocated ahead of the loop and stay out of the time.
void BM_DecodeExtractTurn(benchmark::State& state) {
    DvDecoder decoder;
    Buffer frame(kDvWidth, kDvPalHeight);
    Buffer field(kDvWidth, kDvPalHeight);
    // Width and height change places, because a quarter turn makes rows into columns.
    Buffer turned(kDvPalHeight, kDvWidth);
    int parity = kEarlierField;
    for (auto _ : state) {
        decode_or_fail(decoder, frame.view);
        deinterlaceFrame2(frame.view, field.view, parity);
        Rotate90(field.view, turned.view);
        benchmark::DoNotOptimize(turned.bytes.data());
        // Alternates the field from pass to pass, so the average covers both.
        parity = parity == kEarlierField ? kLaterField : kEarlierField;
    }
}
BENCHMARK(BM_DecodeExtractTurn)->Unit(benchmark::kMillisecond);

// Times the extraction by itself. Nothing is decoded into the frame, which keeps the zeros its
// vector started with.
void BM_ExtractField(benchmark::State& state) {
    Buffer frame(kDvWidth, kDvPalHeight);
    Buffer field(kDvWidth, kDvPalHeight);
    for (auto _ : state) {
        deinterlaceFrame2(frame.view, field.view, kEarlierField);
        benchmark::DoNotOptimize(field.bytes.data());
    }
}
BENCHMARK(BM_ExtractField)->Unit(benchmark::kMicrosecond);

// Times the turn by itself, from a zero-filled field into a buffer with the sides swapped.
void BM_Rotate90(benchmark::State& state) {
    Buffer field(kDvWidth, kDvPalHeight);
    Buffer turned(kDvPalHeight, kDvWidth);
    for (auto _ : state) {
        Rotate90(field.view, turned.view);
        benchmark::DoNotOptimize(turned.bytes.data());
    }
}
BENCHMARK(BM_Rotate90)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
