/*
 * Checks the walk over the chunks of a RIFF file, first by itself and then through Parse_Chunks,
 * which notes where certain chunks lie and reads the header text. Each test builds its bytes in
 * memory, writes them to a temporary file and walks that. A visitor is shown each chunk the walk
 * meets and answers whether to step over it, enter it as a list or stop; the result tells why the
 * walk ended. Much depends on chunks of odd size, after which the next header is looked for either
 * behind the pad byte or on it.
 */
#include "recording/AVI_chunk_walk.h"
#include "recording/binary_file.h"

#include "kv_test.h"
#include "riff_builder.h"

#include <ostream>
#include <vector>

namespace kv::test {
namespace {

// ---- The walk both readers use ----

struct Met_Chunk {
    // Where the chunk's header starts, counted from 0 at the start of the file.
    int64_t offset;
    std::string code;
    bool operator==(const Met_Chunk&) const = default;
};
// GoogleTest finds this by the type's namespace and uses it in failure messages. PrintToString
// writes a zero byte in a code as an escape, so that it can be seen.
void PrintTo(const Met_Chunk& chunk, std::ostream* out) {
    *out << ::testing::PrintToString(chunk.code) << " at " << chunk.offset;
}

class RiffWalkTest : public KvTest {
protected:
    // The path is the same on each call, so a second call within a test replaces the first file.
    std::string file_of(const std::string& bytes) {
        const std::string path = temp_path("root/walk.riff");
        Write_File_Bytes(path, bytes);
        return path;
    }
};

struct Odd_Size_Case {
    // Also becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores, and no name twice.
    const char* name;
    Odd_Chunk_Size rule;
    std::vector<Met_Chunk> met;
};
void PrintTo(const Odd_Size_Case& c, std::ostream* out) { *out << c.name; }

class OddSizeRuleTest : public RiffWalkTest, public ::testing::WithParamInterface<Odd_Size_Case> {};

TEST_P(OddSizeRuleTest, TheRuleDecidesWhereTheChunkAfterAnOddOneIsRead) {
    // "JUNK" with 5 bytes of data and its pad byte, then "QDXM" and "idx1".
    const std::string bytes = "RIFF" + LE32_Bytes(0) + "AVI " + Chunk("JUNK", "12345") + Chunk("QDXM", "<x/>") +
                              Chunk("idx1", std::string(16, '\0'));
    const Binary_File file(file_of(bytes));
    std::vector<Met_Chunk> met;
    // The walk starts at 12, behind "RIFF", the size field and "AVI ". The size field holds 0
    // here, so the end comes from the limit that is passed, the length of the file.
    const Chunk_Walk_End end = Walk_RIFF_Chunks(file, 12, static_cast<int64_t>(bytes.size()), GetParam().rule,
                                                [&](const RIFF_Chunk& chunk) {
                                                    met.push_back({chunk.offset, chunk.code});
                                                    return Chunk_Step::Over;
                                                });
    EXPECT_EQ(met, GetParam().met);
    EXPECT_EQ(end, Chunk_Walk_End::Limit);
}

// JUNK at 12 has 8 header bytes and 5 data bytes and ends at 25. Rounded up, the walk goes on at
// 26 with QDXM, whose 8 + 4 bytes lead to idx1 at 38. As written, it reads the pad byte and "QDX"
// at 25 as a code, and "M" with the bytes 4, 0, 0 as a size of 1101, far beyond the 62 bytes of
// the file. That code needs its length given, as a plain literal would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Rules, OddSizeRuleTest,
    ::testing::Values(
        // The structure reader's rule: over the pad byte to the next header.
        Odd_Size_Case{"RoundedUp", Odd_Chunk_Size::Rounded_Up, {{12, "JUNK"}, {26, "QDXM"}, {38, "idx1"}}},
        // The recording object's rule: one byte early, into the pad byte; the size read there
        // ("M" and the next size field) reaches past the end of the file.
        Odd_Size_Case{"AsWritten", Odd_Chunk_Size::As_Written, {{12, "JUNK"}, {25, std::string("\0QDX", 4)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RiffWalkTest, ListsAreEnteredOrSteppedOverAndTheVisitorCanStop) {
    // Two chunks of 8 + 2 bytes make 20, and with the four bytes of the list type the stream list
    // has a size of 24. The movie list has 4 + 10 = 14, so the size is enough for the visitor to
    // tell them apart.
    const std::string inside = Chunk("strh", "ab") + Chunk("strf", "cd");
    const std::string bytes = "RIFF" + LE32_Bytes(0) + "AVI " + List("strl", inside) + List("movi", Chunk("00dc", "ef")) +
                              Chunk("stop", "") + Chunk("idx1", "");
    const Binary_File file(file_of(bytes));
    std::vector<std::string> codes;
    const Chunk_Walk_End end =
        Walk_RIFF_Chunks(file, 12, static_cast<int64_t>(bytes.size()), Odd_Chunk_Size::Rounded_Up,
                         [&](const RIFF_Chunk& chunk) {
                             codes.push_back(chunk.code);
                             if (chunk.code == "stop") return Chunk_Step::Stop;
                             if (chunk.code != "LIST") return Chunk_Step::Over;
                             // Into the stream list, over the movie list.
                             return chunk.size == static_cast<int64_t>(inside.size()) + 4 ? Chunk_Step::Into_List
                                                                                          : Chunk_Step::Over;
                         });
    // A list is reported as "LIST", before what it holds. After strf the walk returns to the outer
    // level and meets the movie list; 00dc is missing because that list was stepped over, and idx1
    // because the walk had stopped.
    EXPECT_EQ(codes, (std::vector<std::string>{"LIST", "strh", "strf", "LIST", "stop"}));
    EXPECT_EQ(end, Chunk_Walk_End::Stopped);
}

TEST_F(RiffWalkTest, TheWalkEndsAtTheLimitOrWhereNoWholeHeaderIsLeft) {
    // JUNK takes offsets 12 to 21, idx1 is a bare header from 22 to 29, and "id" fills the last
    // two bytes, 30 and 31.
    const std::string bytes = "RIFF" + LE32_Bytes(0) + "AVI " + Chunk("JUNK", "ab") + Chunk("idx1", "") + "id";
    const Binary_File file(file_of(bytes));
    const auto codes_until = [&](int64_t limit, Chunk_Walk_End expected_end) {
        std::vector<std::string> codes;
        EXPECT_EQ(Walk_RIFF_Chunks(file, 12, limit, Odd_Chunk_Size::As_Written,
                                   [&](const RIFF_Chunk& chunk) {
                                       codes.push_back(chunk.code);
                                       return Chunk_Step::Over;
                                   }),
                  expected_end)
            << "limit " << limit;
        return codes;
    };
    // A header is read while its 1-based position is below the limit: "idx1" is at offset 22.
    EXPECT_EQ(codes_until(24, Chunk_Walk_End::Limit), (std::vector<std::string>{"JUNK", "idx1"}));
    // Offset 22 is position 23, which is below a limit of 24 but not below 23.
    EXPECT_EQ(codes_until(23, Chunk_Walk_End::Limit), (std::vector<std::string>{"JUNK"}));
    EXPECT_EQ(codes_until(12, Chunk_Walk_End::Limit), (std::vector<std::string>{}));
    // Two bytes after "idx1" are no header.
    EXPECT_EQ(codes_until(1000, Chunk_Walk_End::Short_Header), (std::vector<std::string>{"JUNK", "idx1"}));
}

// ---- The recording object's walk ----

class ChunkWalkTest : public KvTest {
protected:
    AVI_Chunk_Positions walk(const std::string& bytes) {
        const std::string path = temp_path("root/walk.avi");
        Write_File_Bytes(path, bytes);
        return Parse_Chunks(Binary_File(path));
    }
    // An even number of bytes: the text and 101 zero bytes.
    static std::string header_text() { return std::string("<QDX_header>Kelvaron \xc5</QDX_header>") + std::string(101, '\0'); }
};

TEST_F(ChunkWalkTest, NotesTheCaptureStationsChunksAtTopLevel) {
    // The same file without the added chunks, so its length is the offset at which they begin in
    // the longer one.
    const std::string before = Avi_File({}, Dv_Video_Stream(), "");
    const std::string movi = Movie_List();
    const std::string vna3 = Chunk("VNA3", std::string(120, ' '));
    const std::string junk = Chunk("JUNK", std::string(10, '\0'));
    const std::string bytes = Avi_File({}, Dv_Video_Stream(), movi + vna3 + junk + Chunk("idx1", std::string(16, '\0')) +
                                                                 Chunk("QDXM", header_text()) + Chunk("VNHD", "abcd"));
    const AVI_Chunk_Positions found = walk(bytes);
    EXPECT_TRUE(found.completed);
    // The noted positions count from 1, unlike the offsets the walk hands to its visitor.
    const int64_t movi_pos = static_cast<int64_t>(before.size()) + 1;
    EXPECT_EQ(found.VNA_Pos[2], movi_pos + static_cast<int64_t>(movi.size()));
    // Zero stands for a chunk that was not met, which no real position can be when counting starts
    // at 1.
    EXPECT_EQ(found.VNA_Pos[0], 0);
    // JUNK_pos points at the data, 8 bytes behind the header, while the other positions point at
    // the header itself. That is why the 8 is taken off again for idx1.
    EXPECT_EQ(found.JUNK_pos, found.VNA_Pos[2] + static_cast<int64_t>(vna3.size()) + 8);
    EXPECT_EQ(found.idx1_Pos, found.JUNK_pos - 8 + static_cast<int64_t>(junk.size()));
    // 8 header bytes and 16 data bytes of idx1.
    EXPECT_EQ(found.QDXM_Pos, found.idx1_Pos + 24);
    ASSERT_TRUE(found.QDXM_Text.has_value());
    // The single byte C5 is the Latin-1 letter that UTF-8 writes as C3 85, so the text is
    // converted when read. The 101 zero bytes behind it are cut off.
    EXPECT_EQ(*found.QDXM_Text, "<QDX_header>Kelvaron \xc3\x85</QDX_header>");
    EXPECT_NE(found.VNHD_Pos, 0);
}

TEST_F(ChunkWalkTest, AnOddChunkBeforeTheHeaderHidesIt) {
    // The size is taken as written, so the next header is read one byte early.
    const std::string bytes =
        Avi_File({}, Dv_Video_Stream(), Movie_List() + Chunk("JUNK", "12345") + Chunk("QDXM", header_text()));
    const AVI_Chunk_Positions found = walk(bytes);
    EXPECT_EQ(found.QDXM_Pos, 0);
    EXPECT_FALSE(found.QDXM_Text.has_value());
}

TEST_F(ChunkWalkTest, HostileSizesEndTheWalkQuietly) {
    // A size too large for its chunk still completes the walk: QDXM gives the text that is there,
    // while JUNK leads past the limit and hides the QDXM behind it. A RIFF size too large moves
    // the limit itself beyond the file, so the walk reads on and runs out of bytes. The RIFF
    // literal is split after the last \xff because the A of "AVI " would otherwise count as
    // another hex digit.
    const struct {
        const char* name;
        std::string bytes;
        bool completed;  // false: stopped by a read beyond the end of the file
        bool header_found;
    } cases[] = {
        {"QDXM claiming 4 GB", Avi_File({}, Dv_Video_Stream(), Movie_List() + Chunk_Claiming("QDXM", 0xFFFFFFF0, "<x/>")),
         true, true},
        {"chunk past the end", Avi_File({}, Dv_Video_Stream(), Chunk_Claiming("JUNK", 0x7FFFFFFF, "") + Chunk("QDXM", "<x/>")),
         true, false},
        {"RIFF size past the end", std::string("RIFF\xff\xff\xff\xff" "AVI ", 12) + Chunk("JUNK", "ab"), false, false},
        {"empty file", "", false, false},
    };
    for (const auto& c : cases) {
        const AVI_Chunk_Positions found = walk(c.bytes);
        EXPECT_EQ(found.completed, c.completed) << c.name;
        EXPECT_EQ(found.QDXM_Text.has_value(), c.header_found) << c.name;
    }
    // The first case once more, since the loop checks only that a text was found, not how long it
    // is.
    const AVI_Chunk_Positions hostile = walk(cases[0].bytes);
    ASSERT_TRUE(hostile.QDXM_Text.has_value());
    EXPECT_EQ(*hostile.QDXM_Text, "<x/>") << "no more text than the file holds";
}

}  // namespace
}  // namespace kv::test
