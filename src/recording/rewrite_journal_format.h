#pragma once
// The journal of a failure-atomic rewrite as it is stored beside the file, all numbers 64-bit
// little-endian:
//
//   "KVJ3", device, inode, the file's length before and after the rewrite, the header area's
//   begin and end, the checksums of the header area before and after the rewrite, the checksum
//   of the bytes that follow the header area, the range count, for each range its offset and
//   length, the old bytes of all ranges one after the other, then their new bytes, and a
//   checksum over everything before it.
//
// Whether a journal belongs to a file is told by the file's content alone (rewrite_journal.h):
// a device number changes when a disk is mounted again and an inode when the recording is
// copied, so device and inode are kept only to be told in a trace. Journals of the previous
// forms ("KVJ1", "KVJ2"), which tie themselves to a file by where it lies or not at all, are
// recognised so that they can be set aside, never applied.
#include "recording/header_area.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct Journaled_Range {
    int64_t offset = 0;
    std::string old_bytes;
    std::string new_bytes;  // as long as old_bytes
    int64_t end() const { return offset + static_cast<int64_t>(old_bytes.size()); }
};

struct Rewrite_Journal {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size_before = 0;
    int64_t size_after = 0;
    Byte_Range area;  // the checked header area (Checked_Header_Area)
    uint64_t area_before_checksum = 0;
    uint64_t area_after_checksum = 0;
    uint64_t following_bytes_checksum = 0;
    std::vector<Journaled_Range> ranges;
};

// The bytes after the header area whose checksum the journal keeps: up to this many.
inline constexpr size_t Following_Bytes_Checked = 65536;
// Journals are never larger than this many old bytes in all, nor hold more ranges than this.
inline constexpr int64_t Largest_Journaled_Bytes = int64_t{64} << 20;
inline constexpr uint64_t Most_Journaled_Ranges = 64;
// No whole journal file is longer.
uint64_t Longest_Journal_File();

// FNV-1a, 64 bits, continued from `hash`: a journal cut short or damaged does not pass for a
// whole one, and a header area that differs does not pass for the one the journal knew.
inline constexpr uint64_t Checksum_Start = 0xcbf29ce484222325ULL;
uint64_t Journal_Checksum(std::string_view bytes, uint64_t hash = Checksum_Start);

std::string Encode_Rewrite_Journal(const Rewrite_Journal& journal);

enum class Journal_Form {
    Damaged,   // not a whole journal of any form
    Current,
    Previous,  // a whole journal of a previous form, which cannot be judged by the file's content
};

struct Decoded_Journal {
    Journal_Form form = Journal_Form::Damaged;
    Rewrite_Journal journal;  // for the current form only
};

Decoded_Journal Decode_Rewrite_Journal(std::string_view bytes);

}  // namespace kv
