#pragma once
// The camera's metadata packs (IEC 61834) that a DV frame can carry besides what the encoder
// writes (which is only the source and source-control packs): the time code in the subcode
// area and the recording date, recording time and shutter speed in the VAUX area. They are
// written into every DIF sequence of the frame at fixed pack positions.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kv::tools {

struct DV_Timecode {
    int hours = 0, minutes = 0, seconds = 0, frames = 0;
};
struct DV_Date_Time {
    int year = 2010, month = 1, day = 1;  // year 1940 to 2039
    int hours = 0, minutes = 0, seconds = 0;
};

struct DV_Metadata {
    std::optional<DV_Timecode> timecode;    // pack 0x13, subcode pack 0 of both subcode blocks
    std::optional<DV_Date_Time> recorded;   // packs 0x62 and 0x63, VAUX packs 3 and 4 of each block
    // Pack 0x7F with the 15-bit shutter value S (the speed is 1/(15000 / S): 300 is 1/50,
    // 15 is 1/1000), as pack 2 of each VAUX block, so its PC3 and PC4 lie at frame bytes 256
    // and 257.
    std::optional<uint16_t> shutter;
};

// Frame-relative offsets of the packs in the first DIF sequence.
namespace dv_pack_offset {
constexpr size_t Timecode = 80 + 3 + 3;  // subcode block 1, sync block 0, after its 3 ID bytes
constexpr size_t Shutter = 3 * 80 + 3 + 5 * 2;
constexpr size_t Rec_Date = 3 * 80 + 3 + 5 * 3;
constexpr size_t Rec_Time = 3 * 80 + 3 + 5 * 4;
}  // namespace dv_pack_offset

// A time code of 25 frames per second from a frame count.
DV_Timecode Timecode_Of_Frame(int64_t frame_count);

// Writes the packs that `metadata` holds into every DIF sequence of the frame.
void Write_DV_Metadata(std::vector<uint8_t>& frame, const DV_Metadata& metadata);

}  // namespace kv::tools
