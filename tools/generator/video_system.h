#pragma once
// The two DV video systems that recordings carry, with their picture and frame sizes.
#include <cstddef>

namespace kv::tools {

enum class Video_System { PAL, NTSC };

constexpr int DV_Width = 720;
constexpr int PAL_Height = 576;
constexpr int NTSC_Height = 480;
constexpr size_t PAL_Frame_Bytes = 144000;
constexpr size_t NTSC_Frame_Bytes = 120000;
// Bytes of one DIF sequence; a PAL frame has 12 of them, an NTSC frame 10.
constexpr size_t DIF_Sequence_Bytes = 12000;

constexpr int Picture_Height(Video_System system) {
    return system == Video_System::PAL ? PAL_Height : NTSC_Height;
}
constexpr size_t Frame_Bytes(Video_System system) {
    return system == Video_System::PAL ? PAL_Frame_Bytes : NTSC_Frame_Bytes;
}

}  // namespace kv::tools
