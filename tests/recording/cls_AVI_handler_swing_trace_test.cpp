// The swing-trace members of the recording object: points written into the frames of qd2, AVI
// and vdv recordings and read back by a fresh recording object, the trace array, and the trace
// channels' attributes in the header.
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/little_endian.h"

#include "display_recordings.h"
#include "dormant_recordings.h"

namespace kv::test {
namespace {

// Offset of the swing-trace record within the data of one frame. The record is 88 bytes long: 8
// bytes of head, then 40 bytes of X values and 40 bytes of Y values.
constexpr size_t Record = 48008;

// Offsets of X and Y of a field (1, 2) and channel (1 to 10) in the record.
constexpr size_t X_At(int field, int channel) { return 8 + 2 * ((field - 1) + 2 * (channel - 1)); }
// The two fields of a channel lie side by side, and the Y values repeat the layout of the X values
// 40 bytes further on. Field 2 of channel 3 has X at 8 + 2 * (1 + 4) = 18 and Y at 58; the last Y,
// field 2 of channel 10, is at 86.
constexpr size_t Y_At(int field, int channel) { return 48 + 2 * ((field - 1) + 2 * (channel - 1)); }

// The two bytes are read as a signed number, so that a coordinate such as -3 comes back as -3 and
// not as 65533. The caller must keep at + 1 inside the record, as nothing is checked here.
int16_t Value_At(const std::string& record, size_t at) {
    return static_cast<int16_t>(LE16(reinterpret_cast<const uint8_t*>(record.data()) + at));
}

// An edit runs from show, which fixes the frame and the parity, through Update_Trace_Data into
// that frame's record in the file. The helpers read and write these records as raw bytes, so the
// layout is checked without relying on the code under test; the trace array is filled separately
// by Read_Trace_Array.
class SwingTraceTest : public KvTest {
protected:
    std::string qd(const std::string& name, int64_t frames = 3) {
        return Write_QD_With_Header(temp_path(name), frames, Default_Header_Text(frames));
    }
    // Draws field `field` of stream 1, which makes its parity the one the edits take.
    void show(cls_AVI_handler& recording, int32_t field) {
        ASSERT_EQ(recording.Draw_field_3(field, box, false, 1, false), cls_AVI_handler::Draw_Result::Drawn);
    }
    // The 88 bytes of the swing-trace record of frame `frame` of a one-stream qd file.
    static std::string record_of(const std::string& path, int64_t frame) {
        // Frame 1 begins at offset 100005 and each further frame 144000 bytes later, so the record
        // of frame 2 is at 100005 + 144000 + 48008 = 292013.
        return File_Bytes_At(path, static_cast<size_t>(100005 + (frame - 1) * 144000) + Record, 88);
    }
    // Writes a record into frame `frame` of a one-stream qd file.
    static void put_record(const std::string& path, int64_t frame, const std::string& record) {
        std::string file = Read_File_Bytes(path);
        // Exactly as many bytes are replaced as the record has, so the file keeps its length and
        // the later frames stay where they are.
        file.replace(static_cast<size_t>(100005 + (frame - 1) * 144000) + Record, record.size(), record);
        Write_File_Bytes(path, file);
    }
    // A record with every coordinate of its own (value 1000 + its offset) and 0xBEEF in the bytes
    // nobody sets.
    static std::string full_record() {
        std::string record = "QDTD" + LE16_Bytes(87) + LE16_Bytes(0xBEEF);
        // Each value differs from the others, so a read from a wrong offset is noticed. All lie
        // between 1008 and 1086 and so have a high byte that is not zero, which makes a lost high
        // byte visible too.
        for (size_t at = 8; at < 88; at += 2) record += LE16_Bytes(static_cast<uint16_t>(1000 + at));
        return record;
    }

    QImage box = Picture_Box(72, 58);
};

TEST_F(SwingTraceTest, AnUpdatedPointGoesIntoTheFrameOfTheFieldShown) {
    const std::string path = qd("swing.qd2");
    const std::string before = Read_File_Bytes(path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    show(recording, 4);  // frame 2, second field
    recording.Update_Trace_Data(3, 100, 200);
    EXPECT_EQ(recording.Trace_X(3), 100);
    EXPECT_EQ(recording.Trace_Y(3), 200);

    const std::string record = record_of(path, 2);
    EXPECT_EQ(record.substr(0, 4), "QDTD");
    // The length 2 has to be given, because a string built from the literal alone would end at the
    // zero byte.
    EXPECT_EQ(record.substr(4, 2), std::string("\x57\x00", 2)) << "the length field 87";
    EXPECT_EQ(Value_At(record, 18), 100);
    EXPECT_EQ(Value_At(record, 58), 200);
    std::string others = record.substr(8);
    // Here others begins at byte 8 of the record, hence the 8 taken off both offsets. Blanking the
    // one point just written must leave nothing but zeros.
    others.replace(18 - 8, 2, 2, '\0');
    others.replace(58 - 8, 2, 2, '\0');
    EXPECT_EQ(others, std::string(80, '\0')) << "a frame without a record starts from an empty one";
    std::string expected = before;
    // The expected file is the old one with only these 88 bytes exchanged, so a stray write
    // anywhere else in the file would fail the comparison.
    expected.replace(100005 + 144000 + Record, 88, record);
    EXPECT_EQ(Read_File_Bytes(path), expected) << "nothing else changed";

    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    reader.Read_Trace_Array();
    int16_t x = 0, y = 0;
    reader.Trace_Array_Coords(3, 4, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
}

TEST_F(SwingTraceTest, OneFramesPointsAreNeverWrittenIntoAnother) {
    const std::string path = qd("two.qd2");
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    show(recording, 1);
    recording.Update_Trace_Data(1, 10, 20);
    show(recording, 3);  // frame 2: no trace array, its own (empty) record
    recording.Update_Trace_Data(2, 30, 40);
    // Channel 1 was set in frame 1 only, so a value other than 0 here would mean that the record
    // of the frame shown before had been carried over.
    EXPECT_EQ(Value_At(record_of(path, 2), X_At(1, 1)), 0);
    EXPECT_EQ(Value_At(record_of(path, 2), X_At(1, 2)), 30);
    EXPECT_EQ(Value_At(record_of(path, 1), X_At(1, 1)), 10);
    EXPECT_EQ(Value_At(record_of(path, 1), X_At(1, 2)), 0);

    // With the trace array: each edit keeps the frame's entry in step.
    recording.Read_Trace_Array();
    show(recording, 1);
    recording.Update_Trace_Data(3, 5, 6);
    show(recording, 3);
    recording.Update_Trace_Data(3, 7, 8);
    show(recording, 1);
    EXPECT_EQ(recording.Trace_X(3), 5) << "frame 1 read again gives its new point";
    // This edit follows a return to frame 1, so the checks below show that it keeps both the point
    // set before the array was read, 10 in channel 1, and the one set after it, 5 in channel 3.
    recording.Update_Trace_Data(4, 1, 2);
    const std::string frame_1 = record_of(path, 1);
    EXPECT_EQ(Value_At(frame_1, X_At(1, 1)), 10);
    EXPECT_EQ(Value_At(frame_1, X_At(1, 3)), 5);
    EXPECT_EQ(Value_At(frame_1, X_At(1, 4)), 1);
    EXPECT_EQ(Value_At(record_of(path, 2), X_At(1, 3)), 7);
}

TEST_F(SwingTraceTest, TheTraceArrayHoldsAll88BytesOfEachRecord) {
    const std::string path = qd("full.qd2");
    put_record(path, 2, full_record());
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    recording.Read_Trace_Array();
    // The array is indexed by frame number from 1, so three frames need four entries and entry 0
    // belongs to no frame.
    ASSERT_EQ(recording.Trace_Array().size(), 4u);
    const auto& entry = recording.Trace_Array()[2];
    EXPECT_EQ(std::string(entry.begin(), entry.end()), full_record());
    int16_t x = 0, y = 0;
    recording.Trace_Array_Coords(10, 4, x, y);
    // The last Y value takes up bytes 86 and 87. With byte 87 lost, 1086 would be read as 62.
    EXPECT_EQ(y, 1000 + 86) << "the high byte of the last Y value too";
    EXPECT_EQ(recording.Trace_Record().size(), 87u) << "the workstation's own copy stays as it is";
}

TEST_F(SwingTraceTest, ArrayCoordinatesTakeTheFieldsFrameAndParity) {
    const std::string path = qd("coords.qd2", 4);
    put_record(path, 3, full_record());
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    recording.Read_Trace_Array();
    const struct {
        int32_t field;
        int16_t channel;
        int parity;
    } cases[] = {{5, 1, 1}, {6, 1, 2}, {5, 7, 1}, {6, 10, 2}};
    // Fields 5 and 6 are the two fields of frame 3, the only frame given a record. Field 6 of
    // channel 10, for example, must give X 1000 + 46 and Y 1000 + 86.
    for (const auto& c : cases) {
        int16_t x = 0, y = 0;
        recording.Trace_Array_Coords(c.channel, c.field, x, y);
        EXPECT_EQ(x, 1000 + static_cast<int>(X_At(c.parity, c.channel))) << c.field << " " << c.channel;
        EXPECT_EQ(y, 1000 + static_cast<int>(Y_At(c.parity, c.channel))) << c.field << " " << c.channel;
    }
    int16_t x = 0, y = 0;
    // The pairs are channel, then field, each just outside its range: channels run from 1 to 10
    // and four frames have fields 1 to 8. Field 0 must fail as well, even though the array does
    // have an entry 0.
    for (const auto& [channel, field] : {std::pair<int16_t, int32_t>{11, 5}, {0, 5}, {1, 9}, {1, 0}})
        EXPECT_EQ(Error_Number_Of([&] { recording.Trace_Array_Coords(channel, field, x, y); }), errSubscript)
            << channel << " " << field;
}

TEST_F(SwingTraceTest, ClearingKeepsTheFirstEightBytesAndZeroesThePoints) {
    const std::string path = qd("clear.qd2");
    for (int64_t f = 1; f <= 3; ++f) put_record(path, f, full_record());
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    show(recording, 3);
    recording.Clear_Trace_Data();
    // The eight bytes kept include the 0xBEEF, so clearing must not build a new head but leave the
    // old one alone.
    const std::string cleared = full_record().substr(0, 8) + std::string(80, '\0');
    EXPECT_EQ(record_of(path, 2), cleared);
    EXPECT_EQ(record_of(path, 1), full_record());

    // Frame 2 has been cleared already, and clearing it again must leave it the same.
    recording.Clear_all_Traces();
    for (int64_t f = 1; f <= 3; ++f) EXPECT_EQ(record_of(path, f), cleared) << f;
}

TEST_F(SwingTraceTest, TheEditsNeedAFrameAFieldAndAChannel) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("edit.qd2")));
    EXPECT_EQ(Error_Number_Of([&] { recording.Update_Trace_Data(1, 1, 1); }), errSubscript) << "no frame read";
    // Reading a frame is not enough for an edit: the parity comes from drawing a field, so the
    // same error is expected until show has been called.
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    EXPECT_EQ(Error_Number_Of([&] { recording.Update_Trace_Data(1, 1, 1); }), errSubscript) << "no field drawn";
    show(recording, 2);
    // 0 and 11 are the nearest numbers outside the channels 1 to 10, and both reading and writing
    // must refuse them.
    for (const int16_t channel : {int16_t{0}, int16_t{11}}) {
        EXPECT_EQ(Error_Number_Of([&] { recording.Update_Trace_Data(channel, 1, 1); }), errSubscript);
        EXPECT_EQ(Error_Number_Of([&] { recording.Trace_X(channel); }), errSubscript);
    }
}

TEST_F(SwingTraceTest, AnAviFramesPointIsWrittenIntoItsChunk) {
    const tools::AVI_Summary layout = Write_Test_AVI(temp_path("swing.avi"), 3);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(layout.path));
    show(recording, 5);
    recording.Update_Trace_Data(2, -3, 4);
    // Field 5 lies in frame 3, whose chunk is entry 2 of the offsets, as they count from 0. The 8
    // steps over the chunk's identifier and size to reach the frame's data.
    const std::string record = File_Bytes_At(layout.path, static_cast<size_t>(layout.frame_chunk_offsets[2]) + 8 + Record, 88);
    EXPECT_EQ(record.substr(0, 4), "QDTD");
    EXPECT_EQ(Value_At(record, X_At(1, 2)), -3);
    EXPECT_EQ(Value_At(record, Y_At(1, 2)), 4);

    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(layout.path));
    reader.Read_Trace_Array();
    int16_t x = 0, y = 0;
    reader.Trace_Array_Coords(2, 5, x, y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 4);
}

TEST_F(SwingTraceTest, FfprobeReadsAnAviWithPointsInItsFrames) {
    if (!Ffprobe_Installed()) GTEST_SKIP() << "ffprobe is not installed";
    const std::string path = Write_Test_AVI(temp_path("points.avi"), 3).path;
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        // Six fields are both fields of all three frames, so each frame is written to twice before
        // ffprobe reads the file. The block closes the recording first.
        for (int32_t field = 1; field <= 6; ++field) {
            show(recording, field);
            recording.Update_Trace_Data(1, static_cast<int16_t>(field), 9);
        }
    }
    Expect_Ffprobe_Reads(path, 3);
}

TEST_F(SwingTraceTest, AVdvFrameIsChangedOnlyInTheBuffer) {
    const std::string path = temp_path("old.vdv");
    Write_VDV(path, VDV_Plan{});
    const std::string before = Read_File_Bytes(path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    // Clearing needs only a frame that has been read; unlike an update it works without a drawn
    // field, since it concerns both parities.
    recording.Clear_Trace_Data();
    EXPECT_EQ(Read_File_Bytes(path), before);
    const auto data = recording.Frame_Data();
    EXPECT_EQ(std::string(data.begin() + Record + 8, data.begin() + Record + 88), std::string(80, '\0'));
}

TEST_F(SwingTraceTest, ChannelAttributesAreKeptInTheHeaderFile) {
    const std::string path = qd("attributes.qd2");
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        // These are the answers for a channel whose attributes have not been set yet. The setters
        // after them write the file themselves, as no call here saves the header.
        EXPECT_EQ(recording.Trace_Color(2), 0);
        EXPECT_EQ(recording.Trace_Name(2), "noname");
        EXPECT_FALSE(recording.Trace_Bezier(2));
        EXPECT_EQ(recording.Trace_Thickness(2), 1);
        EXPECT_TRUE(recording.Trace_Color(2, 16711680));
        EXPECT_TRUE(recording.Trace_Name(2, "club head"));
        EXPECT_TRUE(recording.Trace_Bezier(2, true));
        EXPECT_TRUE(recording.Trace_Thickness(2, 3));
    }
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Trace_Color(2), 16711680);
    EXPECT_EQ(reader.Trace_Name(2), "club head");
    EXPECT_TRUE(reader.Trace_Bezier(2));
    EXPECT_EQ(reader.Trace_Thickness(2), 3);
}

TEST_F(SwingTraceTest, AColourThatIsNoNumberReadsAsZero) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("colour.qd2")));
    // The document keeps the colour as text, so it can hold a word that the recording object's own
    // setter, which takes a number, is not used to store.
    recording.Header_Document().Trace_Color(1, "red");
    EXPECT_EQ(recording.Trace_Color(1), 0);
    // Reading a channel that does not exist gives an empty answer, 0 or "", while setting its name
    // raises an error.
    EXPECT_EQ(recording.Trace_Color(11), 0) << "no such channel";
    EXPECT_EQ(recording.Trace_Name(11), "");
    EXPECT_EQ(Error_Number_Of([&] { recording.Trace_Name(11, "x"); }), errObjectNotSet);
}

}  // namespace
}  // namespace kv::test
