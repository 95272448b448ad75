// The recording object's properties over the other programs' header fields, the clip's selected
// fields and the rewrite of a vdv file's header record.
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/little_endian.h"

#include "recording_writer_files.h"

#include <filesystem>

namespace kv::test {
namespace {

// Turns the outcome of a call into one number: the RuntimeError's own number, or 0 when the call
// returns normally. Other exception types are not caught here and leave the helper.
int32_t Error_Of(const std::function<void()>& call) {
    try {
        call();
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

// Both helpers hand back only a path. The handler used to prepare a swing file is local and gone
// by then, so each test opens the file with its own object.
class AnalysisPropertiesTest : public KvTest {
protected:
    // A qd2 recording whose header is the default document with the swing-analysis section.
    std::string swing_recording(const std::string& name) {
        const std::string path = Write_Plain_QD(temp_path(name), 2);
        cls_AVI_handler recording;
        // EXPECT and not ASSERT, because ASSERT macros return without a value and a helper
        // returning a string cannot use them.
        EXPECT_TRUE(recording.Open_File(path));
        Cls_XML_header& header = recording.Header_Document();
        // The switch is set before Create_Header builds the document, and only Write_XML_header
        // brings the result into the file. Without that last call a test reopening the path would
        // find the header of Write_Plain_QD.
        header.Pelking(true);
        header.Create_Header();
        EXPECT_TRUE(recording.Write_XML_header());
        return path;
    }

    std::string vdv_recording(const std::string& name, uint16_t selection_start = 7) {
        const std::string path = temp_path(name);
        Write_VDV(path, {.selection_start = selection_start});
        return path;
    }
};

TEST_F(AnalysisPropertiesTest, SwingFieldsComeFromTheHeader) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(swing_recording("swing.qd2")));
    EXPECT_FALSE(recording.Has_weight_data());
    EXPECT_EQ(recording.Player_Comment(), "xxx");
    EXPECT_EQ(recording.model_size_factor(), 0.0f);

    Cls_XML_header& header = recording.Header_Document();
    header.Has_weight_data(true);
    // Values are set per stream number but read back without one. 150, -4 and 9 all differ, so a
    // getter returning its neighbour's field would show. Nothing is saved here: the properties
    // answer from the document in memory.
    header.model_size_factor(1, 150);
    header.model_X_offset(1, -4);
    header.model_Y_offset(1, 9);
    header.model_size_factor(2, 99);  // the properties read stream 1
    header.model_X_offset(2, 99);
    EXPECT_TRUE(recording.Has_weight_data());
    EXPECT_EQ(recording.model_size_factor(), 150.0f);
    EXPECT_EQ(recording.model_X_offset(), -4);
    EXPECT_EQ(recording.model_Y_offset(), 9);
}

TEST_F(AnalysisPropertiesTest, UpdatePlayerCommentWritesTheFile) {
    const std::string path = swing_recording("comment.qd2");
    const std::string before = Read_File_Bytes(path);
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        // This setter saves by itself, with no Write_XML_header after it. The enclosing block ends
        // the handler's life before the bytes are compared and a second handler reads the text
        // back.
        EXPECT_TRUE(recording.Update_Player_Comment(3, "keeps the head still"));
        EXPECT_EQ(recording.Player_Comment(), "keeps the head still");
    }
    EXPECT_NE(Read_File_Bytes(path), before);
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Player_Comment(), "keeps the head still");
}

TEST_F(AnalysisPropertiesTest, WithoutTheSwingSectionItsFieldsFail) {
    // The header stays as Write_Plain_QD made it, without the Pelking step of swing_recording. The
    // swing fields then raise errObjectNotSet, while the model fields still answer, with 0.
    const std::string path = Write_Plain_QD(temp_path("plain.qd2"), 2);
    const std::string before = Read_File_Bytes(path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(Error_Of([&] { recording.Has_weight_data(); }), errObjectNotSet);
    EXPECT_EQ(Error_Of([&] { recording.Player_Comment(); }), errObjectNotSet);
    EXPECT_EQ(Error_Of([&] { recording.Update_Player_Comment(0, "x"); }), errObjectNotSet);
    EXPECT_EQ(Read_File_Bytes(path), before) << "nothing written";
    EXPECT_EQ(recording.model_size_factor(), 0.0f) << "the stream headers hold the model fields";
}

TEST_F(AnalysisPropertiesTest, SelectionOfAQdRecordingIsStreamOnesInTheDocument) {
    const std::string path = Write_Plain_QD(temp_path("clip.qd2"), 2);
    const std::string before = Read_File_Bytes(path);
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        EXPECT_EQ(recording.Selection_start(), 0);
        recording.Selection_start(40000);  // beyond 16 bits: a field of a long recording
        recording.Selection_end(70000);
        EXPECT_EQ(recording.Selection_start(), 40000);
        EXPECT_EQ(recording.Selection_end(), 70000);
        // The property without a stream number reaches stream 1 alone; stream 2 keeps its 0.
        EXPECT_EQ(recording.Header_Document().Selection_start(1), 40000);
        EXPECT_EQ(recording.Header_Document().Selection_start(2), 0);
        EXPECT_EQ(Read_File_Bytes(path), before) << "the document only";
        // The selection setters changed memory only, so the byte comparison has to stand before
        // this call, and the 70000 found by the second handler is owed to it.
        ASSERT_TRUE(recording.Write_XML_header());
    }
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Selection_end(), 70000);
}

TEST_F(AnalysisPropertiesTest, SelectionWithoutAHeaderDocumentReadsZero) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(Copy_Fixture("pal_audio_info.avi", temp_path("plain.avi"))));
    ASSERT_FALSE(recording.Has_XML_header());
    EXPECT_EQ(recording.Selection_start(), 0);
    EXPECT_EQ(recording.Selection_end(), 0);

    ASSERT_TRUE(recording.Open_File(Copy_Fixture("pal_audio_info_qdxm.avi", temp_path("header.avi"))));
    ASSERT_TRUE(recording.Has_XML_header());
    EXPECT_EQ(recording.Selection_end(), 0) << "its header has no stream header";
    // Getter and setter differ when stream 1 has no header element: reading gives 0, writing
    // raises errObjectNotSet, as there is nothing to hold the value.
    EXPECT_EQ(Error_Of([&] { recording.Selection_end(5); }), errObjectNotSet);
    // Replaces the whole document in memory with one that has a stream header. The getter then
    // finds 321, so the earlier 0 came from the absent element and not from the kind of file.
    recording.Header_Document().XML_string(
        "<QDX_header><stream_header id=\"1\"><sel_end>321</sel_end></stream_header></QDX_header>");
    EXPECT_EQ(recording.Selection_end(), 321);
}

TEST_F(AnalysisPropertiesTest, SelectionOfAVdvRecordingIsItsHeaderRecordInTheFile) {
    const std::string path = vdv_recording("old.vdv");
    const std::string before = Read_File_Bytes(path);
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        EXPECT_EQ(recording.Selection_start(), 7);
        EXPECT_EQ(recording.Selection_end(), 0);
        // For a vdv file each setter rewrites the header record on disk at once. End is set before
        // start, so reading the end again shows that the second rewrite kept the result of the
        // first.
        recording.Selection_end(1234);
        recording.Selection_start(-2);
        EXPECT_EQ(recording.Selection_end(), 1234);
    }
    const std::string after = Read_File_Bytes(path);
    ASSERT_EQ(after.size(), before.size());
    // Both fields are 16-bit little-endian. The end lies at bytes 3617 and 3618, and 1234 is
    // 0x04D2, stored as D2 04. The start lies just before it at 3615 and 3616, where -2 becomes
    // 65536 - 2 = 0xFFFE.
    EXPECT_EQ(LE16(reinterpret_cast<const uint8_t*>(after.data()) + 3617), 1234);
    EXPECT_EQ(LE16(reinterpret_cast<const uint8_t*>(after.data()) + 3615), 0xFFFE);
    // Only the four bytes 3615 to 3618 may differ. The fatal size check above keeps the index
    // valid in both strings, and the loop stops at the first difference to report one failure
    // instead of thousands.
    for (size_t at = 0; at < after.size(); ++at)
        if ((at < 3615 || at >= 3619) && after[at] != before[at]) {
            ADD_FAILURE() << "byte " << at << " changed";
            break;
        }

    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Selection_end(), 1234);
    EXPECT_EQ(reader.Selection_start(), -2);
}

TEST_F(AnalysisPropertiesTest, AVdvSelectionBeyondSixteenBitsIsRefusedBeforeAnythingChanges) {
    const std::string path = vdv_recording("long.vdv");
    const std::string before = Read_File_Bytes(path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // The record's fields are signed 16-bit, from -32768 to 32767. The range is checked before the
    // value is stored, so the getters still give 7 and 0. The error goes to the caller and no
    // dialog appears, unlike the refusals of the rewrite itself.
    EXPECT_EQ(Error_Of([&] { recording.Selection_start(40000); }), errOverflow);
    EXPECT_EQ(Error_Of([&] { recording.Selection_end(-32769); }), errOverflow);
    EXPECT_EQ(recording.Selection_start(), 7);
    EXPECT_EQ(recording.Selection_end(), 0);
    EXPECT_EQ(Read_File_Bytes(path), before);
    EXPECT_TRUE(dialogs.log().empty());
}

TEST_F(AnalysisPropertiesTest, RewriteDvHeaderRefusesWhatIsNoWritableVdvFile) {
    cls_AVI_handler closed;
    // The expected dialog is queued before the call that shows it. Its text is the error number, a
    // fixed phrase and the description, joined without a separator before the description.
    dialogs.answer_message("52 Error rewrite DV headerBad file name or number", platform::vbOK);
    closed.Rewrite_DV_header();

    // A qd recording's first bytes are its own header.
    const std::string qd = Write_Plain_QD(temp_path("keep.qd2"), 2);
    const std::string qd_before = Read_File_Bytes(qd);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd));
    dialogs.answer_message("5 Error rewrite DV headerThe open recording is no vdv file", platform::vbOK);
    recording.Rewrite_DV_header();
    EXPECT_EQ(Read_File_Bytes(qd), qd_before);

    const std::string vdv = vdv_recording("locked.vdv");
    Make_Read_Only(vdv);
    const std::string vdv_before = Read_File_Bytes(vdv);
    ASSERT_TRUE(recording.Open_File(vdv));
    ASSERT_TRUE(recording.Read_only());
    dialogs.answer_message("70 Error rewrite DV headerPermission denied", platform::vbOK);
    // The setter runs the rewrite, which reports error 70 in a dialog and does not raise it.
    // Afterwards the getter gives the file's 0 again, not the 5 that could not be stored.
    recording.Selection_end(5);
    EXPECT_EQ(Read_File_Bytes(vdv), vdv_before);
    EXPECT_EQ(recording.Selection_end(), 0) << "the record the file holds";
}

TEST_F(AnalysisPropertiesTest, AVdvWithoutRoomForTheWholeRecordBeforeItsFirstFrameIsNeverWritten) {
    const std::string refusal = "5 Error rewrite DV header";
    // Two ways for the 21974-byte record not to fit. With frame 1 at byte 20000 a full write would
    // overwrite 1974 bytes of picture data; a file cut to 21000 bytes is 974 short of one record.
    const struct {
        const char* name;
        VDV_Plan plan;
        size_t cut_to;  // the file's length; 0 for as written
        std::string message;
    } cases[] = {
        {"a shorter record: frame 1 begins at 20000", {.record_length = 20000}, 0,
         refusal + "The first frame begins at byte 20000, inside the 21974-byte header record"},
        {"a file shorter than the record", {.frames = 0}, 21000,
         refusal + "The file is shorter than its 21974-byte header record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp_path("short.vdv");
        Write_VDV(path, c.plan);
        if (c.cut_to > 0) std::filesystem::resize_file(path, c.cut_to);
        const std::string before = Read_File_Bytes(path);
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        // One answer for each of the three calls below: both setters and the direct rewrite meet
        // the same refusal. The final check on unanswered dialogs proves that each call showed its
        // message.
        for (int shown = 0; shown < 3; ++shown) dialogs.answer_message(c.message, platform::vbOK);
        recording.Selection_start(9);
        recording.Selection_end(30);
        EXPECT_FALSE(recording.Rewrite_DV_header());
        EXPECT_EQ(Read_File_Bytes(path), before);
        EXPECT_EQ(recording.Selection_start(), 7) << "the record the file holds";
        EXPECT_EQ(recording.Selection_end(), 0);
        EXPECT_TRUE(dialogs.unanswered().empty()) << ::testing::PrintToString(dialogs.unanswered());
    }
}

}  // namespace
}  // namespace kv::test
