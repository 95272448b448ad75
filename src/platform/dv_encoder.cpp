/*
 * Compresses BGR pictures into single DV frames with libavcodec. The constructor fixes the system,
 * opens the codec and allocates one frame, which encode() refills on each call before taking
 * exactly one packet back. Problems are thrown as exceptions, so a constructed encoder is ready
 * for use until it is moved from. Calls share the frame, the packet and a running frame number, so
 * one encoder must not be used by two threads at once.
 */
#include "platform/dv_encoder.h"

#include "platform/dv_field_conversion.h"
#include "platform/ffmpeg_handles.h"

#include <stdexcept>
#include <string>

namespace kv::platform {
namespace {

const AVCodec* find_dv_encoder() { return avcodec_find_encoder(AV_CODEC_ID_DVVIDEO); }

}  // namespace

bool has_dv_encoder() { return find_dv_encoder() != nullptr; }

struct DvEncoder::State {
    CodecContextHandle context_handle;
    FrameHandle frame_handle{av_frame_alloc()};
    PacketHandle packet_handle{av_packet_alloc()};
    FieldConverter converter;
    std::int64_t next_pts = 0;

    explicit State(DvSystem system) {
        const AVCodec* codec = find_dv_encoder();
        if (codec == nullptr) throw std::runtime_error("libavcodec has no DV encoder");
        context_handle.reset(avcodec_alloc_context3(codec));
        if (!context_handle || !frame_handle || !packet_handle) throw std::bad_alloc();
        AVCodecContext* context = context_handle.get();
        AVFrame* frame = frame_handle.get();
        const bool pal = system == DvSystem::Pal;
        // These settings must be in place before avcodec_open2, which reads and checks them.
        context->width = kDvWidth;
        context->height = dv_frame_height(system);
        context->pix_fmt = pal ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV411P;
        // One tick lasts one frame: 40 ms for PAL, about 33.37 ms for NTSC. The frame rate is the
        // inverse, 25 or about 29.97.
        context->time_base = pal ? AVRational{1, 25} : AVRational{1001, 30000};
        context->framerate = av_inv_q(context->time_base);
        // The pixel shape makes both pictures 4:3: 720 x 16/15 = 768 to 576 lines, and 720 x 8/9 =
        // 640 to 480.
        context->sample_aspect_ratio = AVRational{pal ? 16 : 8, pal ? 15 : 9};
        // Both systems are interlaced and bottom field first; choosing the DCT per block lets
        // two fields that differ keep their own content.
        context->field_order = AV_FIELD_BB;
        context->flags |= AV_CODEC_FLAG_INTERLACED_DCT;
        // Frame threads could hold packets back, while encode() expects one straight after each
        // frame.
        context->thread_count = 1;
        if (avcodec_open2(context, codec, nullptr) < 0) throw std::runtime_error("The DV encoder cannot be opened");
        // av_frame_get_buffer works out the plane sizes from these three fields, so they are set
        // first.
        frame->format = context->pix_fmt;
        frame->width = context->width;
        frame->height = context->height;
        if (av_frame_get_buffer(frame, 0) < 0) throw std::bad_alloc();
    }
};

DvEncoder::DvEncoder(DvSystem system) : system_(system), state_(std::make_unique<State>(system)) {}

DvEncoder::~DvEncoder() = default;
DvEncoder::DvEncoder(DvEncoder&&) noexcept = default;
DvEncoder& DvEncoder::operator=(DvEncoder&&) noexcept = default;

std::vector<std::uint8_t> DvEncoder::encode(ConstPictureView picture) {
    // A move leaves state_ null while system_ keeps its value, so system() still answers but
    // encoding cannot.
    if (!state_) throw std::runtime_error("The DV encoder was moved away");
    require_usable(picture, "DV encoder input");
    if (picture.width != kDvWidth || picture.height != dv_frame_height(system_))
        throw std::invalid_argument("A DV frame picture is 720 x " + std::to_string(dv_frame_height(system_)));
    AVFrame* frame = state_->frame_handle.get();
    AVPacket* packet = state_->packet_handle.get();
    // The codec may still hold a reference to the last picture's buffer; this gives the frame a
    // buffer of its own before it is overwritten.
    if (av_frame_make_writable(frame) < 0) throw std::bad_alloc();
    if (!state_->converter.from_bgr(picture, *frame)) throw std::runtime_error("Colour conversion for DV failed");
    // Counts in time_base ticks, so PAL frame 25 stands at one second. The number is used up even
    // if encoding then fails.
    frame->pts = state_->next_pts++;
    frame->interlaced_frame = 1;
    // Marks the bottom field as first, in agreement with the context's field_order.
    frame->top_field_first = 0;
    if (avcodec_send_frame(state_->context_handle.get(), frame) < 0 ||
        avcodec_receive_packet(state_->context_handle.get(), packet) < 0)
        throw std::runtime_error("DV encoding failed");
    // The bytes are copied out before the unref below, which releases the packet's data.
    std::vector<std::uint8_t> bytes(packet->data, packet->data + packet->size);
    av_packet_unref(packet);
    // Checked after the unref, so the packet is already empty if this throws.
    if (bytes.size() != dv_frame_bytes(system_)) throw std::runtime_error("The DV encoder made a frame of odd size");
    return bytes;
}

}  // namespace kv::platform
