/*
 * Decodes one DV frame at a time into a caller's BGR picture. The public decode() checks the
 * picture, the byte count and the frame's structure before State passes the bytes to libavcodec
 * and has the result converted field by field. State keeps the codec context, packet, frame and
 * converter between calls. Failures are reported as a status, and the picture is then blanked in
 * one place at the end of decode().
 */
#include "platform/dv_decoder.h"

#include "platform/dv_field_conversion.h"
#include "platform/ffmpeg_handles.h"

#include <cstring>

namespace kv::platform {
namespace {

const AVCodec* find_dv_decoder() { return avcodec_find_decoder(AV_CODEC_ID_DVVIDEO); }

void clear_picture(PictureView picture) {
    if (!is_usable(picture)) return;
    // Only the visible pixels of each row are zeroed; padding bytes up to the stride stay as they
    // are.
    const auto row_bytes = static_cast<std::size_t>(picture.width) * kBytesPerPixel;
    for (int y = 0; y < picture.height; ++y) std::memset(picture.row(y), 0, row_bytes);
}

}  // namespace

bool has_dv_decoder() { return find_dv_decoder() != nullptr; }

std::string dv_decoder_name() {
    const AVCodec* codec = find_dv_decoder();
    return codec != nullptr ? codec->name : "";
}

std::string_view describe(DvDecodeStatus status) {
    switch (status) {
        case DvDecodeStatus::Ok: return "decoded";
        case DvDecodeStatus::NoDecoder: return "no DV decoder available";
        case DvDecodeStatus::WrongFrameSize: return "not the size of a PAL or NTSC DV frame";
        case DvDecodeStatus::NotDvData: return "not DV data";
        case DvDecodeStatus::WrongPictureSize: return "the picture is not the size of the frame";
        case DvDecodeStatus::DecodeFailed: return "the DV decoder refused the frame";
        case DvDecodeStatus::ConversionFailed: return "the colour conversion failed";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

struct DvDecoder::State {
    CodecContextHandle context;
    PacketHandle packet_handle{av_packet_alloc()};
    FrameHandle frame_handle{av_frame_alloc()};
    FieldConverter converter;

    // A failure here does not throw: the context stays empty, ready() is false, and decode() later
    // reports NoDecoder.
    State() {
        const AVCodec* codec = find_dv_decoder();
        if (codec == nullptr || !packet_handle || !frame_handle) return;
        context.reset(avcodec_alloc_context3(codec));
        if (!context) return;
        // Decoding stays on the calling thread: the display decodes one frame at a time.
        context->thread_count = 1;
        if (avcodec_open2(context.get(), codec, nullptr) < 0) context.reset();
    }

    bool ready() const { return context != nullptr; }

    DvDecodeStatus decode(std::span<const std::uint8_t> bytes, PictureView destination) {
        AVPacket* packet = packet_handle.get();
        AVFrame* frame = frame_handle.get();
        // The packet borrows the caller's bytes; libavcodec copies them into padded memory of
        // its own before decoding.
        av_packet_unref(packet);
        packet->data = const_cast<std::uint8_t*>(bytes.data());
        // The narrowing cannot overflow, as the caller has already limited the size to that of a
        // PAL or NTSC frame.
        packet->size = static_cast<int>(bytes.size());
        // One packet is expected to give one frame at once; a decoder asking for more input counts
        // as a failure.
        const bool decoded = avcodec_send_packet(context.get(), packet) >= 0 &&
                             avcodec_receive_frame(context.get(), frame) >= 0;
        // The borrowed pointer is dropped on both outcomes, because the caller's bytes may be gone
        // by the next call.
        packet->data = nullptr;
        packet->size = 0;
        if (!decoded) {
            // Nothing of a refused frame may come out with the next one.
            avcodec_flush_buffers(context.get());
            return DvDecodeStatus::DecodeFailed;
        }
        DvDecodeStatus status = DvDecodeStatus::Ok;
        // The decoder takes the size from the data, so it is compared again before anything is
        // written to the picture.
        if (frame->width != destination.width || frame->height != destination.height)
            status = DvDecodeStatus::DecodeFailed;
        else if (!converter.to_bgr(*frame, destination))
            status = DvDecodeStatus::ConversionFailed;
        av_frame_unref(frame);
        return status;
    }
};

DvDecoder::DvDecoder() : state_(std::make_unique<State>()) {}
// The destructor and the moves are defined here, where State is complete, as unique_ptr needs that
// to delete it.
DvDecoder::~DvDecoder() = default;
DvDecoder::DvDecoder(DvDecoder&&) noexcept = default;
DvDecoder& DvDecoder::operator=(DvDecoder&&) noexcept = default;

DvDecodeStatus DvDecoder::decode(std::span<const std::uint8_t> frame, PictureView destination) {
    // Returns before the clearing step, since an unusable picture has no rows to write to.
    if (!is_usable(destination)) return DvDecodeStatus::WrongPictureSize;
    DvDecodeStatus status = DvDecodeStatus::Ok;
    // The byte count comes first because it sets the height to expect: 144000 bytes with a 720 x
    // 480 picture give WrongPictureSize.
    const auto sized = dv_system_of_size(frame.size());
    if (!sized) {
        status = DvDecodeStatus::WrongFrameSize;
    } else if (destination.width != kDvWidth || destination.height != dv_frame_height(*sized)) {
        status = DvDecodeStatus::WrongPictureSize;
    } else if (!dv_system_of_frame(frame)) {
        status = DvDecodeStatus::NotDvData;
    } else if (!state_ || !state_->ready()) {
        status = DvDecodeStatus::NoDecoder;
    } else {
        status = state_->decode(frame, destination);
    }
    // This also wipes a half-written picture, as the conversion may fail after the first field.
    if (status != DvDecodeStatus::Ok) clear_picture(destination);
    return status;
}

}  // namespace kv::platform
