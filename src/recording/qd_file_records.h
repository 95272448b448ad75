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

// The header area of a qd file that the recording writer lays out: the text from offset 20,
// followed by 100 zero bytes, must end before the marker "hdrend" at offset 99999; the frames
// begin after the marker.
inline constexpr int64_t QD_Header_Padding = 100;
inline constexpr int64_t QD_Marker_Offset = 99999;
inline constexpr char QD_Marker[] = "hdrend";
inline constexpr int64_t QD_Data_Offset = QD_Marker_Offset + 6;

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
// and can write the whole record back. The capture side's multi-camera writer also fills the
// heat's start field, the marker field and the heat block (the tag "HEID" and four heat entries
// of an ID, a start tick and a start correction), which the recording object does not read.
struct VDV_header {
    static constexpr size_t Size = 21974;
    static constexpr int16_t Heat_Entries = 4;  // heat index 0 to 3
    static constexpr size_t Heat_ID_Size = 10;
    std::array<uint8_t, Size> bytes{};

    std::string Magic() const;              // "VNDV", never checked
    void Magic(const std::string& magic);   // the first 4 characters
    int32_t Record_Length() const;          // offset of the first frame
    void Record_Length(int32_t length);
    int32_t Stream_Count() const;
    void Stream_Count(int32_t count);
    int32_t Frame_Count() const;            // per stream
    void Frame_Count(int32_t count);
    int16_t Model_Flag() const;             // a swing-analysis model is attached
    int16_t Selection_Start() const;        // first field of the clip
    int16_t Selection_End() const;
    void Selection_Start(int16_t field);
    void Selection_End(int16_t field);

    // The field on which the heat started (twice the frame number) and the field of the last
    // marker; 0 when none.
    int32_t Heat_Start_Field() const;
    void Heat_Start_Field(int32_t field);
    int16_t Marker_Field() const;
    void Marker_Field(int16_t field);
    std::string Heat_Tag() const;
    void Heat_Tag(const std::string& tag);  // the first 4 characters
    // Heat entry 0 to 3; error 9 for any other.
    uint8_t* Heat_ID_Bytes(int16_t heat);
    const uint8_t* Heat_ID_Bytes(int16_t heat) const;
    std::string Heat_ID(int16_t heat) const;  // up to its first zero byte
    int32_t Heat_Start_Tick(int16_t heat) const;
    void Heat_Start_Tick(int16_t heat, int32_t tick);
    int32_t Heat_Start_Correction(int16_t heat) const;
    void Heat_Start_Correction(int16_t heat, int32_t correction);
};

// The header record of the older vdv files (13957 bytes), as the converter to qd2 reads it:
// the capture time, goal line, event name, lane flip, ten lane positions, lane count and the
// heat's local start. The other bytes are not read.
struct Old_VDV_header {
    static constexpr size_t Size = 13957;
    static constexpr int16_t Lane_Slots = 10;  // lane positions the record holds
    std::array<uint8_t, Size> bytes{};

    int32_t Record_Length() const;   // offset of the first frame
    std::string Capture_Time() const;  // up to its first zero byte
    int32_t Goal(size_t index) const;  // x1, y1, x2, y2 for index 0 to 3
    std::string Event_Name() const;
    bool Lanes_Flipped() const;
    // Lane 1 to Lane_Slots; error 9 for any other.
    int32_t Lane_X(int16_t lane) const;
    int32_t Lane_Y(int16_t lane) const;
    int16_t Lane_Count() const;  // as written, which may be more than the record holds
    int32_t Start_Local_Mill() const;  // ms since local midnight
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
