#pragma once
// DV frames encoded and decoded with libavcodec's dvvideo codec: PAL (720 x 576, 4:2:0,
// 144000 bytes, bottom field first) and NTSC (720 x 480, 4:1:1, 120000 bytes).
#include "generator/video_system.h"
#include "generator/yuv_picture.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv::tools {

// One encoder context, kept open so that encoding many frames costs only the encoding.
class DV_Encoder {
public:
    explicit DV_Encoder(Video_System system = Video_System::PAL);
    ~DV_Encoder();
    DV_Encoder(const DV_Encoder&) = delete;
    DV_Encoder& operator=(const DV_Encoder&) = delete;

    Video_System system() const { return system_; }
    // One frame of exactly Frame_Bytes(system) bytes. The picture must have the system's size.
    // Throws std::invalid_argument for a wrong size, std::runtime_error when encoding fails.
    std::vector<uint8_t> Encode(const QImage& picture);
    std::vector<uint8_t> Encode(const Yuv_Picture& picture);

private:
    struct Context;
    Video_System system_;
    std::unique_ptr<Context> context_;
};

// One decoder context for checking what frames decode to.
class DV_Decoder {
public:
    DV_Decoder();
    ~DV_Decoder();
    DV_Decoder(const DV_Decoder&) = delete;
    DV_Decoder& operator=(const DV_Decoder&) = delete;

    // The decoded picture; throws std::runtime_error when the bytes do not decode. A frame of
    // zero bytes decodes (as an NTSC picture, whatever its length).
    Yuv_Picture Decode(const uint8_t* bytes, size_t size);
    Yuv_Picture Decode(const std::vector<uint8_t>& frame) { return Decode(frame.data(), frame.size()); }

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// Convenience forms with a context of their own.
std::vector<uint8_t> Encode_DV_Frame(const QImage& picture, Video_System system = Video_System::PAL);
Yuv_Picture Decode_DV_Frame(const uint8_t* bytes, size_t size);

}  // namespace kv::tools
