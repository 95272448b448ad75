// The layout of generated qd recordings, byte for byte where the workstation reads them.
#include "file_range.h"
#include "generator/recording_generator.h"
#include "kv_test.h"
#include "support/text_codec.h"

#include <algorithm>
#include <sys/stat.h>

namespace kv::tools {
namespace {

using test::Le32;
using test::Read_Range;
using test::Text;

class QdLayoutTest : public test::KvTest {};

// The marker "hdrend" occupies bytes 99999 to 100004, so the first frame can begin at 99999 + 6 =
// 100005 at the earliest.
constexpr int64_t Data = 100005;
// Kept in 64 bits because offsets are multiplied from it: 30000 * 144000 is 4320000000, which no
// longer fits into 32 bits.
constexpr int64_t Frame = 144000;

TEST_F(QdLayoutTest, FileHeaderXmlMarkerAndFramesOfTwoStreams) {
    Recording_Spec plan = Basic_Recording_Spec(4, 2);
    const std::string path = temp_path("two.qd2");
    const Recording_Summary summary = Write_QD_Recording(path, plan);

    EXPECT_EQ(summary.file_size, Data + 4 * 2 * Frame);
    const auto head = Read_Range(path, 0, Data);
    // An assertion that ends the test, because the lines below index into this buffer and a short
    // read would take them past its end.
    ASSERT_EQ(head.size(), static_cast<size_t>(Data));
    EXPECT_EQ(Text(head, 0, 4), "QDX1");
    EXPECT_EQ(Le32(head, 4), 100005u);
    EXPECT_EQ(Le32(head, 8), 0u);
    EXPECT_EQ(Le32(head, 12), plan.xml.size());  // an ASCII text: bytes = characters
    EXPECT_EQ(Le32(head, 16), 0u);
    EXPECT_EQ(Text(head, 20, plan.xml.size()), plan.xml);
    const size_t text_end = 20 + plan.xml.size();
    // The end of the range is exclusive, so the last byte tested is 99998 and the marker's first
    // byte is left out.
    EXPECT_TRUE(std::all_of(head.begin() + static_cast<std::ptrdiff_t>(text_end), head.begin() + 99999,
                            [](uint8_t b) { return b == 0; }))
        << "the 100 zero bytes after the text and the room up to the marker are zero";
    EXPECT_EQ(Text(head, 99999, 6), "hdrend");

    // Frames follow stream by stream within a frame number: frame 3 of stream 2 is slot 5.
    EXPECT_EQ(QD_Frame_Offset(Data, 3, 2, 2), Data + 5 * Frame);
    DV_Decoder decoder;
    for (int64_t frame = 1; frame <= 4; ++frame) {
        for (int stream = 1; stream <= 2; ++stream) {
            // Works out the slot by hand instead of calling QD_Frame_Offset, so the file order is
            // checked independently of that function. Frame 4 of stream 2 gives (3 * 2 + 1) = slot
            // 7, the last of the eight.
            const auto bytes = Read_Range(path, Data + ((frame - 1) * 2 + (stream - 1)) * Frame, Frame);
            ASSERT_EQ(bytes.size(), static_cast<size_t>(Frame));
            EXPECT_EQ(bytes[0], 0x1F);
            EXPECT_EQ(bytes[1], 0x07);
            EXPECT_EQ(Text(bytes, 12000, 4), "SSCD");
            // The stamp sits 24 bytes into the capture record. It depends on the frame number
            // alone, so both streams of a frame must carry the same one.
            EXPECT_EQ(Le32(bytes, 12000 + 24), plan.clock.Stamp(frame));
            // Decodes the frame with its capture record still in place, which shows that the
            // record leaves the picture readable.
            const Yuv_Picture picture = decoder.Decode(bytes);
            // The fields are separated before reading because each one carries its own field
            // number in the pattern.
            for (int field : {1, 2}) {
                const Pattern_Reading seen = Read_Test_Pattern(Field_Picture(picture, field));
                EXPECT_EQ(seen.field, field);
                EXPECT_EQ(seen.frame_number, frame);
                EXPECT_EQ(seen.stream, stream);
            }
        }
    }
}

TEST_F(QdLayoutTest, HeaderTextIsLatin1AndItsLengthCountsCharacters) {
    Header_Spec header;
    header.event_name = "Kanotregatta Malmö – Å";  // the dash is outside Latin-1
    Recording_Spec plan = Basic_Recording_Spec(1, 1, header);
    const std::string path = temp_path("latin1.qd2");
    Write_QD_Recording(path, plan);

    const std::string latin1 = Utf8_To_Latin1(plan.xml);
    const auto head = Read_Range(path, 0, 20 + latin1.size());
    // The plan's text is UTF-8, where the name's three special characters take 2 + 3 + 2 bytes. In
    // Latin-1 each takes one, so writing plan.xml.size() here would give a length at least 4 too
    // large.
    EXPECT_EQ(Le32(head, 12), latin1.size());
    EXPECT_EQ(Le32(head, 12), Char_Count(plan.xml));
    // A character without a Latin-1 code becomes a question mark, which keeps one byte per
    // character and so keeps both length checks above equal.
    EXPECT_NE(Text(head, 20, latin1.size()).find("Kanotregatta Malm\xF6 ? \xC5"), std::string::npos);
}

TEST_F(QdLayoutTest, UnusualHeaderLayoutsForReaderTests) {
    Recording_Spec plan = Basic_Recording_Spec(2, 1);
    plan.layout.magic = "ABCD";
    // A later data offset moves the frames and leaves a longer gap after the text; the frames must
    // follow this value and not the usual 100005.
    plan.layout.data_offset = 120000;
    plan.layout.write_marker = false;
    plan.layout.unused_8 = 7;
    plan.layout.unused_16 = 9;
    // Sets the length field apart from the text: plan.xml stays as it was built, yet the field
    // must read 0.
    plan.layout.xml_length_field = 0;
    const std::string path = temp_path("odd.qd1");  // the same format under its older suffix
    const Recording_Summary summary = Write_QD_Recording(path, plan);

    EXPECT_EQ(summary.file_size, 120000 + 2 * Frame);
    // Reads 16 bytes beyond the data offset so that head[120000], the first byte of the first
    // frame, is inside the buffer.
    const auto head = Read_Range(path, 0, 120000 + 16);
    EXPECT_EQ(Text(head, 0, 4), "ABCD");
    EXPECT_EQ(Le32(head, 4), 120000u);
    EXPECT_EQ(Le32(head, 8), 7u);
    EXPECT_EQ(Le32(head, 12), 0u);
    EXPECT_EQ(Le32(head, 16), 9u);
    // The six zero bytes are built by count, since a literal made of zeros would convert to an
    // empty string and never match.
    EXPECT_EQ(Text(head, 99999, 6), std::string(6, '\0'));
    EXPECT_EQ(head[120000], 0x1F) << "the first frame begins at the data offset";
}

TEST_F(QdLayoutTest, TextThatDoesNotFitBeforeTheMarkerIsRefused) {
    const std::string path = temp_path("long.qd2");
    // Tests both sides of the limit: a text of exactly Max_XML_Bytes is accepted and one byte more
    // is refused. The writers are named objects inside blocks, so each is constructed and
    // destroyed within its own check.
    EXPECT_NO_THROW({ QD_File_Writer fits(path, std::string(qd_layout::Max_XML_Bytes, 'x'), 1); });
    EXPECT_THROW({ QD_File_Writer too_long(path, std::string(qd_layout::Max_XML_Bytes + 1, 'x'), 1); },
                 std::invalid_argument);
    QD_Header_Layout layout;
    layout.data_offset = 100004;  // would overwrite the marker
    // The text is only four characters long, so the refusal can come only from the data offset,
    // which lies one byte before the marker's end.
    EXPECT_THROW({ QD_File_Writer over_marker(path, "<x/>", 1, layout); }, std::invalid_argument);
}

TEST_F(QdLayoutTest, AppendedFramesGoStreamByStreamAndTheFileEndsAfterTheLast) {
    const std::string path = temp_path("append.qd2");
    // With three streams, seven appended frames make two complete frame numbers and only stream 1
    // of the third, so the file ends in the middle of a frame number.
    QD_File_Writer writer(path, "<QDX_header/>", 3);
    std::vector<uint8_t> frame(Frame);
    for (int i = 0; i < 7; ++i) {
        // Each frame is filled with its position in the file counted from 1, so a single byte read
        // back later tells which append landed there.
        std::fill(frame.begin(), frame.end(), static_cast<uint8_t>(i + 1));
        writer.Append_Frame(frame.data());
    }
    // The file is closed before its size and bytes are read through the path. Frame_Offset is
    // still used on the closed writer below.
    writer.Close();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The end is not padded to a full set of streams: seven frames are expected, not nine.
    EXPECT_EQ(info.st_size, Data + 7 * Frame);
    // The seventh frame in file order is frame 3 of stream 1.
    EXPECT_EQ(writer.Frame_Offset(3, 1), Data + 6 * Frame);
    EXPECT_EQ(Read_Range(path, writer.Frame_Offset(3, 1), 1)[0], 7);
    // Frame 2 of stream 2 is slot (2 - 1) * 3 + (2 - 1) = 4, counted from 0, and the fill value
    // there is 5.
    EXPECT_EQ(Read_Range(path, writer.Frame_Offset(2, 2), 1)[0], 5);
}

TEST_F(QdLayoutTest, SameCapturePictureRepeatsTheEncodedFrameWithEachFramesRecord) {
    Recording_Spec plan = Basic_Recording_Spec(3, 1);
    plan.content = Frame_Content::Same_Picture;
    const std::string path = temp_path("same.qd2");
    Write_QD_Recording(path, plan);
    auto first = Read_Range(path, Data, Frame);
    auto third = Read_Range(path, Data + 2 * Frame, Frame);
    EXPECT_EQ(Le32(first, 12024), plan.clock.Stamp(1));
    EXPECT_EQ(Le32(third, 12024), plan.clock.Stamp(3));
    // The records differ by frame, so they are blanked in both copies; everything else must then
    // be equal byte for byte.
    std::fill_n(first.begin() + 12000, Capture_Record_Size, 0);
    std::fill_n(third.begin() + 12000, Capture_Record_Size, 0);
    EXPECT_EQ(first, third);
}

TEST_F(QdLayoutTest, FramesWithoutCaptureRecordOrWithTheRecordElsewhere) {
    Recording_Spec plan = Basic_Recording_Spec(3, 1);
    plan.content = Frame_Content::Same_Picture;
    // The function refers to the local plan by reference and reads its clock when called, so plan
    // must outlive the writing, and a copy of plan would still use this one's clock. An empty
    // result leaves that frame without a record.
    plan.record_for = [&](int64_t frame, int) -> std::optional<Capture_Record> {
        if (frame == 2) return std::nullopt;
        return plan.clock.Record(frame);
    };
    plan.capture_record_offset = 20000;
    const std::string path = temp_path("records.qd2");
    Write_QD_Recording(path, plan);
    const auto frame1 = Read_Range(path, Data, Frame);
    const auto frame2 = Read_Range(path, Data + Frame, Frame);
    EXPECT_EQ(Text(frame1, 20000, 4), "SSCD");
    // Moving the record must not leave a second one at the usual offset.
    EXPECT_NE(Text(frame1, 12000, 4), "SSCD");
    EXPECT_EQ(std::search(frame2.begin(), frame2.end(), std::begin("SSCD"), std::begin("SSCD") + 4), frame2.end());

    Recording_Spec none = Basic_Recording_Spec(2, 1);
    none.content = Frame_Content::Same_Picture;
    // Switches records off for the whole recording, where the plan above left out a single frame
    // through its function.
    none.capture_records = false;
    Write_QD_Recording(path, none);
    const auto plain = Read_Range(path, Data, Frame);
    EXPECT_EQ(std::search(plain.begin(), plain.end(), std::begin("SSCD"), std::begin("SSCD") + 4), plain.end());
}

TEST_F(QdLayoutTest, SparseRecordingOfThirtyThousandFramesTakesLittleDiskSpace) {
    Recording_Spec plan = Basic_Recording_Spec(30000, 1);
    plan.content = Frame_Content::Same_Picture;
    // Only the first three frames get content; the file still has to reach its full length of
    // about 4.3 GB.
    plan.written_frames = 3;
    const std::string path = temp_path("sparse.qd2");
    const Recording_Summary summary = Write_QD_Recording(path, plan);

    EXPECT_EQ(summary.frames_written, 3);
    EXPECT_EQ(summary.file_size, Data + 30000 * Frame);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_blocks counts units of 512 bytes, so this is the space really allocated. Three frames
    // need 432000 bytes plus the header, far below 64 MiB, but the check needs a file system that
    // supports holes.
    EXPECT_LT(static_cast<int64_t>(info.st_blocks) * 512, 64 * 1024 * 1024) << "the unwritten frames are holes";
    EXPECT_EQ(Text(Read_Range(path, Data + 2 * Frame, Frame), 12000, 4), "SSCD");
    // This frame starts at 4319956005, beyond the 32-bit range, so the read also depends on 64-bit
    // file offsets. A hole reads back as zeros.
    const auto last = Read_Range(path, Data + 29999 * Frame, Frame);
    ASSERT_EQ(last.size(), static_cast<size_t>(Frame));
    EXPECT_TRUE(std::all_of(last.begin(), last.end(), [](uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace kv::tools
