/*
 * Checks how Read_Idx1 turns an idx1 chunk into index records and how Idx1_Entry_Count derives a
 * count from a byte size. The fixture writes the chunk behind 20 filler bytes and reads from
 * position 20, so a test supplies the chunk bytes alone. The announced count follows the size
 * field, while the returned records are limited by what the file holds and by the caller's
 * maximum.
 */
#include "recording/AVI_index.h"
#include "recording/binary_file.h"

#include "kv_test.h"
#include "riff_builder.h"

namespace kv::test {
namespace {

class AviIndexTest : public KvTest {
protected:
    std::vector<AVI_Index_Record> read(const std::string& idx1_chunk, int64_t max_records, int64_t& announced) {
        const std::string path = temp_path("root/index.avi");
        Write_File_Bytes(path, std::string(20, 'x') + idx1_chunk);
        return Read_Idx1(Binary_File(path), 20, max_records, announced);
    }
    static std::string record(const std::string& id, uint32_t flags, uint32_t offset, uint32_t length) {
        return id + LE32_Bytes(flags) + LE32_Bytes(offset) + LE32_Bytes(length);
    }
};

TEST_F(AviIndexTest, ReadsTheRecordsInFileOrder) {
    int64_t announced = 0;
    const auto records =
        read(Chunk("idx1", record("00dc", 16, 4, 144000) + record("01wb", 0, 144012, 4096)), -1, announced);
    EXPECT_EQ(announced, 2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].ckid, "00dc");
    EXPECT_EQ(records[0].dwFlags, 16u);
    EXPECT_EQ(records[0].dwChunkOffset, 4u);
    EXPECT_EQ(records[0].dwChunkLength, 144000u);
    EXPECT_EQ(records[1].ckid, "01wb");
}

TEST_F(AviIndexTest, ASizeFieldNeverReadsBeyondTheFile) {
    int64_t announced = 0;
    // The claimed 0xFFFFFFF0 bytes at 16 per record announce 268435455 entries, but one whole
    // record is present; the three bytes after it make no record.
    const auto records = read(Chunk_Claiming("idx1", 0xFFFFFFF0, record("00dc", 0, 4, 10) + "abc"), -1, announced);
    EXPECT_EQ(announced, 268435455);
    EXPECT_EQ(records.size(), 1u);
    EXPECT_TRUE(read(Chunk("idx1", record("00dc", 0, 4, 10)), 0, announced).empty());
    EXPECT_TRUE(read("idx1", -1, announced).empty()) << "a header cut short";
    EXPECT_EQ(announced, 0);
}

TEST_F(AviIndexTest, EntryCountRoundsHalvesToEven) {
    EXPECT_EQ(Idx1_Entry_Count(16 * 3), 3);
    EXPECT_EQ(Idx1_Entry_Count(8), 0);
    // 24 bytes are 1.5 records and go up to 2, whereas 8 bytes are 0.5 and go down to 0.
    EXPECT_EQ(Idx1_Entry_Count(24), 2);
    EXPECT_EQ(Idx1_Entry_Count(25), 2);
}

}  // namespace
}  // namespace kv::test
