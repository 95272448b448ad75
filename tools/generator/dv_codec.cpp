/*
 * Turns pictures into DV frames and DV frames back into pictures through libavcodec. Each encoder
 * or decoder object owns a context whose codec, frame and packet are reused from call to call, so
 * calls on one object must not overlap. Encoding copies the three planes of a picture into the
 * codec's frame, sends it and takes back one packet; decoding sends a padded copy of the bytes,
 * takes back one frame and copies its planes out. A negative libavcodec result ends the call with
 * a std::runtime_error.
 */
#include "generator/dv_codec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kv::tools {

namespace {

[[noreturn]] void Fail(const std::string& what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    throw std::runtime_error(what + ": " + text);
}

// The pointer arrives by value, so av_frame_free sets only this copy to null; the unique_ptr drops
// its own.
struct Frame_Deleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct Packet_Deleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct Codec_Deleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};

// Packed rows to strided rows: libavcodec may align rows, so stride can exceed width. With width
// 720 and stride 768, row 2 is read at byte 1440 and written at 1536. `from` must hold width x
// height bytes.
void Copy_Plane(const std::vector<uint8_t>& from, int width, int height, uint8_t* to, int stride) {
    for (int row = 0; row < height; ++row)
        std::memcpy(to + static_cast<size_t>(row) * stride, from.data() + static_cast<size_t>(row) * width,
                    width);
}

// The reverse: the bytes between width and stride are left out, so a 720 x 576 plane becomes
// exactly 414720 bytes.
void Copy_Plane(const uint8_t* from, int stride, int width, int height, std::vector<uint8_t>& to) {
    to.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        std::memcpy(to.data() + static_cast<size_t>(row) * width, from + static_cast<size_t>(row) * stride,
                    width);
}

}  // namespace

// Defined here so that the header needs no libavcodec types. The destructor must therefore stay in
// this file, where the unique_ptr can see the complete type.
struct DV_Encoder::Context {
    std::unique_ptr<AVCodecContext, Codec_Deleter> codec;
    std::unique_ptr<AVFrame, Frame_Deleter> frame;
    std::unique_ptr<AVPacket, Packet_Deleter> packet;
    // Counts pictures in units of the time base, so 25 PAL pictures advance it by one second.
    int64_t next_pts = 0;
};

DV_Encoder::DV_Encoder(Video_System system) : system_(system), context_(std::make_unique<Context>()) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_DVVIDEO);
    if (!codec) throw std::runtime_error("libavcodec has no DV encoder");
    context_->codec.reset(avcodec_alloc_context3(codec));
    AVCodecContext* c = context_->codec.get();
    c->width = DV_Width;
    c->height = Picture_Height(system);
    // The DV encoder picks its frame layout from size, pixel format and time base together, so the
    // three must agree, and all must be set before avcodec_open2.
    c->pix_fmt = system == Video_System::PAL ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV411P;
    c->time_base = system == Video_System::PAL ? AVRational{1, 25} : AVRational{1001, 30000};
    c->field_order = AV_FIELD_BB;  // DV is bottom field first in both systems
    // Let the encoder code blocks field by field where the two fields differ, so that each
    // field keeps its own content through the compression.
    c->flags |= AV_CODEC_FLAG_INTERLACED_DCT;
    // One thread: more hardly speed the encoder up, and tests run side by side.
    c->thread_count = 1;
    if (int rc = avcodec_open2(c, codec, nullptr); rc < 0) Fail("cannot open the DV encoder", rc);
    context_->frame.reset(av_frame_alloc());
    context_->packet.reset(av_packet_alloc());
    AVFrame* f = context_->frame.get();
    // av_frame_get_buffer works out the plane sizes from these three fields, so they come first.
    f->format = c->pix_fmt;
    f->width = c->width;
    f->height = c->height;
    if (int rc = av_frame_get_buffer(f, 0); rc < 0) Fail("cannot allocate a DV picture", rc);
}

DV_Encoder::~DV_Encoder() = default;

std::vector<uint8_t> DV_Encoder::Encode(const QImage& picture) { return Encode(Picture_To_Yuv(picture, system_)); }

std::vector<uint8_t> DV_Encoder::Encode(const Yuv_Picture& picture) {
    // Checked before any copy, because the frame's buffers were allocated for the encoder's own
    // size.
    if (picture.system != system_ || picture.width != DV_Width || picture.height != Picture_Height(system_))
        throw std::invalid_argument("the picture does not match the encoder's video system");
    AVFrame* f = context_->frame.get();
    // The codec may still hold a reference to the last picture's buffer. This call then gives the
    // frame a new one, so data and linesize may be read only after it.
    if (int rc = av_frame_make_writable(f); rc < 0) Fail("cannot write the DV picture", rc);
    Copy_Plane(picture.y, picture.width, picture.height, f->data[0], f->linesize[0]);
    Copy_Plane(picture.cb, picture.chroma_width, picture.chroma_height, f->data[1], f->linesize[1]);
    Copy_Plane(picture.cr, picture.chroma_width, picture.chroma_height, f->data[2], f->linesize[2]);
    f->interlaced_frame = 1;
    f->top_field_first = 0;
    f->pts = context_->next_pts++;
    AVCodecContext* c = context_->codec.get();
    if (int rc = avcodec_send_frame(c, f); rc < 0) Fail("the DV encoder refused a picture", rc);
    AVPacket* p = context_->packet.get();
    // DV codes each picture by itself, so the packet is due at once; a request for more input
    // counts as a failure here.
    if (int rc = avcodec_receive_packet(c, p); rc < 0) Fail("the DV encoder gave no frame", rc);
    // Copied out first, because the unref releases the packet's data and empties the packet for
    // the next call.
    std::vector<uint8_t> bytes(p->data, p->data + p->size);
    av_packet_unref(p);
    if (bytes.size() != Frame_Bytes(system_))
        throw std::runtime_error("the DV encoder made a frame of " + std::to_string(bytes.size()) + " bytes");
    return bytes;
}

struct DV_Decoder::Context {
    std::unique_ptr<AVCodecContext, Codec_Deleter> codec;
    std::unique_ptr<AVFrame, Frame_Deleter> frame;
    std::unique_ptr<AVPacket, Packet_Deleter> packet;
    std::vector<uint8_t> padded;
};

DV_Decoder::DV_Decoder() : context_(std::make_unique<Context>()) {
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_DVVIDEO);
    if (!codec) throw std::runtime_error("libavcodec has no DV decoder");
    context_->codec.reset(avcodec_alloc_context3(codec));
    context_->codec->thread_count = 1;  // frame threads would hold the picture back
    if (int rc = avcodec_open2(context_->codec.get(), codec, nullptr); rc < 0) Fail("cannot open the DV decoder", rc);
    context_->frame.reset(av_frame_alloc());
    context_->packet.reset(av_packet_alloc());
}

DV_Decoder::~DV_Decoder() = default;

Yuv_Picture DV_Decoder::Decode(const uint8_t* bytes, size_t size) {
    // The decoder may read a little past the end of its input.
    context_->padded.assign(bytes, bytes + size);
    // The zero tail is not counted in the packet's size, which stays the true frame size.
    context_->padded.resize(size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    AVPacket* p = context_->packet.get();
    p->data = context_->padded.data();
    p->size = static_cast<int>(size);
    AVCodecContext* c = context_->codec.get();
    int rc = avcodec_send_packet(c, p);
    // The packet only borrowed the memory of `padded`, which the next call may reallocate. It is
    // cleared before the result is checked, so that no stale pointer stays behind on failure
    // either.
    p->data = nullptr;
    p->size = 0;
    if (rc < 0) Fail("the DV decoder refused the frame", rc);
    AVFrame* f = context_->frame.get();
    if (rc = avcodec_receive_frame(c, f); rc < 0) Fail("the DV decoder gave no picture", rc);

    Yuv_Picture out;
    // Format and size must both match: 576 lines in 4:1:1, for example, are refused. The blank
    // picture supplies the plane sizes for the copies below.
    if (f->format == AV_PIX_FMT_YUV420P && f->width == DV_Width && f->height == PAL_Height) {
        out = Yuv_Picture::Blank(Video_System::PAL);
    } else if (f->format == AV_PIX_FMT_YUV411P && f->width == DV_Width && f->height == NTSC_Height) {
        out = Yuv_Picture::Blank(Video_System::NTSC);
    } else {
        av_frame_unref(f);
        throw std::runtime_error("the DV decoder gave a picture of an unexpected kind");
    }
    Copy_Plane(f->data[0], f->linesize[0], out.width, out.height, out.y);
    Copy_Plane(f->data[1], f->linesize[1], out.chroma_width, out.chroma_height, out.cb);
    Copy_Plane(f->data[2], f->linesize[2], out.chroma_width, out.chroma_height, out.cr);
    av_frame_unref(f);
    return out;
}

std::vector<uint8_t> Encode_DV_Frame(const QImage& picture, Video_System system) {
    DV_Encoder encoder(system);
    return encoder.Encode(picture);
}

Yuv_Picture Decode_DV_Frame(const uint8_t* bytes, size_t size) {
    DV_Decoder decoder;
    return decoder.Decode(bytes, size);
}

}  // namespace kv::tools
