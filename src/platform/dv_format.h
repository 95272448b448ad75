#pragma once
// The two DV systems the workstation reads, and a light check that a block of bytes is a DV
// frame at all (DV carries no checksum, so a decoder happily turns any bytes into a picture).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kv::platform {

enum class DvSystem { Pal, Ntsc };

constexpr int kDvWidth = 720;
constexpr int kDvPalHeight = 576;
constexpr int kDvNtscHeight = 480;
constexpr std::size_t kDvPalFrameBytes = 144000;
constexpr std::size_t kDvNtscFrameBytes = 120000;

constexpr int dv_frame_height(DvSystem system) { return system == DvSystem::Pal ? kDvPalHeight : kDvNtscHeight; }
constexpr std::size_t dv_frame_bytes(DvSystem system) {
    return system == DvSystem::Pal ? kDvPalFrameBytes : kDvNtscFrameBytes;
}

// The system whose frames have that many bytes; none for any other count.
std::optional<DvSystem> dv_system_of_size(std::size_t bytes);

// The system of a compressed frame when it looks like one: a PAL or NTSC byte count, the
// 50-field flag of its header block agreeing with that count, and the section types of the
// first DIF blocks in their fixed order (header, subcode, subcode, aux, aux, aux, audio,
// video). Only the first DIF sequence is looked at: the capture station writes its own record
// over the start of the second one.
std::optional<DvSystem> dv_system_of_frame(std::span<const std::uint8_t> frame);

}  // namespace kv::platform
