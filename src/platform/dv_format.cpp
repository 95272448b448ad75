#include "platform/dv_format.h"

#include <array>

namespace kv::platform {
namespace {

constexpr std::size_t kDifBlockBytes = 80;
// Section type (top three bits of a DIF block's first byte) of the first blocks of a sequence.
constexpr std::array<std::uint8_t, 8> kSequenceStart = {0, 1, 1, 2, 2, 2, 3, 4};
// The header block's "DSF" bit: set for the 625-line, 50-field system.
constexpr std::uint8_t kDsfBit = 0x80;

}  // namespace

std::optional<DvSystem> dv_system_of_size(std::size_t bytes) {
    if (bytes == kDvPalFrameBytes) return DvSystem::Pal;
    if (bytes == kDvNtscFrameBytes) return DvSystem::Ntsc;
    return std::nullopt;
}

std::optional<DvSystem> dv_system_of_frame(std::span<const std::uint8_t> frame) {
    const auto system = dv_system_of_size(frame.size());
    if (!system) return std::nullopt;
    for (std::size_t block = 0; block < kSequenceStart.size(); ++block) {
        if ((frame[block * kDifBlockBytes] >> 5) != kSequenceStart[block]) return std::nullopt;
    }
    const bool fifty_fields = (frame[3] & kDsfBit) != 0;
    if (fifty_fields != (*system == DvSystem::Pal)) return std::nullopt;
    return system;
}

}  // namespace kv::platform
