// The layout of generated DV AVI files, byte for byte where the recording object reads them,
// and what ffprobe (a reader that is not ours) makes of them.
#include "../recording/ffprobe.h"
#include "file_range.h"
#include "generator/recording_generator.h"
#include "kv_test.h"

namespace kv::tools {
namespace {

using test::Le32;
using test::Read_Range;
using test::Text;

class AviFileTest : public test::KvTest {};

// Follows the file from front to back. The offsets in the summary say where the writer put its
// chunks, and the bytes at those places must confirm them.
TEST_F(AviFileTest, FramesTextsIndexAndHeaderChunk) {
    AVI_Spec plan;
    plan.frames = 2;
    // Frames count from 1, so the first frame gets "odd" and the second "even".
    plan.text_for = [](int64_t frame) { return frame == 1 ? std::string("odd") : std::string("even"); };
    plan.qdxm_xml = "<QDX_header>\xc3\x85</QDX_header>";  // "Å" is one Latin-1 byte in the file
    const std::string path = temp_path("two.avi");
    const AVI_Summary summary = Write_DV_AVI(path, plan);

    const auto file = Read_Range(path, 0, static_cast<size_t>(summary.file_size));
    // Read_Range returns fewer bytes when the file is shorter than asked, so this catches a
    // summary that claims too much and guards the indexing below.
    ASSERT_EQ(static_cast<int64_t>(file.size()), summary.file_size);
    EXPECT_EQ(Text(file, 0, 4), "RIFF");
    // A RIFF size leaves out the chunk's own code and size field, eight bytes together.
    EXPECT_EQ(Le32(file, 4), file.size() - 8);
    EXPECT_EQ(Text(file, 8, 4), "AVI ");
    

    ASSERT_EQ(summary.frame_chunk_offsets.size(), 2u);
    ASSERT_EQ(summary.text_chunk_offsets.size(), 2u);
    for (const int64_t at : summary.frame_chunk_offsets) {
        EXPECT_EQ(Text(file, static_cast<size_t>(at), 4), "00dc");
        // 144000 bytes are one whole PAL DV frame. The data starts eight bytes after the chunk's
        // offset.
        EXPECT_EQ(Le32(file, static_cast<size_t>(at) + 4), 144000u);
        EXPECT_EQ(file[static_cast<size_t>(at) + 8], 0x1F) << "a DV frame's header block";
    }
    const auto text = [&](int i) { return static_cast<size_t>(summary.text_chunk_offsets[static_cast<size_t>(i)]); };
    EXPECT_EQ(Text(file, text(0), 4), "01db");
    // The size field holds the three bytes of "odd" without any padding, although the next RIFF
    // chunk has to start at an even offset.
    EXPECT_EQ(Le32(file, text(0) + 4), 3u);
    EXPECT_EQ(Text(file, text(0) + 8, 3), "odd");
    EXPECT_EQ(Text(file, text(1) + 8, 4), "even");

    // idx1 after the movie list: the four chunks in file order, offsets from the "movi" code.
    const auto movi = static_cast<size_t>(summary.movi_offset);
    EXPECT_EQ(Text(file, movi, 4), "movi");
    // The list's size field lies in the four bytes before the "movi" code and counts from that
    // code on, so adding it to the code's offset gives the first byte after the list.
    const size_t index = movi + Le32(file, movi - 4);  // the movie list's end
    EXPECT_EQ(Text(file, index, 4), "idx1");
    EXPECT_EQ(Le32(file, index + 4), 4u * 16u);
    const char* ids[] = {"00dc", "01db", "00dc", "01db"};
    const int64_t offsets[] = {summary.frame_chunk_offsets[0], summary.text_chunk_offsets[0],
                               summary.frame_chunk_offsets[1], summary.text_chunk_offsets[1]};
    for (size_t i = 0; i < 4; ++i) {
        // Entries start after the index's own eight bytes and take 16 each: code, flags, offset,
        // size. The offset is therefore at byte 8 of an entry.
        const size_t entry = index + 8 + 16 * i;
        EXPECT_EQ(Text(file, entry, 4), ids[i]);
        EXPECT_EQ(summary.movi_offset + Le32(file, entry + 8), offsets[i]);
    }

    // The header chunk ends the file: the text, 100 zero bytes, an even size.
    const auto qdxm = static_cast<size_t>(summary.qdxm_offset);
    EXPECT_EQ(Text(file, qdxm, 4), "QDXM");
    const uint32_t size = Le32(file, qdxm + 4);
    EXPECT_EQ(size % 2, 0u);
    // Nothing may follow this chunk: its start, eight bytes of code and size, and its data add up
    // to the file's size.
    EXPECT_EQ(qdxm + 8 + size, file.size());
    // The text has 12 + 1 + 13 = 26 bytes, one fewer than the UTF-8 given in the plan, as 0xC3
    // 0x85 becomes the single byte 0xC5.
    EXPECT_EQ(Text(file, qdxm + 8, 26), "<QDX_header>\xc5</QDX_header>");
    EXPECT_EQ(file[qdxm + 8 + 26], 0);
}

// Writes the same plan with both kinds of index. The chunks must be found either way, and only the
// base that the stored offsets are added to differs.
TEST_F(AviFileTest, AnAbsoluteIndexCountsFromTheStartOfTheFile) {
    for (const bool absolute : {false, true}) {
        SCOPED_TRACE(absolute);
        AVI_Spec plan;
        plan.frames = 2;
        plan.text_for = [](int64_t frame) { return "text " + std::to_string(frame); };
        plan.absolute_index = absolute;
        const std::string path = temp_path(absolute ? "absolute.avi" : "movi.avi");
        const AVI_Summary summary = Write_DV_AVI(path, plan);
        const auto file = Read_Range(path, 0, static_cast<size_t>(summary.file_size));
        const auto movi = static_cast<size_t>(summary.movi_offset);
        const size_t index = movi + Le32(file, movi - 4);
        const int64_t offsets[] = {summary.frame_chunk_offsets[0], summary.text_chunk_offsets[0],
                                   summary.frame_chunk_offsets[1], summary.text_chunk_offsets[1]};
        // An absolute entry is already a file offset, so nothing is added. Otherwise the offset of
        // the "movi" code is.
        const int64_t base = absolute ? 0 : summary.movi_offset;
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(base + Le32(file, index + 8 + 16 * i + 8), offsets[i]) << i;
    }
}

// Runs once without and once with a text stream, because the added chunks must not disturb the
// count of video frames or make ffprobe report errors.
TEST_F(AviFileTest, FfprobeReadsEveryFrame) {
    if (!test::Ffprobe_Installed()) GTEST_SKIP() << "ffprobe is not installed";
    for (const bool with_text : {false, true}) {
        AVI_Spec plan;
        plan.frames = 3;
        if (with_text) plan.text_for = [](int64_t frame) { return "frame " + std::to_string(frame); };
        const std::string path = temp_path(with_text ? "text.avi" : "plain.avi");
        Write_DV_AVI(path, plan);
        const test::Ffprobe_Report report = test::Run_Ffprobe(path);
        // Stops here when ffprobe did not run, since at() below throws for a value that is missing
        // from the report.
        ASSERT_TRUE(report.ran) << report.errors;
        EXPECT_EQ(report.errors, "") << with_text;
        EXPECT_EQ(report.values.at("width"), "720");
        EXPECT_EQ(report.values.at("height"), "576");
        EXPECT_EQ(report.values.at("nb_read_frames"), "3") << with_text;
    }
}

}  // namespace
}  // namespace kv::tools
