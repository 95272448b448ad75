#include "recording/AVI_chunk_walk.h"
#include "recording/binary_file.h"

#include "kv_test.h"
#include "riff_builder.h"

namespace kv::test {
namespace {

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
    const std::string before = Avi_File({}, Dv_Video_Stream(), "");
    const std::string movi = Movie_List();
    const std::string vna3 = Chunk("VNA3", std::string(120, ' '));
    const std::string junk = Chunk("JUNK", std::string(10, '\0'));
    const std::string bytes = Avi_File({}, Dv_Video_Stream(), movi + vna3 + junk + Chunk("idx1", std::string(16, '\0')) +
                                                                 Chunk("QDXM", header_text()) + Chunk("VNHD", "abcd"));
    const AVI_Chunk_Positions found = walk(bytes);
    EXPECT_TRUE(found.completed);
    const int64_t movi_pos = static_cast<int64_t>(before.size()) + 1;
    EXPECT_EQ(found.VNA_Pos[2], movi_pos + static_cast<int64_t>(movi.size()));
    EXPECT_EQ(found.VNA_Pos[0], 0);
    EXPECT_EQ(found.JUNK_pos, found.VNA_Pos[2] + static_cast<int64_t>(vna3.size()) + 8);
    EXPECT_EQ(found.idx1_Pos, found.JUNK_pos - 8 + static_cast<int64_t>(junk.size()));
    EXPECT_EQ(found.QDXM_Pos, found.idx1_Pos + 24);
    ASSERT_TRUE(found.QDXM_Text.has_value());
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
    const AVI_Chunk_Positions hostile = walk(cases[0].bytes);
    ASSERT_TRUE(hostile.QDXM_Text.has_value());
    EXPECT_EQ(*hostile.QDXM_Text, "<x/>") << "no more text than the file holds";
}

}  // namespace
}  // namespace kv::test
