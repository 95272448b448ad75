#pragma once
// The DV codec of the field display: libavcodec's DV decoder turns one compressed PAL or NTSC
// frame into a 24-bit bottom-up BGR picture of the frame's size. One decoder per recording
// stream; it keeps its codec context and colour converter from frame to frame.
#include "platform/dv_format.h"
#include "platform/picture_view.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kv::platform {

// Whether libavcodec has a DV video decoder at all, and its name ("dvvideo"; empty when none).
bool has_dv_decoder();
std::string dv_decoder_name();

enum class DvDecodeStatus {
    Ok,
    NoDecoder,         // libavcodec has no DV decoder, or it could not be opened
    WrongFrameSize,    // neither a PAL (144000) nor an NTSC (120000) byte count
    NotDvData,         // the bytes do not have the structure of a DV frame
    WrongPictureSize,  // the destination is not the frame's size (720 x 576 or 720 x 480)
    DecodeFailed,      // the decoder refused the frame
    ConversionFailed,  // the colour conversion refused the decoded frame
};
std::string_view describe(DvDecodeStatus status);

class DvDecoder {
public:
    DvDecoder();
    ~DvDecoder();
    DvDecoder(DvDecoder&&) noexcept;
    DvDecoder& operator=(DvDecoder&&) noexcept;
    DvDecoder(const DvDecoder&) = delete;
    DvDecoder& operator=(const DvDecoder&) = delete;

    // Decodes `frame` into `destination`. Each field is converted to colour on its own, so
    // the colour of one field never reaches the other. On any failure a usable destination is
    // cleared to black, so that the picture of an earlier frame can never pass for this one;
    // the caller must not note the frame as decoded.
    [[nodiscard]] DvDecodeStatus decode(std::span<const std::uint8_t> frame, PictureView destination);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kv::platform
