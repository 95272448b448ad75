#pragma once
// Walking the chunks of a RIFF (AVI) file, and the recording object's walk over the top-level
// chunks: where the chunks of the capture station lie ("QDXM" with the recording's XML header,
// "VNA1" to "VNA5", "VNHD") and the idx1 index.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kv {

class Binary_File;

// How a walk steps over a chunk of odd size. RIFF pads such a chunk's data with one byte: the
// AVI structure reader (clsAVIInfo) rounds the size up and so steps over the pad; the recording
// object's walk (Parse_Chunks) takes the size as written and then reads the next header one byte
// early, as the capture station's own reader does.
enum class Odd_Chunk_Size { Rounded_Up, As_Written };

// One chunk header that a walk met. Offsets count from the file's first byte (0).
struct RIFF_Chunk {
    int64_t offset = 0;  // of the chunk header
    std::string code;    // its four characters (Latin-1 bytes as read)
    int64_t size = 0;    // the data size as written
    int64_t span = 0;    // the data size the walk steps over: `size`, or `size` rounded up to even
    int64_t data() const { return offset + 8; }
};

// What the walk does after a chunk: steps over its data, goes on with the first chunk inside a
// list (the chunk's offset + 12, after its list type), or ends.
enum class Chunk_Step { Over, Into_List, Stop };

// Why a walk ended: the next header is at or beyond the limit, the file holds no whole header
// there, or the visitor stopped it.
enum class Chunk_Walk_End { Limit, Short_Header, Stopped };

// Visits the chunk headers from offset `start` while the next header's 1-based position
// (offset + 1) is below `limit`. Read failures and what the visitor throws pass to the caller;
// every step moves on by at least 8 bytes, so a walk always ends.
Chunk_Walk_End Walk_RIFF_Chunks(const Binary_File& file, int64_t start, int64_t limit, Odd_Chunk_Size odd,
                                const std::function<Chunk_Step(const RIFF_Chunk&)>& visit);

// ---- The recording object's walk ----
// Positions are 1-based (the first byte of the file is position 1), as the recording object's
// binary file access counts them.

struct AVI_Chunk_Positions {
    int64_t QDXM_Pos = 0;
    std::array<int64_t, 5> VNA_Pos{};  // "VNA1" to "VNA5"
    int64_t VNHD_Pos = 0;
    int64_t idx1_Pos = 0;
    // Position of the data of the last "JUNK" or "JUNQ" chunk.
    int64_t JUNK_pos = 0;
    // The text of the last QDXM chunk met (UTF-8), to be loaded into the header document;
    // nothing, and QDXM_Text_Too_Long set, when that text is longer than any recording's header.
    std::optional<std::string> QDXM_Text;
    bool QDXM_Text_Too_Long = false;
    // False when the walk stopped early: a chunk header beyond the end of the file or a failed
    // read. What was noted before stays.
    bool completed = false;
};

// Whether the walk takes the text of the "QDXM" chunk (as an open does) or only notes where the
// chunks lie (as the header rewrite does, which has no use for the text).
enum class QDXM_Text_Reading { Read, Skip };

// Walks the top-level chunks from position 13 while the position is below the RIFF header's size
// field, taking each chunk's size as written (Odd_Chunk_Size::As_Written). Never reports; a
// failure just ends the walk.
AVI_Chunk_Positions Parse_Chunks(const Binary_File& file, QDXM_Text_Reading text = QDXM_Text_Reading::Read);

// The text of the QDXM chunk whose header is at `qdxm_pos`: its data up to the first zero byte,
// Latin-1 on disk; never more than the file holds. Nothing when the text is longer than any
// recording's header (Largest_Header_Text, recording/header_text.h).
std::optional<std::string> Read_QDXM_Text(const Binary_File& file, int64_t qdxm_pos);

// Whether the walk of Parse_Chunks reaches the chunk header at `offset` (from 0; the end of the
// file, where a chunk is appended): false when a chunk on the way claims more bytes than lie
// before it, or when the file holds no whole chunk header on the way.
bool Chunk_Walk_Reaches(const Binary_File& file, int64_t offset);

}  // namespace kv
