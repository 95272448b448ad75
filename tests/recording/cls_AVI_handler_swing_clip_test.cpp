// The swing-analysis clip and grading members of the recording object on qd2, vdv and AVI
// recordings, read back by a fresh recording object.
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

#include "display_recordings.h"
#include "dormant_recordings.h"

#include <QDateTime>
#include <filesystem>

namespace kv::test {
namespace {

// The text properties that only change the document: each let and its get.
struct Text_Property {
    // Let and get share one overloaded name, and the declared pointer types decide which overload
    // is taken. That is why both entries of a row below can read the same.
    void (cls_AVI_handler::*let)(const std::string&);
    std::string (cls_AVI_handler::*get)();
};
// A row added here is covered at once by both the writing and the reading loop of the grades test.
const Text_Property Text_Properties[] = {
    {&cls_AVI_handler::Graded_at, &cls_AVI_handler::Graded_at},
    {&cls_AVI_handler::Grade_slice, &cls_AVI_handler::Grade_slice},
    {&cls_AVI_handler::Grade_direction, &cls_AVI_handler::Grade_direction},
    {&cls_AVI_handler::Grade_top, &cls_AVI_handler::Grade_top},
    {&cls_AVI_handler::Grade_toe, &cls_AVI_handler::Grade_toe},
    {&cls_AVI_handler::Grade_club, &cls_AVI_handler::Grade_club},
    {&cls_AVI_handler::Grade_comment, &cls_AVI_handler::Grade_comment},
    {&cls_AVI_handler::Venue, &cls_AVI_handler::Venue},
    {&cls_AVI_handler::Subject_name, &cls_AVI_handler::Subject_name},
    {&cls_AVI_handler::anp_filename, &cls_AVI_handler::anp_filename},
    {&cls_AVI_handler::SpecApp, &cls_AVI_handler::SpecApp},
};

// The setters that mark a point in the swing take the field shown, so a test draws the field first
// and then calls the setter. What was stored is then checked through a second object on the same
// path, which can know it only from the file.
class SwingClipTest : public KvTest {
protected:
    // A qd2 recording whose header carries the swing-analysis section.
    std::string swing(const std::string& name = "swing.qd2", int64_t frames = 10) {
        return Write_QD_With_Header(temp_path(name), frames, Default_Header_Text(frames, true));
    }
    // ASSERT_EQ leaves only this helper when it fails, not the calling test, which goes on with
    // its next line.
    void show(cls_AVI_handler& recording, int32_t field) {
        ASSERT_EQ(recording.Draw_field_3(field, box, false, 1, false), cls_AVI_handler::Draw_Result::Drawn);
    }
    // A one-stream vdv file whose record gives `frames` frames and the selection start; it holds
    // one frame.
    std::string vdv(int32_t frames, uint16_t selection_start) {
        const std::string path = temp_path("clip.vdv");
        Write_VDV(path, VDV_Plan{.streams = 1, .frames = 1, .selection_start = selection_start});
        std::string file = Read_File_Bytes(path);
        // The frame count is four little-endian bytes at offset 32. Replacing them with the same
        // number of bytes leaves everything behind them in place.
        file.replace(32, 4, LE32_Bytes(static_cast<uint32_t>(frames)));
        Write_File_Bytes(path, file);
        // The file is as long as its count says (sparse beyond the one real frame), so the
        // recording offers every counted frame.
        std::filesystem::resize_file(path, 21974 + static_cast<uintmax_t>(frames) * 144000);
        return path;
    }

    QImage box = Picture_Box(72, 58);
};

TEST_F(SwingClipTest, StreamOffsetsOnlyForStreamsOneToThree) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(swing()));
    // The whole document is compared as text, so a stream number outside 1 to 3 is shown to change
    // nothing in it, neither an offset nor an added element.
    const std::string before = recording.Header_Document().XML_string();
    recording.Stream_offset(0, 5);
    recording.Stream_offset(4, 5);
    EXPECT_EQ(recording.Header_Document().XML_string(), before);
    recording.Stream_offset(2, -12);
    EXPECT_EQ(recording.Header_Document().Offset_fields(2), -12);
}

TEST_F(SwingClipTest, ImpactAndTopAreTheFieldsShownOfAQdRecording) {
    const std::string path = swing();
    {
        // The inner block ends this object's life before the reader opens the same file.
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        show(recording, 7);
        EXPECT_TRUE(recording.Set_Impact_Frame());
        // Moving on to field 12 must not move the impact, which stays at 7. The stored numbers are
        // fields, not frames, whatever the setters' names say: field 7 lies in frame 4.
        show(recording, 12);
        EXPECT_TRUE(recording.Set_Top_Frame());
        EXPECT_EQ(recording.Impact_field(), 7);
    }
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Impact_field(), 7);
    EXPECT_EQ(reader.Top_field(), 12);
}

TEST_F(SwingClipTest, AnAvisImpactIsNotSetButItsHeaderIsWrittenBack) {
    clock.set_now(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    const std::string path = Write_Test_AVI(temp_path("swing.avi"), 3, true).path;
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    show(recording, 3);
    // For an AVI the setters still return true although no impact field comes into being, so their
    // result does not tell whether a field was stored.
    EXPECT_TRUE(recording.Set_Impact_Frame());
    EXPECT_TRUE(recording.Set_Top_Frame());
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Header_Document().Update_Time(), recording.Header_Document().Update_Time());
    // Equal times alone would also be found if neither header had been stamped, so the text for a
    // header without an update is ruled out as well.
    EXPECT_NE(reader.Header_Document().Update_Time(), "not updated");
    EXPECT_EQ(Error_Number_Of([&] { reader.Impact_field(); }), errObjectNotSet) << "no impact field was made";
}

TEST_F(SwingClipTest, TrimmedStartAndEndByKind) {
    const std::string avi = Write_Test_AVI(temp_path("clip.avi"), 2).path;
    const std::string old = vdv(3, 7);
    const std::string qd = swing();
    const struct {
        std::string path;
        int32_t start;
        int32_t end;
    } cases[] = {{avi, 1, 0}, {old, 7, 0}, {qd, 0, 0}};
    for (const auto& c : cases) {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(c.path));
        // A frame has to be read before the trimmed start is asked for, because a vdv recording
        // takes it from the record at that point. The 7 expected for that file is the selection
        // start it was written with.
        ASSERT_TRUE(recording.Read_Frame(1, 1));
        EXPECT_EQ(recording.Trimmed_Start(), c.start) << c.path;
        EXPECT_EQ(recording.Trimmed_End(), c.end) << c.path;
    }
}

TEST_F(SwingClipTest, CountingTheClipsFieldsAgainGivesTheSameCount) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(vdv(500, 10)));
    ASSERT_EQ(recording.Num_fields(), 1000);
    ASSERT_TRUE(recording.Read_Frame(1, 1));  // takes the trimmed start from the record
    // The count is 1000 fields less the trimmed start of 10. The second call must begin from the
    // full count again; taking 10 off the previous result would give 980.
    recording.Calculate_Number_of_Fields();
    EXPECT_EQ(recording.Num_fields(), 990);
    recording.Calculate_Number_of_Fields();
    EXPECT_EQ(recording.Num_fields(), 990);
    EXPECT_TRUE(take_error_reports().empty()) << "a vdv recording has no stream flags to read";
}

TEST_F(SwingClipTest, TheClipsStartAndEndAreStream1sSelection) {
    const std::string path = swing();
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        show(recording, 9);
        // The setters write the header themselves: nothing in this block asks for it, yet the next
        // object finds 9 and 15 in the file.
        recording.Set_Start_frame();
        show(recording, 15);
        recording.Set_End_frame();
        EXPECT_EQ(recording.Num_fields(), 20) << "a qd recording has no trimmed start";
    }
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        EXPECT_EQ(recording.Selection_start(), 9);
        EXPECT_EQ(recording.Selection_end(), 15);
        // This gives Clear_End_Frame something to reset. The recording's trimmed end is 0 to begin
        // with, so without this line the last check would hold even if clearing never touched it.
        recording.Header_Document().trimmed_End_Field(15);
        recording.Clear_Start_Frame();
        recording.Clear_End_Frame();
    }
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Selection_start(), 0);
    EXPECT_EQ(reader.Header_Document().trimmed_End_Field(), 0);
}

TEST_F(SwingClipTest, FrameCountAndSelectionRectangleAreWrittenBack) {
    const std::string path = swing();
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        EXPECT_TRUE(recording.Set_Frames_no(4));
        // The arguments are bottom, left, right and top, in that order. Four different values make
        // any mix-up show in the checks below.
        EXPECT_TRUE(recording.Set_Selrect_stream1(500, 10, 700, 20));
    }
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.num_frames(), 4);
    const Stream_Info& stream = reader.Stream_Table(1);
    EXPECT_EQ(stream.bottom, 500);
    EXPECT_EQ(stream.left, 10);
    EXPECT_EQ(stream.right, 700);
    EXPECT_EQ(stream.top, 20);
}

TEST_F(SwingClipTest, GradesAndNotesChangeTheDocumentUntilTheHeaderIsWritten) {
    const std::string path = swing();
    const std::string before = Read_File_Bytes(path);
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        // Each let is called through its member pointer. These changes stay in memory, so the file
        // must be byte for byte the same until Write_XML_header is called.
        for (const Text_Property& property : Text_Properties) (recording.*property.let)("noted");
        recording.Graded_active(true);
        recording.comment(2, "second comment");
        recording.anp_line(150, "last line");
        recording.anp_file_lines(150);
        recording.Camera_ID(2, "side camera");
        recording.Save_Graph_object(3, 2, 1, 65280, 1, 2, true, 10, 11, 12, 13, 14, 15, 16, 17);
        EXPECT_EQ(Read_File_Bytes(path), before) << "the caller writes the header";
        ASSERT_TRUE(recording.Write_XML_header());
    }
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    for (const Text_Property& property : Text_Properties) EXPECT_EQ((reader.*property.get)(), "noted");
    EXPECT_TRUE(reader.Graded_active());
    EXPECT_EQ(reader.comment(2), "second comment");
    // Setting comment 2 leaves comment 1 with the text it already had in the header.
    EXPECT_EQ(reader.comment(1), "0000");
    EXPECT_EQ(reader.anp_line(150), "last line");
    EXPECT_EQ(reader.anp_file_lines(), 150);
    EXPECT_EQ(reader.Camera_ID(2), "side camera");
    // Load_Graph_object hands its results back through its arguments, so they must be variables.
    // They start at 0 or false while the stored values are all different from that, so a value
    // left unfilled is noticed.
    int16_t number = 3, type = 0, layer = 0, line_type = 0, line_width = 0;
    int32_t colour = 0;
    bool filled = false;
    int16_t p[8] = {};
    reader.Load_Graph_object(number, type, layer, colour, line_type, line_width, filled, p[0], p[1], p[2], p[3], p[4],
                             p[5], p[6], p[7]);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(layer, 1);
    EXPECT_EQ(colour, 65280);
    EXPECT_EQ(line_type, 1);
    EXPECT_EQ(line_width, 2);
    EXPECT_TRUE(filled);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], 10 + i);
}

TEST_F(SwingClipTest, DvHeaderImpactTimeAndTheFixedAnswers) {
    const std::string avi = Write_Test_AVI(temp_path("impact.avi"), 2).path;
    // "IMP" among the first 1000 bytes (in the main header's reserved bytes) marks the impact.
    std::string file = Read_File_Bytes(avi);
    // Three bytes replace three, so no chunk of the file moves. The offset 72 counts from 0 while
    // impact_pos counts from 1, hence the 73 below.
    file.replace(72, 3, "IMP");
    Write_File_Bytes(avi, file);
    const std::string old = vdv(2, 0);
    const std::string qd = swing();
    const std::string raw = Copy_Fixture("pal_timecode.dv", temp_path("raw.dv"));
    // The qd2 and vdv files count as having a DV header; the AVI and the raw dv stream do not.
    const std::pair<std::string, bool> dv_header[] = {{avi, false}, {old, true}, {qd, true}, {raw, false}};
    for (const auto& [path, expected] : dv_header) {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        EXPECT_EQ(recording.Has_DV_Header(), expected) << path;
    }

    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(avi));
    EXPECT_EQ(recording.impact_pos(), 73);
    // The position is turned into a time at 20 ms a step, 73 * 20 = 1460.
    EXPECT_EQ(recording.Impact_Time(), 73 * 20);
    EXPECT_EQ(recording.Model_frame_at_Impact(), 0);
    EXPECT_EQ(recording.Club_Speed(), 0);
    EXPECT_FALSE(recording.Is_Deinterlaced());
    EXPECT_FALSE(recording.has_selrect());
    ASSERT_TRUE(recording.Open_File(qd));
    EXPECT_EQ(recording.Model_FileName(), "xxx");
}

}  // namespace
}  // namespace kv::test
