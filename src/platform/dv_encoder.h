#pragma once
// libavcodec's DV encoder behind a small class: a 24-bit bottom-up BGR picture of a frame's
// size becomes one compressed DV frame. The program itself only reads DV; the recording
// generator, the tests and the benchmarks make their frames with this.
#include "platform/dv_format.h"
#include "platform/picture_view.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv::platform {

bool has_dv_encoder();

class DvEncoder {
public:
    // PAL frames are 4:2:0, NTSC frames 4:1:1, both interlaced. Throws std::runtime_error when
    // libavcodec has no DV encoder or cannot open it.
    explicit DvEncoder(DvSystem system = DvSystem::Pal);
    ~DvEncoder();
    DvEncoder(DvEncoder&&) noexcept;
    DvEncoder& operator=(DvEncoder&&) noexcept;
    DvEncoder(const DvEncoder&) = delete;
    DvEncoder& operator=(const DvEncoder&) = delete;

    DvSystem system() const { return system_; }

    // One frame of dv_frame_bytes(system()) bytes. The picture is 720 wide and the system's
    // height; each field is converted to colour on its own, as the decoder does. Throws
    // std::invalid_argument for a picture of another size, std::runtime_error when encoding fails.
    std::vector<std::uint8_t> encode(ConstPictureView picture);

private:
    struct State;
    DvSystem system_;
    std::unique_ptr<State> state_;
};

}  // namespace kv::platform
