/*
 * Decodes DV frames with libavcodec and converts each whole picture to packed BGR with libswscale.
 * The constructor sets up the decoder, packet, frame and output picture once, and successive
 * Decode calls reuse them, so a timed call covers decoding and conversion, not setup.
 */
#include "bare_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <stdexcept>

namespace kv::bench {

Bare_Decoder::Bare_Decoder() {
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_DVVIDEO);
    context_ = avcodec_alloc_context3(codec);
    // Set before avcodec_open2, which sets up the codec's threading from it.
    context_->thread_count = 1;
    if (codec == nullptr || avcodec_open2(context_, codec, nullptr) < 0) throw std::runtime_error("no DV decoder");
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    picture_.resize(720 * 3 * 576);
}

Bare_Decoder::~Bare_Decoder() {
    sws_freeContext(scaler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&context_);
}

void Bare_Decoder::Decode(const std::vector<uint8_t>& bytes) {
    // The packet only borrows the caller's bytes and has no buffer reference, so freeing it leaves
    // the vector alone.
    packet_->data = const_cast<uint8_t*>(bytes.data());
    packet_->size = static_cast<int>(bytes.size());
    if (avcodec_send_packet(context_, packet_) < 0 || avcodec_receive_frame(context_, frame_) < 0)
        throw std::runtime_error("decode failed");
    // Returns the same scaler while size and pixel format stay the same, so repeated frames pay
    // for its setup once.
    scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format),
                                   frame_->width, frame_->height, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr,
                                   nullptr);
    uint8_t* out[4] = {picture_.data(), nullptr, nullptr, nullptr};
    const int stride[4] = {720 * 3, 0, 0, 0};
    sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, out, stride);
    av_frame_unref(frame_);
}

}  // namespace kv::bench
