#pragma once
// The measure the display benchmarks compare with: libavcodec's DV decoder on one thread and one
// colour conversion of the whole frame to 24-bit BGR, what any program showing DV pays at the
// least.
#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwsContext;

namespace kv::bench {

class Bare_Decoder {
public:
    Bare_Decoder();
    ~Bare_Decoder();
    Bare_Decoder(const Bare_Decoder&) = delete;
    Bare_Decoder& operator=(const Bare_Decoder&) = delete;
    // Decodes one DV frame and converts it; throws when it does not decode.
    void Decode(const std::vector<uint8_t>& bytes);

private:
    AVCodecContext* context_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    std::vector<uint8_t> picture_;
};

}  // namespace kv::bench
