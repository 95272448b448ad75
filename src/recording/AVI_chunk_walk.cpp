/*
 * Steps from one RIFF chunk header to the next and lets a visitor decide how to go on.
 * Parse_Chunks and Chunk_Walk_Reaches share that walk, both from offset 12 with sizes taken as
 * written: one notes where known chunks lie, the other tests where the steps land. The walk counts
 * offsets from 0 but the noted positions count from 1, so code that crosses between them adds or
 * subtracts 1.
 */
#include "recording/AVI_chunk_walk.h"

#include "recording/binary_file.h"
#include "recording/header_text.h"
#include "support/little_endian.h"
#include "support/text_codec.h"
#include "support/trace.h"

#include <exception>

namespace kv {

Chunk_Walk_End Walk_RIFF_Chunks(const Binary_File& file, int64_t start, int64_t limit, Odd_Chunk_Size odd,
                                const std::function<Chunk_Step(const RIFF_Chunk&)>& visit) {
    RIFF_Chunk chunk;
    chunk.offset = start;
    // With a limit of 100 a header at offset 98 is visited and one at 99 is not.
    while (chunk.offset + 1 < limit) {
        uint8_t header[8];
        if (file.read_at(chunk.offset, header, sizeof header) < sizeof header) return Chunk_Walk_End::Short_Header;
        chunk.code.assign(reinterpret_cast<const char*>(header), 4);
        chunk.size = LE32(header + 4);
        // A size of 7 spans 8 rounded up and 7 as written; even sizes come out the same.
        chunk.span = odd == Odd_Chunk_Size::Rounded_Up ? (chunk.size + 1) / 2 * 2 : chunk.size;
        switch (visit(chunk)) {
            case Chunk_Step::Over: chunk.offset += 8 + chunk.span; break;
            case Chunk_Step::Into_List: chunk.offset += 12; break;
            case Chunk_Step::Stop: return Chunk_Walk_End::Stopped;
        }
    }
    return Chunk_Walk_End::Limit;
}

std::optional<std::string> Read_QDXM_Text(const Binary_File& file, int64_t qdxm_pos) {
    uint8_t header[8];
    // A header cut short gives an empty text, not nullopt, which callers take to mean a text that
    // is too long.
    if (file.read_at(qdxm_pos - 1, header, 8) < 8) return std::string();
    const std::optional<std::string> text = Read_Header_Text(file, qdxm_pos - 1 + 8, LE32(header + 4));
    if (!text) return std::nullopt;
    return Latin1_To_Utf8(*text);
}

bool Chunk_Walk_Reaches(const Binary_File& file, int64_t offset) {
    // The walk Parse_Chunks makes, up to `offset`: it must land there exactly.
    int64_t next = 12;
    // The limit lets in headers strictly before `offset`, so `next` ends as the first one at or
    // past it. For offset 100, a chunk at 80 of size 12 gives 80 + 8 + 12 = 100 and passes; size
    // 13 gives 101 and fails.
    const Chunk_Walk_End end = Walk_RIFF_Chunks(file, 12, offset + 1, Odd_Chunk_Size::As_Written,
                                                [&](const RIFF_Chunk& chunk) {
                                                    next = chunk.data() + chunk.span;
                                                    return Chunk_Step::Over;
                                                });
    return end == Chunk_Walk_End::Limit && next == offset;
}

AVI_Chunk_Positions Parse_Chunks(const Binary_File& file, QDXM_Text_Reading text) {
    Trace_Line("*cls_AVI_handler, ParseChunks");
    AVI_Chunk_Positions found;
    try {
        uint8_t riff[12];
        if (file.read_at(0, riff, 12) < 12) return found;
        const auto note = [&](const RIFF_Chunk& chunk) {
            const int64_t p = chunk.offset + 1;
            const std::string& id = chunk.code;
            // Unlike the other positions, this one is of the data, past the 8-byte header.
            if (id == "JUNK" || id == "JUNQ") found.JUNK_pos = p + 8;
            if (id == "QDXM") {
                found.QDXM_Pos = p;
                if (text == QDXM_Text_Reading::Read) {
                    found.QDXM_Text = Read_QDXM_Text(file, p);
                    found.QDXM_Text_Too_Long = !found.QDXM_Text;
                }
            } else if (id == "VNHD") {
                found.VNHD_Pos = p;
            } else if (id == "idx1") {
                found.idx1_Pos = p;
            } else if (id.compare(0, 3, "VNA") == 0 && id[3] >= '1' && id[3] <= '5') {
                // "VNA3" goes to index 2.
                found.VNA_Pos[static_cast<size_t>(id[3] - '1')] = p;
            }
            return Chunk_Step::Over;
        };
        if (Walk_RIFF_Chunks(file, 12, LE32(riff + 4), Odd_Chunk_Size::As_Written, note) != Chunk_Walk_End::Limit)
            return found;
    } catch (const std::exception&) {
        return found;  // a failed read ends the walk; what was noted stays
    }
    found.completed = true;
    Trace_Line("*cls_AVI_handler, ParseChunks, end");
    return found;
}

}  // namespace kv
