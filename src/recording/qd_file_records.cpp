/*
 * Decodes and encodes the fixed little-endian header records field by field. The qd header is
 * unpacked into members and packed again, while the two vdv records stay raw byte arrays in which
 * each accessor works at a fixed offset. Setting one vdv field therefore leaves the bytes of the
 * others as they were. Repeated entries go through an offset function that checks the index first.
 * Field values themselves are passed on unchecked.
 */
#include "recording/qd_file_records.h"

#include "support/byte_helpers.h"
#include "support/errors.h"
#include "support/little_endian.h"

#include <algorithm>

namespace kv {
namespace {

namespace vdv_field {
constexpr size_t Record_Length = 4;
constexpr size_t Stream_Count = 28;
constexpr size_t Frame_Count = 32;
// An odd offset, so the record is packed: a struct with ordinary alignment could not be laid over
// these bytes.
constexpr size_t Model_Flag = 79;
constexpr size_t Selection_Start = 3615;
constexpr size_t Selection_End = 3617;
// In a part of the record that the workstation never reads.
constexpr size_t Heat_Start_Field = 3632;
// The fields from here on touch: the marker's 2 bytes end at 3638, the tag's 4 at 3642, and four
// entries of 20 bytes at 3722. Widening one would overwrite the next.
constexpr size_t Marker_Field = 3636;
constexpr size_t Heat_Tag = 3638;  // directly behind the marker field
constexpr size_t Heat_Entries = 3642;
constexpr size_t Heat_Entry = 20;  // ID, 2 bytes of padding, start tick, start correction
// Counted from the start of the entry, not of the record: 10 ID bytes and 2 of padding come before
// it.
constexpr size_t Heat_Start_Tick = 12;
constexpr size_t Heat_Start_Correction = 16;
}  // namespace vdv_field

// The range is tested while the index is still signed, because a negative one would turn into a
// huge size_t. Heat 2 begins at 3642 + 20 x 2 = 3682.
size_t Heat_Entry_Offset(int16_t heat) {
    if (heat < 0 || heat >= VDV_header::Heat_Entries) Raise(errSubscript);
    return vdv_field::Heat_Entries + vdv_field::Heat_Entry * static_cast<size_t>(heat);
}

// Zeroing the whole field first keeps the tail of a longer old text from surviving behind a
// shorter new one. Text that fills the field gets no closing zero, and anything longer is cut.
void Put_Text(uint8_t* at, const std::string& text, size_t size) {
    std::fill_n(at, size, uint8_t{0});
    std::copy_n(text.begin(), std::min(text.size(), size), at);
}

namespace old_vdv_field {
constexpr size_t Record_Length = 4;
constexpr size_t Capture_Time = 8;
constexpr size_t Capture_Time_Length = 20;
// Four 32-bit numbers, which end at 56 where the event name begins.
constexpr size_t Goal_Line = 40;
constexpr size_t Event_Name = 56;
constexpr size_t Event_Name_Length = 100;
constexpr size_t Lanes_Flipped = 166;
constexpr size_t Lanes = 168;
// The stride between lanes; only the first 8 bytes of an entry are read here, X and then Y.
constexpr size_t Lane_Entry = 22;
constexpr size_t Lane_Count = 3975;
constexpr size_t Start_Local_Mill = 4345;
}  // namespace old_vdv_field

// Lanes count from 1, unlike heats: lane 1 lies at 168 and lane 10 at 168 + 22 x 9 = 366.
size_t Old_Lane_Offset(int16_t lane) {
    if (lane < 1 || lane > Old_VDV_header::Lane_Slots) Raise(errSubscript);
    return old_vdv_field::Lanes + old_vdv_field::Lane_Entry * static_cast<size_t>(lane - 1);
}

}  // namespace

// The caller must supply at least 20 readable bytes, as no length is passed. Negative offsets or
// lengths come through unchanged.
QDX_file_header QDX_file_header::From_Bytes(const uint8_t* bytes) {
    QDX_file_header header;
    std::copy(bytes, bytes + 4, header.magic.begin());
    header.data_offset = static_cast<int32_t>(LE32(bytes + 4));
    header.unused_8 = static_cast<int32_t>(LE32(bytes + 8));
    header.xml_length = static_cast<int32_t>(LE32(bytes + 12));
    header.unused_16 = static_cast<int32_t>(LE32(bytes + 16));
    return header;
}

// Offsets must mirror those in From_Bytes; the unused numbers are written too, so a header read
// and written again keeps them.
std::array<uint8_t, QDX_file_header::Size> QDX_file_header::To_Bytes() const {
    std::array<uint8_t, Size> bytes{};
    std::copy(magic.begin(), magic.end(), bytes.begin());
    Put_LE32(&bytes[4], static_cast<uint32_t>(data_offset));
    Put_LE32(&bytes[8], static_cast<uint32_t>(unused_8));
    Put_LE32(&bytes[12], static_cast<uint32_t>(xml_length));
    Put_LE32(&bytes[16], static_cast<uint32_t>(unused_16));
    return bytes;
}

std::string VDV_header::Magic() const { return std::string(bytes.begin(), bytes.begin() + 4); }
int32_t VDV_header::Record_Length() const { return static_cast<int32_t>(LE32(&bytes[vdv_field::Record_Length])); }
int32_t VDV_header::Stream_Count() const { return static_cast<int32_t>(LE32(&bytes[vdv_field::Stream_Count])); }
int32_t VDV_header::Frame_Count() const { return static_cast<int32_t>(LE32(&bytes[vdv_field::Frame_Count])); }
int16_t VDV_header::Model_Flag() const { return static_cast<int16_t>(LE16(&bytes[vdv_field::Model_Flag])); }
int16_t VDV_header::Selection_Start() const { return static_cast<int16_t>(LE16(&bytes[vdv_field::Selection_Start])); }
int16_t VDV_header::Selection_End() const { return static_cast<int16_t>(LE16(&bytes[vdv_field::Selection_End])); }
void VDV_header::Selection_Start(int16_t field) {
    Put_LE16(&bytes[vdv_field::Selection_Start], static_cast<uint16_t>(field));
}
void VDV_header::Selection_End(int16_t field) { Put_LE16(&bytes[vdv_field::Selection_End], static_cast<uint16_t>(field)); }
void VDV_header::Magic(const std::string& magic) { Put_Text(&bytes[0], magic, 4); }
void VDV_header::Record_Length(int32_t length) {
    Put_LE32(&bytes[vdv_field::Record_Length], static_cast<uint32_t>(length));
}
void VDV_header::Stream_Count(int32_t count) { Put_LE32(&bytes[vdv_field::Stream_Count], static_cast<uint32_t>(count)); }
void VDV_header::Frame_Count(int32_t count) { Put_LE32(&bytes[vdv_field::Frame_Count], static_cast<uint32_t>(count)); }

int32_t VDV_header::Heat_Start_Field() const {
    return static_cast<int32_t>(LE32(&bytes[vdv_field::Heat_Start_Field]));
}
void VDV_header::Heat_Start_Field(int32_t field) {
    Put_LE32(&bytes[vdv_field::Heat_Start_Field], static_cast<uint32_t>(field));
}
int16_t VDV_header::Marker_Field() const { return static_cast<int16_t>(LE16(&bytes[vdv_field::Marker_Field])); }
void VDV_header::Marker_Field(int16_t field) { Put_LE16(&bytes[vdv_field::Marker_Field], static_cast<uint16_t>(field)); }
// Returns four characters even when the tag was never set: they are then zero characters, not an
// empty string.
std::string VDV_header::Heat_Tag() const {
    return std::string(bytes.begin() + vdv_field::Heat_Tag, bytes.begin() + vdv_field::Heat_Tag + 4);
}
void VDV_header::Heat_Tag(const std::string& tag) { Put_Text(&bytes[vdv_field::Heat_Tag], tag, 4); }
// Points into the record itself, so it is valid only as long as the header. Writing more than 12
// bytes would run into the start tick.
uint8_t* VDV_header::Heat_ID_Bytes(int16_t heat) { return &bytes[Heat_Entry_Offset(heat)]; }
const uint8_t* VDV_header::Heat_ID_Bytes(int16_t heat) const { return &bytes[Heat_Entry_Offset(heat)]; }
std::string VDV_header::Heat_ID(int16_t heat) const {
    return Bytes_To_String(&bytes[Heat_Entry_Offset(heat)], Heat_ID_Size);
}
int32_t VDV_header::Heat_Start_Tick(int16_t heat) const {
    return static_cast<int32_t>(LE32(&bytes[Heat_Entry_Offset(heat) + vdv_field::Heat_Start_Tick]));
}
void VDV_header::Heat_Start_Tick(int16_t heat, int32_t tick) {
    Put_LE32(&bytes[Heat_Entry_Offset(heat) + vdv_field::Heat_Start_Tick], static_cast<uint32_t>(tick));
}
int32_t VDV_header::Heat_Start_Correction(int16_t heat) const {
    return static_cast<int32_t>(LE32(&bytes[Heat_Entry_Offset(heat) + vdv_field::Heat_Start_Correction]));
}
void VDV_header::Heat_Start_Correction(int16_t heat, int32_t correction) {
    Put_LE32(&bytes[Heat_Entry_Offset(heat) + vdv_field::Heat_Start_Correction], static_cast<uint32_t>(correction));
}

int32_t Old_VDV_header::Record_Length() const {
    return static_cast<int32_t>(LE32(&bytes[old_vdv_field::Record_Length]));
}
std::string Old_VDV_header::Capture_Time() const {
    return Bytes_To_String(&bytes[old_vdv_field::Capture_Time], old_vdv_field::Capture_Time_Length);
}
// The index is unsigned, so one comparison covers both ends.
int32_t Old_VDV_header::Goal(size_t index) const {
    if (index > 3) Raise(errSubscript);
    return static_cast<int32_t>(LE32(&bytes[old_vdv_field::Goal_Line + 4 * index]));
}
std::string Old_VDV_header::Event_Name() const {
    return Bytes_To_String(&bytes[old_vdv_field::Event_Name], old_vdv_field::Event_Name_Length);
}
bool Old_VDV_header::Lanes_Flipped() const { return LE16(&bytes[old_vdv_field::Lanes_Flipped]) != 0; }
int32_t Old_VDV_header::Lane_X(int16_t lane) const { return static_cast<int32_t>(LE32(&bytes[Old_Lane_Offset(lane)])); }
int32_t Old_VDV_header::Lane_Y(int16_t lane) const {
    return static_cast<int32_t>(LE32(&bytes[Old_Lane_Offset(lane) + 4]));
}
// A loop up to this count must also stop at Lane_Slots, since Lane_X and Lane_Y raise an error for
// lane 11.
int16_t Old_VDV_header::Lane_Count() const { return static_cast<int16_t>(LE16(&bytes[old_vdv_field::Lane_Count])); }
int32_t Old_VDV_header::Start_Local_Mill() const {
    return static_cast<int32_t>(LE32(&bytes[old_vdv_field::Start_Local_Mill]));
}

}  // namespace kv
