#pragma once
// The records of an AVI file's idx1 index: 16 bytes each (chunk id, flags, offset, length).
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class Binary_File;

struct AVI_Index_Record {
    std::string ckid;  // four characters
    uint32_t dwFlags = 0;
    uint32_t dwChunkOffset = 0;
    uint32_t dwChunkLength = 0;
};

// The entry count an idx1 chunk of `chunk_size` bytes announces: size / 16, rounded (halves to
// even).
int64_t Idx1_Entry_Count(int64_t chunk_size);

// Reads the idx1 chunk whose header is at `idx1_offset` (from 0): its size, then up to
// `max_records` records (all when negative), never more than the file holds after the header.
// `announced` receives the count the size announces.
std::vector<AVI_Index_Record> Read_Idx1(const Binary_File& file, int64_t idx1_offset, int64_t max_records,
                                        int64_t& announced);

}  // namespace kv
