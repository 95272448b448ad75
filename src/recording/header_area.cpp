/*
 * Works out which bytes of a recording are its header, by a method chosen from the file name's
 * suffix: a stored data offset, a chunk found by walking the file, or a record length. These ends
 * come from numbers in the file itself, so Recording_Header_Area cuts the range to the file's size
 * before handing it out. Checked_Header_Area can then shorten it further.
 */
#include "recording/header_area.h"

#include "recording/AVI_chunk_walk.h"
#include "recording/binary_file.h"
#include "recording/qd_file_records.h"
#include "recording/recording_kind.h"
#include "support/little_endian.h"
#include "support/text_helpers.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

int64_t QD_Header_End(const Binary_File& file) {
    std::array<uint8_t, QDX_file_header::Size> bytes{};
    file.read_filled(0, bytes.data(), bytes.size());
    return QDX_file_header::From_Bytes(bytes.data()).data_offset;
}

Byte_Range AVI_Header_Chunk(const Binary_File& file) {
    const int64_t position = Parse_Chunks(file, QDXM_Text_Reading::Skip).QDXM_Pos;
    uint8_t chunk_header[8] = {};
    // QDXM_Pos counts from 1, and 0 or less is taken as no chunk. At 2049 the eight header bytes
    // are read from offset 2048 and the data begins at 2056; a length field of 100 ends it at
    // 2156.
    if (position <= 0 || file.read_at(position - 1, chunk_header, sizeof chunk_header) < sizeof chunk_header) return {};
    const int64_t data = position - 1 + 8;
    return {data, data + LE32(chunk_header + 4)};
}

int64_t VDV_Header_End(const Binary_File& file) {
    VDV_header header;
    file.read_filled(0, header.bytes.data(), header.bytes.size());
    return std::min<int64_t>(static_cast<int64_t>(VDV_header::Size), header.Record_Length());
}

Byte_Range Unclipped_Area(const Binary_File& file) {
    switch (Kind_Of_Suffix(File_Suffix(file.path()))) {
        case Recording_Kind::QD: return {0, QD_Header_End(file)};
        case Recording_Kind::AVI: return AVI_Header_Chunk(file);
        case Recording_Kind::VDV: return {0, VDV_Header_End(file)};
        case Recording_Kind::Raw_DV:
        case Recording_Kind::None: break;
    }
    return {};
}

}  // namespace

Byte_Range Recording_Header_Area(const Binary_File& file) {
    const Byte_Range area = Unclipped_Area(file);
    const int64_t end = std::min(area.end, file.size());
    // A begin at or past the clipped end gives an empty range, not a reversed one.
    return end > area.begin ? Byte_Range{area.begin, end} : Byte_Range{area.begin, area.begin};
}

Byte_Range Checked_Header_Area(const Byte_Range& header_area) {
    return {header_area.begin, std::min(header_area.end, header_area.begin + Largest_Checked_Header_Area)};
}

}  // namespace kv
