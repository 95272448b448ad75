/*
 * Finds the capture station's record in a DV frame, decodes its fields and turns its clock value
 * into a frame stamp. The record stays as raw bytes, and each getter decodes its field from a
 * fixed offset when called.
 */
#include "recording/DV_extra_data.h"

#include "support/byte_helpers.h"
#include "support/little_endian.h"
#include "support/text_codec.h"
#include "support/time_helpers.h"

#include <algorithm>
#include <cstring>

namespace kv {

int32_t DV_extra_data::Timestamp_long() const { return static_cast<int32_t>(LE32(&bytes[12])); }
int32_t DV_extra_data::Capture_mill_time() const { return static_cast<int32_t>(LE32(&bytes[24])); }
int32_t DV_extra_data::Old_HeatStart() const { return static_cast<int32_t>(LE32(&bytes[28])); }
int32_t DV_extra_data::Frame_time() const { return static_cast<int32_t>(LE32(&bytes[32])); }

std::string DV_extra_data::Comment() const { return Bytes_To_String(&bytes[Comment_Offset], Comment_Size); }

void DV_extra_data::Comment(const std::string& text) {
    // Clearing the field first leaves no tail of a longer earlier comment behind a shorter one.
    std::fill_n(&bytes[Comment_Offset], Comment_Size, uint8_t{0});
    // The first 80 characters, whatever the text's length.
    const std::string latin1 = Utf8_To_Latin1(text).substr(0, Comment_Size);
    std::memcpy(&bytes[Comment_Offset], latin1.data(), latin1.size());
}

int16_t DV_extra_data::Started_count() const { return static_cast<int16_t>(LE16(&bytes[162])); }
// Just -1 counts as set; any other value, 1 included, reads as false.
bool DV_extra_data::Linear_buffer() const { return static_cast<int16_t>(LE16(&bytes[164])) == -1; }
int16_t DV_extra_data::Lap_Count() const { return static_cast<int16_t>(LE16(&bytes[166])); }
bool DV_extra_data::Marker_flag() const { return static_cast<int16_t>(LE16(&bytes[168])) == -1; }
int16_t DV_extra_data::Camera_number() const { return static_cast<int16_t>(LE16(&bytes[170])); }
int16_t DV_extra_data::Goal_compensation() const { return static_cast<int16_t>(LE16(&bytes[172])); }

// Finds the tag alone; whether all 192 bytes follow it is for Capture_Record_At to tell.
std::optional<size_t> Find_Capture_Record(std::span<const uint8_t> frame) {
    // The 4 extra bytes let a tag that begins exactly at Search_Limit still match whole.
    const size_t end = std::min(frame.size(), DV_extra_data::Search_Limit + 4);
    const auto* tag = reinterpret_cast<const uint8_t*>(DV_extra_data::Tag);
    const auto found = std::search(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(end), tag, tag + 4);
    if (found == frame.begin() + static_cast<std::ptrdiff_t>(end)) return std::nullopt;
    return static_cast<size_t>(found - frame.begin());
}

bool Capture_Record_At(std::span<const uint8_t> frame, size_t offset) {
    // The offset is compared first because the unsigned subtraction would wrap for an offset past
    // the end.
    return offset <= frame.size() && frame.size() - offset >= DV_extra_data::Size &&
           std::memcmp(frame.data() + offset, DV_extra_data::Tag, 4) == 0;
}

std::optional<int32_t> Frame_Stamp_Of(int32_t capture_mill) {
    // 1010 rounds to 1000 and gives 990; 1020 is halfway, goes to the even multiple 1040 and gives
    // 1030. Subtracting in 64 bits lets the range check see a result below the 32-bit minimum.
    const int64_t stamp = int64_t{Round_To_Multiple(capture_mill, 40)} - 10;
    if (stamp < INT32_MIN || stamp > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(stamp);
}

}  // namespace kv
