/*
 * Reads an AVI index in one block and cuts it into 16-byte records. The count taken is the
 * smallest of what the chunk size announces, what the file holds and what the caller asks for.
 */
#include "recording/AVI_index.h"

#include "recording/binary_file.h"
#include "support/errors.h"
#include "support/little_endian.h"

#include <algorithm>

namespace kv {

// 40 bytes give 2.5 and so 2 entries; 56 bytes give 3.5 and so 4.
int64_t Idx1_Entry_Count(int64_t chunk_size) { return round_half_even(static_cast<double>(chunk_size) / 16.0); }

std::vector<AVI_Index_Record> Read_Idx1(const Binary_File& file, int64_t idx1_offset, int64_t max_records,
                                        int64_t& announced) {
    announced = 0;
    uint8_t header[8];
    if (file.read_at(idx1_offset, header, 8) < 8) return {};
    announced = Idx1_Entry_Count(LE32(header + 4));
    // The records that are really there bound the count, whatever the size field says.
    int64_t count = std::min(announced, std::max<int64_t>(0, (file.size() - idx1_offset - 8) / 16));
    if (max_records >= 0) count = std::min(count, max_records);
    const std::vector<uint8_t> bytes = file.read_bytes(idx1_offset + 8, static_cast<size_t>(count) * 16);
    // Counting from the bytes in hand keeps the 16-byte steps inside the buffer.
    std::vector<AVI_Index_Record> records(bytes.size() / 16);
    for (size_t i = 0; i < records.size(); ++i) {
        const uint8_t* r = &bytes[16 * i];
        records[i] = {std::string(reinterpret_cast<const char*>(r), 4), LE32(r + 4), LE32(r + 8), LE32(r + 12)};
    }
    return records;
}

}  // namespace kv
