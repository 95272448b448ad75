#pragma once
// The fixed records of the recording object's own file formats, as the files hold them
// (little-endian numbers, offsets from 0):
//
// qd file ("qd2", "qd1"): the 20-byte file header, the XML header text from offset 20, frames
// from the data offset; frame f of stream s of S streams begins at
// data offset + ((f - 1) x S + (s - 1)) x 144000.
//
// vdv file: the header record, then frames from the record length on, laid out the same way.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

inline constexpr int32_t PAL_Frame_Bytes = 144000;
inline constexpr int32_t NTSC_Frame_Bytes = 120000;
// Streams a qd or vdv recording can hold.
inline constexpr int16_t Max_Video_Streams = 5;

struct QDX_file_header {
    static constexpr size_t Size = 20;
    std::array<char, 4> magic{};  // "QDX1", never checked
    int32_t data_offset = 0;      // offset of the first frame's first byte
    int32_t unused_8 = 0;
    int32_t xml_length = 0;       // bytes of header text
    int32_t unused_16 = 0;

    static QDX_file_header From_Bytes(const uint8_t* bytes);
    std::array<uint8_t, Size> To_Bytes() const;
};

// The vdv header record, kept as the file holds it: the recording object reads a few fields
// and can write the whole record back.
struct VDV_header {
    static constexpr size_t Size = 21974;
    std::array<uint8_t, Size> bytes{};

    std::string Magic() const;              // "VNDV", never checked
    int32_t Record_Length() const;          // offset of the first frame
    int32_t Stream_Count() const;
    int32_t Frame_Count() const;            // per stream
    int16_t Model_Flag() const;             // a swing-analysis model is attached
    int16_t Selection_Start() const;        // first field of the clip
    int16_t Selection_End() const;
    void Selection_Start(int16_t field);
    void Selection_End(int16_t field);
};

// One camera stream's flags and selection rectangle, from the header document.
struct Stream_Info {
    bool active = false;
    bool rotated = false;
    int16_t camera_position = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int16_t width = 0;   // right - left
    int16_t height = 0;  // bottom - top
};

}  // namespace kv
