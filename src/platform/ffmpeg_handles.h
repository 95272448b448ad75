/*
 * Each handle is a unique_ptr whose deleter calls the library's own free function, so the object
 * goes with its owner, also when an exception leaves the scope.
 */
#pragma once
// Owning handles of the libavcodec objects the DV decoder keeps.
extern "C" {
#include <libavcodec/avcodec.h>
}

#include <memory>

namespace kv::platform {

struct CodecContextFree {
    // The library nulls the pointer it is given; here that is only the deleter's copy.
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

using CodecContextHandle = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FrameHandle = std::unique_ptr<AVFrame, FrameFree>;
using PacketHandle = std::unique_ptr<AVPacket, PacketFree>;

}  // namespace kv::platform
