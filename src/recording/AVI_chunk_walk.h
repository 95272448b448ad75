#pragma once
// The recording object's walk over the top-level chunks of an AVI file: where the chunks of the
// capture station lie ("QDXM" with the recording's XML header, "VNA1" to "VNA5", "VNHD") and
// the idx1 index. Positions are 1-based (the first byte of the file is position 1), as the
// recording object's binary file access counts them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kv {

class Binary_File;

struct AVI_Chunk_Positions {
    int64_t QDXM_Pos = 0;
    std::array<int64_t, 5> VNA_Pos{};  // "VNA1" to "VNA5"
    int64_t VNHD_Pos = 0;
    int64_t idx1_Pos = 0;
    // Position of the data of the last "JUNK" or "JUNQ" chunk.
    int64_t JUNK_pos = 0;
    // The text of the last QDXM chunk met (UTF-8), to be loaded into the header document.
    std::optional<std::string> QDXM_Text;
    // False when the walk stopped early: a chunk header beyond the end of the file or a failed
    // read. What was noted before stays.
    bool completed = false;
};

// Walks the chunks from position 13 while the position is below the RIFF header's size field.
// A chunk's size is taken as written: an odd size is not rounded up to even, so the walk then
// reads the next header one byte early (as the capture station's own reader does). Never
// reports; a failure just ends the walk.
AVI_Chunk_Positions Parse_Chunks(const Binary_File& file);

// The text of the QDXM chunk whose header is at `qdxm_pos`: its data up to the first zero byte,
// Latin-1 on disk; never more than the file holds.
std::string Read_QDXM_Text(const Binary_File& file, int64_t qdxm_pos);

}  // namespace kv
