/*
 * Writes camera metadata into DV frames that are already encoded, changing the bytes in place. The
 * frame is walked one DIF sequence at a time, and each gets the same packs at the same positions.
 * Optional values that are not set leave their packs as they were.
 */
#include "generator/dv_metadata.h"

#include "generator/video_system.h"

#include <stdexcept>

namespace kv::tools {

namespace {

// Tens in the high four bits, units in the low: 37 gives 0x37. Only 0 to 99 fits.
uint8_t Bcd(int value) { return static_cast<uint8_t>((value / 10) << 4 | value % 10); }

void Put_Pack(uint8_t* at, uint8_t id, uint8_t pc1, uint8_t pc2, uint8_t pc3, uint8_t pc4) {
    at[0] = id;
    at[1] = pc1;
    at[2] = pc2;
    at[3] = pc3;
    at[4] = pc4;
}

void Write_Sequence(uint8_t* sequence, const DV_Metadata& m) {
    if (m.timecode) {
        const DV_Timecode& t = *m.timecode;
        // The packs start at bytes 86 and 166 of the sequence. The masks keep the digit bits and
        // clear the bits above them.
        for (size_t block : {size_t{1}, size_t{2}})
            Put_Pack(sequence + 80 * block + 6, 0x13, Bcd(t.frames) & 0x3F, Bcd(t.seconds) & 0x7F,
                     Bcd(t.minutes) & 0x7F, Bcd(t.hours) & 0x3F);
    }
    for (size_t block : {size_t{3}, size_t{4}, size_t{5}}) {
        uint8_t* vaux = sequence + 80 * block + 3;
        if (m.shutter) {
            // Low byte first, with the top bit of the last byte set: 300 (0x012C) gives 0x2C,
            // 0x81.
            const uint16_t s = *m.shutter & 0x7FFF;
            Put_Pack(vaux + 5 * 2, 0x7F, 0xFF, 0xFF, static_cast<uint8_t>(s & 0xFF),
                     static_cast<uint8_t>(0x80 | (s >> 8)));
        }
        if (m.recorded) {
            const DV_Date_Time& d = *m.recorded;
            // Time zone byte "unknown"; the top bits of the date and time bytes are reserved (1).
            Put_Pack(vaux + 5 * 3, 0x62, 0xFF, static_cast<uint8_t>(0xC0 | Bcd(d.day)),
                     static_cast<uint8_t>(0xE0 | Bcd(d.month)), Bcd(d.year % 100));
            Put_Pack(vaux + 5 * 4, 0x63, 0xFF, static_cast<uint8_t>(0x80 | Bcd(d.seconds)),
                     static_cast<uint8_t>(0x80 | Bcd(d.minutes)), static_cast<uint8_t>(0xC0 | Bcd(d.hours)));
        }
    }
}

}  // namespace

// Frame 90061 is 3602 seconds and 11 frames, so 01:00:02:11. Hours wrap to 0 after 23.
DV_Timecode Timecode_Of_Frame(int64_t frame_count) {
    DV_Timecode t;
    t.frames = static_cast<int>(frame_count % 25);
    const int64_t seconds = frame_count / 25;
    t.seconds = static_cast<int>(seconds % 60);
    t.minutes = static_cast<int>(seconds / 60 % 60);
    t.hours = static_cast<int>(seconds / 3600 % 24);
    return t;
}

void Write_DV_Metadata(std::vector<uint8_t>& frame, const DV_Metadata& metadata) {
    if (frame.size() % DIF_Sequence_Bytes != 0 || frame.empty())
        throw std::invalid_argument("a DV frame is a whole number of DIF sequences");
    for (size_t at = 0; at < frame.size(); at += DIF_Sequence_Bytes) Write_Sequence(frame.data() + at, metadata);
}

}  // namespace kv::tools
