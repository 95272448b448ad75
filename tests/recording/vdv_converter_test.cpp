// The converter of older vdv recordings into qd2 recordings: the new file against its source,
// and what it does about an existing qd2, a file it cannot create and a record of too many lanes.
#include "recording/cls_AVI_handler.h"
#include "recording/rewrite_journal.h"
#include "recording/vdv_converter.h"
#include "platform/file_writes.h"
#include "platform/seam.h"
#include "support/errors.h"

#include "old_vdv_files.h"
#include "recording_writer_files.h"

#include <cerrno>
#include <filesystem>
#include <gmock/gmock.h>
#include <limits>

namespace kv::test {
namespace {

using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

// The conversion tests write an old vdv file, queue the answers the dialogs will give, click the
// menu command and compare the files left on disk. The converter is handed open_recording, which
// holds no file except in TheRecordingOpenInTheMainWindowIsNeverReplaced.
class ConverterTest : public KvTest {
protected:
    // With the default plan the file has five whole frames, so a test that leaves the plan alone
    // expects "5 frames converted!" and 5 * 144000 bytes of frame data.
    std::string old_file(const std::string& name, const Old_VDV_Plan& plan = {}) {
        const std::string path = temp_path(name);
        Write_Old_VDV(path, plan);
        return path;
    }
    // Runs the menu command on `path`, answering the conversion message when one is due.
    void convert(const std::string& path, std::optional<int> frames) {
        // Answers are queued before the click, because the whole conversion runs inside
        // item_convert_Click.
        dialogs.answer_open_file(path);
        // The optional is tested, not the number in it, so a count of 0 still queues "0 frames
        // converted!".
        if (frames) dialogs.answer_message(std::to_string(*frames) + " frames converted!", vbOK);
        VDV_Converter(open_recording).item_convert_Click();
    }
    // The path in the question is spelled as the converter derives it from the chosen source, so a
    // source picked through a linked folder gives the linked spelling here too.
    std::string replace_question(const std::string& path) { return path + " already exists. Replace it?"; }

    // The main window's recording, which the converter never replaces.
    cls_AVI_handler open_recording;
};

// Works on the text of the path alone; none of these files has to exist. Only the last dot after
// the last slash starts a suffix: "heat.old.VDV" keeps ".old", and the bare dot of "heat." is
// replaced, not doubled.
TEST_F(ConverterTest, NewPathTakesTheSuffixQd2) {
    EXPECT_EQ(VDV_Converter::QD2_Path_Of("/r/heat 3.vdv"), "/r/heat 3.qd2");
    EXPECT_EQ(VDV_Converter::QD2_Path_Of("/r/heat.old.VDV"), "/r/heat.old.qd2");
    EXPECT_EQ(VDV_Converter::QD2_Path_Of("/r.d/heat"), "/r.d/heat.qd2") << "the dot of a folder is not the suffix";
    EXPECT_EQ(VDV_Converter::QD2_Path_Of("heat."), "heat.qd2");
}

TEST_F(ConverterTest, ConvertedRecordingHoldsTheSourceFramesAndRecord) {
    Old_VDV_Plan plan;
    // The hex escape ends before 'r' because that is no hex digit. A letter from a to f straight
    // after it would be read as part of the number.
    plan.event_name = "Regatta \xC5re";  // Latin-1 in the record
    // 5000 bytes after the fifth frame are less than the 144000 of a whole one, so they must not
    // reach the new file or its frame count.
    plan.part_frame = 5000;
    const std::string source = old_file("heat.vdv", plan);
    convert(source, 5);
    ASSERT_EQ(dialogs.log().front().extra, "Kelvaron Files (*.vdv)|*.vdv");

    const std::string target = temp_path("heat.qd2");
    const std::string file = Read_File_Bytes(target);
    ASSERT_EQ(file.size(), 100005u + 5 * 144000u) << "the unfinished frame is dropped";
    const std::string old_bytes = Read_File_Bytes(source);
    // The old frames begin at 13957, the default record length, and the new ones at 100005. The
    // length 5 * 144000 keeps the source's part frame out of the comparison.
    EXPECT_EQ(file.substr(100005), old_bytes.substr(13957, 5 * 144000));
    // The end mark fills bytes 99999 to 100004, so it must sit directly before the first frame.
    EXPECT_EQ(file.substr(99999, 6), "hdrend");

    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(target));
    EXPECT_EQ(reader.num_frames(), 5);
    EXPECT_TRUE(reader.rotated());
    EXPECT_TRUE(reader.Show_goalline());
    EXPECT_TRUE(reader.Lanes_locked());
    EXPECT_TRUE(reader.Lanes_flipped());
    EXPECT_EQ(reader.Heat_ID(1), "h99");
    // The single byte C5 of the old record has become the two bytes C3 85, the same letter in
    // UTF-8.
    EXPECT_EQ(reader.Event_name(), "Regatta \xC3\x85re");
    EXPECT_EQ(reader.Header_Document().Creation_date(), "09-05-17 14:03:22");
    // Milliseconds since midnight: 10 * 3600 * 1000 is ten o'clock.
    EXPECT_EQ(reader.Header_Document().Start_local_mill(1), 36000000);
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    reader.Get_Goalline(x1, y1, x2, y2);
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((std::array<int16_t, 4>{x1, y1, x2, y2}), (std::array<int16_t, 4>{100, 50, 120, 500}));
    EXPECT_EQ(reader.Lane_count(), 6);
    for (int16_t lane = 1; lane <= 6; ++lane) {
        EXPECT_EQ(reader.LaneX(lane), 10 * lane) << lane;
        EXPECT_EQ(reader.LaneY(lane), 999 + lane) << lane;
    }
    // The old record has a position for lane 7 as well, as its ten lanes run on in steps of 10.
    // Reading 0 shows that the copy stops at the lane count of 6.
    EXPECT_EQ(reader.LaneX(7), 0) << "only the record's lanes";
    for (int32_t f = 1; f <= 5; ++f) {
        ASSERT_TRUE(reader.Read_Frame(f, 1));
        EXPECT_EQ(std::string(reader.Frame_Data().begin(), reader.Frame_Data().end()), Marked_Frame(f, 1)) << f;
    }
}

// The start of the frames is taken from the length stored in the record, not from the usual 13957.
// The new file's header keeps its size, so its frames still begin at 100005. Comparing up to the
// end of the file also rules out bytes after the second frame.
TEST_F(ConverterTest, FramesBeginAtTheRecordLength) {
    Old_VDV_Plan plan;
    plan.record_length = 20000;
    plan.frames = 2;
    convert(old_file("long.vdv", plan), 2);
    const std::string file = Read_File_Bytes(temp_path("long.qd2"));
    EXPECT_EQ(file.substr(100005), Marked_Frame(1, 1) + Marked_Frame(2, 1));
}

TEST_F(ConverterTest, CancelDoesNothing) {
    dialogs.answer_open_file("");
    VDV_Converter(open_recording).item_convert_Click();
    // The one entry is the file dialog itself, so no question and no frame count followed it.
    EXPECT_EQ(dialogs.log().size(), 1u);
}

TEST_F(ConverterTest, ExistingQd2IsKeptOnNo) {
    const std::string source = old_file("kept.vdv");
    const std::string target = Write_Plain_QD(temp_path("kept.qd2"), 2);
    const std::string before = Read_File_Bytes(target);
    dialogs.answer_open_file(source);
    dialogs.answer_message(replace_question(target), vbNo);
    VDV_Converter(open_recording).item_convert_Click();
    EXPECT_EQ(Read_File_Bytes(target), before);
    // The question is the last entry in the log, so after No nothing more was said.
    const auto& question = dialogs.log().back();
    // The second button is No, so pressing Enter without reading keeps the existing file.
    EXPECT_EQ(question.style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
}

TEST_F(ConverterTest, ExistingQd2IsReplacedOnYes) {
    const std::string source = old_file("again.vdv");
    const std::string target = Write_Plain_QD(temp_path("again.qd2"), 2);
    dialogs.answer_open_file(source);
    dialogs.answer_message(replace_question(target), vbYes);
    dialogs.answer_message("5 frames converted!", vbOK);
    VDV_Converter(open_recording).item_convert_Click();
    // The size is that of a conversion into a fresh path: nothing of the earlier two-frame file
    // remains in front of or behind the new data.
    EXPECT_EQ(std::filesystem::file_size(target), 100005u + 5 * 144000u);
}

// The recording open in the main window stays the file at its path, whatever spelling of its
// folder the converted file's path takes: the converter never deletes or replaces it.
TEST_F(ConverterTest, TheRecordingOpenInTheMainWindowIsNeverReplaced) {
    const std::string folder = temp_path("heats");
    std::filesystem::create_directory(folder);
    // The link gives the same folder a second spelling, so comparing paths as text would not
    // notice that the target is the open file.
    std::filesystem::create_directory_symlink(folder, temp_path("linked"));
    for (const std::string& source_folder : {folder, temp_path("linked")}) {
        SCOPED_TRACE(source_folder);
        // The log must start empty in both rounds, as the number of prompts is checked below.
        dialogs.clear();
        old_file("heats/open.vdv");
        const std::string source = source_folder + "/open.vdv";
        // Written anew in both rounds, since the first round ends with this file replaced by a
        // converted one.
        const std::string open_path = Write_Plain_QD(folder + "/open.qd2", 2);
        ASSERT_TRUE(open_recording.Open_File(open_path));
        const std::string before = Read_File_Bytes(open_path);
        // The target follows the spelling of the source, while open_path keeps the real folder.
        // They differ as text in the second round only.
        const std::string target = source_folder + "/open.qd2";
        dialogs.answer_open_file(source);
        dialogs.answer_message("Can't convert into " + target +
                                   ": it is the recording open in the main window. Close it first.",
                               vbOK);
        VDV_Converter(open_recording).item_convert_Click();
        EXPECT_EQ(Read_File_Bytes(open_path), before);
        EXPECT_TRUE(open_recording.Holds_File_At(open_path));
        // The two prompts are the file dialog and the refusal.
        EXPECT_EQ(dialogs.prompt_texts().size(), 2u) << "no question about replacing it";

        // Once closed, it is an existing file like any other.
        open_recording.Close_File();
        dialogs.answer_open_file(source);
        dialogs.answer_message(replace_question(target), vbYes);
        dialogs.answer_message("5 frames converted!", vbOK);
        VDV_Converter(open_recording).item_convert_Click();
        EXPECT_EQ(std::filesystem::file_size(open_path), 100005u + 5 * 144000u);
    }
}

TEST_F(ConverterTest, ReadOnlyQd2IsNotDeleted) {
    const std::string source = old_file("ro.vdv");
    const std::string target = Write_Plain_QD(temp_path("ro.qd2"), 2);
    Make_Read_Only(target);
    const std::string before = Read_File_Bytes(target);
    dialogs.answer_open_file(source);
    // Yes is answered, so it is the file's state that stops the conversion and not the operator.
    dialogs.answer_message(replace_question(target), vbYes);
    dialogs.answer_message("Could not delete file: " + target + ", the file is probably read-only!", vbOK);
    VDV_Converter(open_recording).item_convert_Click();
    EXPECT_EQ(Read_File_Bytes(target), before);
}

TEST_F(ConverterTest, StopsWhenTheNewFileCannotBeCreated) {
    const std::string source = old_file("blocked.vdv");
    std::filesystem::create_directory(temp_path("blocked.qd2"));  // a folder where the file would go
    dialogs.answer_open_file(source);
    dialogs.answer_message("File error! Check capture folder! \r\n58 *", vbOK);
    VDV_Converter(open_recording).item_convert_Click();  // no "frames converted!", no appending anywhere
    EXPECT_TRUE(std::filesystem::is_directory(temp_path("blocked.qd2")));
    // An empty folder shows that no frame or header was written below the blocked name either.
    EXPECT_TRUE(std::filesystem::is_empty(temp_path("blocked.qd2")));
}

// The new path of "self.qd2" is "self.qd2", so source and target are one file. The refusal comes
// in place of the question about replacing it.
TEST_F(ConverterTest, AQd2IsNeverConvertedIntoItself) {
    const std::string path = Write_Plain_QD(temp_path("self.qd2"), 2);
    const std::string before = Read_File_Bytes(path);
    dialogs.answer_open_file(path);
    dialogs.answer_message("Can't convert a file into itself: " + path, vbOK);
    VDV_Converter(open_recording).item_convert_Click();
    EXPECT_EQ(Read_File_Bytes(path), before);
}

TEST_F(ConverterTest, LaneCountIsClampedToTheLanesTheRecordHolds) {
    // The record has room for ten lanes: 14 is cut to 10, -3 is raised to 0, and the limits 10 and
    // 0 pass unchanged.
    for (const auto& [count, lanes] : std::vector<std::pair<int16_t, int16_t>>{{14, 10}, {10, 10}, {-3, 0}, {0, 0}}) {
        SCOPED_TRACE(count);
        Old_VDV_Plan plan;
        plan.lane_count = count;
        plan.frames = 1;
        // Adding 10 gives the names lanes24, lanes20, lanes7 and lanes10. They differ, so no round
        // finds the qd2 of an earlier one and asks about replacing it.
        const std::string name = "lanes" + std::to_string(count + 10);
        convert(old_file(name + ".vdv", plan), 1);
        cls_AVI_handler reader;
        ASSERT_TRUE(reader.Open_File(temp_path(name + ".qd2")));
        EXPECT_EQ(reader.Lane_count(), lanes);
        for (int16_t lane = 1; lane <= lanes; ++lane) EXPECT_EQ(reader.LaneX(lane), 10 * lane);
        EXPECT_EQ(reader.LaneX(11), 0);
    }
}

TEST_F(ConverterTest, FileWithoutFramesKeepsWhatTheWritingMembersStored) {
    Old_VDV_Plan plan;
    plan.frames = 0;
    // One byte short of a whole frame, the largest remainder that still counts as no frame.
    plan.part_frame = 143999;
    convert(old_file("empty.vdv", plan), 0);
    const std::string target = temp_path("empty.qd2");
    EXPECT_EQ(std::filesystem::file_size(target), 100005u);
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(target));
    EXPECT_EQ(reader.num_frames(), 0);
    EXPECT_EQ(reader.Event_name(), "Old regatta") << "the last member that writes the file";
    EXPECT_EQ(reader.Heat_ID(1), "h99");
    // The count is already in the file although the lane positions are not, as the next check
    // shows. With frames to append, the positions do arrive: the five-frame test reads 10 for lane
    // 1.
    EXPECT_EQ(reader.Lane_count(), 6);
    EXPECT_EQ(reader.LaneX(1), 0) << "set after the last write, and nothing writes at the close";
}

// Whichever write the disk has no room for, the conversion either completes (every frame and the
// header, counted) or leaves no new file, says that it failed and why, and counts nothing; the
// vdv file stays as it was.
TEST_F(ConverterTest, AConversionThatCannotWriteEverythingLeavesNoFileAndSaysWhy) {
    Old_VDV_Plan plan;
    plan.frames = 2;
    const std::string source = old_file("full.vdv", plan);
    const std::string source_bytes = Read_File_Bytes(source);
    const std::string target = temp_path("full.qd2");
    int64_t writes = 0;
    {
        // With a limit no run can reach, no write fails and the seam only counts. The count tells
        // the loop below how many places there are to fail at.
        platform::FailingFileWrites counting(std::numeric_limits<int64_t>::max());
        platform::ScopedSeam<platform::FileWrites> seam(&counting);
        convert(source, 2);
        writes = counting.calls();
    }
    // Two writes could be the two frames alone; more are needed for the loop to reach the header
    // as well.
    ASSERT_GT(writes, 2);
    dialogs.clear();
    std::vector<std::string> failures;
    // One complete conversion for each n, with write n as the point where the disk becomes full.
    for (int64_t n = 1; n <= writes; ++n) {
        SCOPED_TRACE("full from write " + std::to_string(n));
        // Left by the counting run or an earlier round, the file would bring up the question about
        // replacing it, for which no answer is queued.
        std::filesystem::remove(target);
        // A complete rewrite whose journal could not be removed leaves it; it is no concern here.
        std::filesystem::remove(Rewrite_Journal_Path(target));
        platform::FailingFileWrites full(n, ENOSPC, platform::FailingFileWrites::Mode::Fail, true);
        // Declared after the failing writer, so it is destroyed first and the seam never points to
        // a dead object.
        platform::ScopedSeam<platform::FileWrites> seam(&full);
        // Only the file dialog gets an answer. Which message follows depends on n, so it is read
        // from the log afterwards.
        dialogs.answer_open_file(source);
        VDV_Converter(open_recording).item_convert_Click();
        take_error_reports();
        std::vector<std::string> said;
        for (const auto& prompt : dialogs.log())
            if (prompt.kind == platform::ScriptedDialogs::Kind::Message) said.push_back(prompt.text);
        dialogs.clear();
        // Exactly one message: success and failure are never both reported, and silence is an
        // error too. The accesses to said[0] below rely on this.
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        EXPECT_EQ(Read_File_Bytes(source), source_bytes);
        // A failing write may still end in success, but then the file must be whole: it is opened
        // and its frames and header fields are read.
        if (said[0] == "2 frames converted!") {
            cls_AVI_handler reader;
            ASSERT_TRUE(reader.Open_File(target));
            EXPECT_EQ(reader.num_frames(), 2);
            EXPECT_EQ(reader.Heat_ID(1), "h99");
            EXPECT_EQ(reader.Event_name(), "Old regatta");
            continue;
        }
        failures.push_back(said[0]);
        // Searching backwards from position 0 can only match at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(said[0].rfind("Converting " + source + " failed: ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(target + " was removed. " + source + " is unchanged."), std::string::npos) << said[0];
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_FALSE(std::filesystem::exists(Rewrite_Journal_Path(target)));
    }
    // Why: the frame and the system's reason, or the header.
    using ::testing::Contains;
    using ::testing::HasSubstr;
    // At least one n must have led to each of these three texts. ENOSPC appears as "Disk full",
    // and a failure at frame 1 adds that no recording was made.
    EXPECT_THAT(failures, Contains(HasSubstr("failed: frame 1 could not be written (Disk full). No recording was made")));
    EXPECT_THAT(failures, Contains(HasSubstr("failed: frame 2 could not be written (Disk full).")));
    EXPECT_THAT(failures, Contains(HasSubstr("failed: the header of the new recording could not be written.")));
}

TEST_F(ConverterTest, RecordLengthBelowZeroIsReported) {
    Old_VDV_Plan plan;
    plan.record_length = -5;
    dialogs.answer_open_file(old_file("bad.vdv", plan));
    VDV_Converter(open_recording).item_convert_Click();
    // No message is queued for this case: the failure arrives as an error report naming the menu
    // handler, and no qd2 is left behind.
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("item_convert_Click of Form Frm_kanot_2"), std::string::npos) << reports[0];
    EXPECT_FALSE(std::filesystem::exists(temp_path("bad.qd2")));
}

TEST_F(ConverterTest, OldRecordFields) {
    Old_VDV_Plan plan;
    plan.capture_time = std::string(20, 'c');  // no zero byte: the whole field
    const std::string bytes = Old_VDV_Record(plan);
    Old_VDV_header record;
    // std::copy does not check the destination, so the record's byte array must be at least as
    // long as the generated record.
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    EXPECT_EQ(record.Record_Length(), 13957);
    EXPECT_EQ(record.Capture_Time(), std::string(20, 'c'));
    // Goal counts from 0 and lanes count from 1: Goal(3) is the fourth value and Lane_X(10) the
    // last lane, which is why 4 and 11 throw below.
    EXPECT_EQ(record.Goal(3), 500);
    EXPECT_EQ(record.Event_Name(), "Old regatta");
    EXPECT_TRUE(record.Lanes_Flipped());
    EXPECT_EQ(record.Lane_X(10), 100);
    // The plan's Y positions are 999 + lane, so lane 10 has 1009.
    EXPECT_EQ(record.Lane_Y(10), 1009);
    EXPECT_THROW(record.Lane_X(11), RuntimeError);
    EXPECT_THROW(record.Goal(4), RuntimeError);
    EXPECT_EQ(record.Lane_Count(), 6);
    EXPECT_EQ(record.Start_Local_Mill(), 36000000);
}

}  // namespace
}  // namespace kv::test
