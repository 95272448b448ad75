// The recording writer: new qd2 recordings laid out and filled, and header rewrites that change
// nothing but the header text, refuse what does not fit and never write a read-only recording.
#include "recording/Timecode_module.h"
#include "recording/cls_AVI_handler.h"
#include "recording/header_text.h"
#include "support/errors.h"
#include "support/globals.h"

#include "dormant_recordings.h"
#include "recording_writer_files.h"

#include "platform/file_writes.h"
#include "platform/seam.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/resource.h>

namespace kv::test {
namespace {

using platform::vbOK;

// Most tests compare the raw bytes of the file before and after a call, and then read it with a
// second object, so that values still held in the writer's memory cannot pass for stored ones.
class WriterTest : public KvTest {
protected:
    std::string plain_qd(const std::string& name, int64_t frames = 3) {
        return Write_Plain_QD(temp_path(name), frames);
    }
    // The bytes depend on the frame number, so a frame written twice or in the wrong place shows
    // in a comparison.
    static std::vector<uint8_t> frame_bytes(int64_t frame) { return Bytes_Of(Marked_Frame(frame, 1)); }
    // The full text of the message, ending in the path. It is queued before the store that is to
    // be refused, because the message is answered while that call runs.
    std::string refusal(const std::string& path) {
        return "The header does not fit into the file and was not written: " + path;
    }
    // The one error report expected, checked for its location and error number.
    void expect_one_report(const std::string& location, int32_t number) {
        // The reports are taken out here, so a later call in the same test counts new ones only.
        const std::vector<std::string> reports = take_error_reports();
        // A failure here leaves this helper but not the calling test; it keeps reports[0] from
        // being read when there is none.
        ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
        // The text after the location and the comma after the number close the match, so a longer
        // location or a number that merely starts with the same digits does not pass.
        EXPECT_NE(reports[0].find("Location of error: " + location + " line: "), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("error description: " + std::to_string(number) + ", "), std::string::npos)
            << reports[0];
    }
};

// ---- New recordings ----

TEST_F(WriterTest, NewRecordingIsLaidOutUpToTheMarker) {
    // Has to be set before the header is written, since the name is stored in it as the updating
    // program.
    Program_Title = "Kelvaron";
    const std::string path = temp_path("new.qd2");
    cls_AVI_handler recording;
    // The order is fixed: the name first, then Create_File, which opens the file, then
    // Initiate_file, which lays it out.
    recording.File_name(path);
    ASSERT_TRUE(recording.Create_File());
    EXPECT_TRUE(recording.File_open());
    EXPECT_EQ(recording.Current_File_Suffix(), "qd2");
    recording.Initiate_file();
    recording.Write_QDX_header();
    EXPECT_TRUE(recording.File_Initiated());
    // The marker starts at 99999 and is 6 bytes long, so the first frame belongs at 100005.
    EXPECT_EQ(recording.Write_Position(), 100005);
    // Counted from 1: the text starts at byte offset 20, as the substr calls below show.
    EXPECT_EQ(recording.XML_Start(), 21);

    const std::string file = Read_File_Bytes(path);
    ASSERT_EQ(file.size(), 100005u);
    EXPECT_EQ(file.substr(0, 4), "QDX1");
    // Offset 4 holds where the frames start, and offset 12 the length of the header text in bytes.
    EXPECT_EQ(LE32_At(file, 4), 100005u);
    const uint32_t length = LE32_At(file, 12);
    EXPECT_EQ(static_cast<int32_t>(length), recording.Header_Document().XML_len());
    EXPECT_EQ(file.substr(20, length), recording.Header_Document().XML_bytes());
    EXPECT_NE(file.find("<update_date>2010-04-18 11:11:00</update_date>"), std::string::npos);
    EXPECT_NE(file.find("<update_program>Kelvaron</update_program>"), std::string::npos);
    // All the room between the end of the text and the marker is zero. With a text of 5000 bytes
    // that would be 94979 zero bytes.
    EXPECT_EQ(file.substr(20 + length, 99999 - 20 - length), std::string(99999 - 20 - length, '\0'));
    EXPECT_EQ(file.substr(99999), "hdrend");
}

TEST_F(WriterTest, AppendedFramesFollowTheMarkerAndCloseCountsThem) {
    const std::string path = temp_path("three.qd2");
    {
        cls_AVI_handler recording;
        recording.File_name(path);
        ASSERT_TRUE(recording.Create_File());
        recording.Initiate_file();
        recording.Write_QDX_header();
        for (int64_t f = 1; f <= 3; ++f) EXPECT_TRUE(recording.Append_DV_frame(frame_bytes(f)));
        EXPECT_EQ(recording.DV_frames_appended(), 3);
        EXPECT_EQ(recording.Header_Document().Frames_no(), 0) << "counted only when the file is closed";
        recording.Close_File();
        // Closing moves the count into the header and sets it back to 0, so frames are not added
        // twice when the object is used again.
        EXPECT_EQ(recording.DV_frames_appended(), 0);
        EXPECT_EQ(recording.Header_Document().Frames_no(), 3);
        EXPECT_FALSE(recording.File_open());
    }
    const std::string file = Read_File_Bytes(path);
    ASSERT_EQ(file.size(), 100005u + 3 * 144000u);
    // Frame f starts at 100005 + (f - 1) * 144000: frame 2 at 244005 and frame 3 at 388005, with
    // nothing between the frames.
    for (int64_t f = 1; f <= 3; ++f)
        EXPECT_EQ(file.substr(100005 + static_cast<size_t>(f - 1) * 144000, 144000), Marked_Frame(f, 1)) << f;

    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.num_frames(), 3);
    ASSERT_TRUE(reader.Read_Frame(2, 1));
    EXPECT_EQ(std::string(reader.Frame_Data().begin(), reader.Frame_Data().end()), Marked_Frame(2, 1));
}

TEST_F(WriterTest, AppendingToAClosedObjectOpensTheRecordingAndAddsToItsCount) {
    const std::string path = plain_qd("two.qd2", 2);
    const std::string before = Read_File_Bytes(path);
    cls_AVI_handler recording;
    recording.File_name(path);
    // Only the name is set, so the call opens the file itself and leaves it open; the later
    // Close_File writes the count.
    ASSERT_TRUE(recording.Append_DV_frame(frame_bytes(9)));
    EXPECT_TRUE(recording.File_open());
    recording.Close_File();

    const std::string after = Read_File_Bytes(path);
    ASSERT_EQ(after.size(), before.size() + 144000);
    // The frame lands behind the last byte of the old file, and nothing else is added there.
    EXPECT_EQ(after.substr(before.size()), Marked_Frame(9, 1));
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    // The header said 2, and the one frame appended in this session is added to that.
    EXPECT_EQ(reader.num_frames(), 3);
}

TEST_F(WriterTest, AppendFailuresAreReportedAndCreateNothing) {
    cls_AVI_handler recording;
    recording.File_name(temp_path("missing.qd2"));
    // Appending opens a recording that is there but does not make a new one; that is left to
    // Create_File.
    EXPECT_FALSE(recording.Append_DV_frame(frame_bytes(1)));
    expect_one_report("append_dv_frame of cls_avi_handler", errFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(temp_path("missing.qd2")));

    recording.File_name(temp_path("short.qd2"));
    ASSERT_TRUE(recording.Create_File());
    recording.Initiate_file();
    const std::vector<uint8_t> part(1000, 0x1F);
    EXPECT_FALSE(recording.Append_DV_frame(part)) << "a frame is 144000 bytes";
    expect_one_report("append_dv_frame of cls_avi_handler", errInvalidCall);
    EXPECT_EQ(recording.DV_frames_appended(), 0);
    // The length is checked before anything is written: even the 1000 bytes handed over are not in
    // the file, which would shift later frames.
    EXPECT_EQ(std::filesystem::file_size(temp_path("short.qd2")), 100005u);
}

// Appending frames to a recording that reaches the file-size limit (ulimit -f): the program goes
// on and the failed write is reported like any other, instead of being ended by SIGXFSZ.
TEST_F(WriterTest, AFileSizeLimitIsAFailedWriteNotTheEndOfTheProgram) {
    // Both runs below use this path. Each runs in a child process, so the limit set there does not
    // reach the other tests.
    const std::string path = temp_path("limited.qd2");
    auto append_until_the_limit = [&] {
        // Create_File refuses a file that exists, so without this the second run would end with
        // code 2.
        std::filesystem::remove(path);  // left by the run before
        const rlimit limit{300000, 300000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        cls_AVI_handler recording;
        // The header and one frame end at 244005 bytes, under the limit of 300000; the second
        // frame would end at 388005 and cannot be written whole.
        recording.File_name(path);
        // The exit codes tell the steps apart: 2 for no file, 3 for a failed first frame, 4 when
        // the second frame was taken or not reported as a full disk, and 0 when all went as
        // expected.
        if (!recording.Create_File()) std::_Exit(2);
        recording.Initiate_file();
        if (!recording.Append_DV_frame(frame_bytes(1))) std::_Exit(3);  // ends at 244005 bytes
        const bool second = recording.Append_DV_frame(frame_bytes(2));
        const std::vector<std::string> reports = take_error_reports();
        const bool told = reports.size() == 1 && reports[0].find("error description: 61, Disk full") != std::string::npos;
        // The outcome has to leave the child as an exit code, since its memory and the reports
        // taken there are lost to the parent.
        std::_Exit(!second && told ? 0 : 4);
    };
    EXPECT_EXIT(append_until_the_limit(), ::testing::KilledBySignal(SIGXFSZ), "") << "what the limit does by itself";
    // The same steps with the signal turned into a failed write. The call has to come before the
    // limit is reached.
    EXPECT_EXIT(
        {
            platform::Report_Writes_Beyond_The_Size_Limit();
            append_until_the_limit();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(WriterTest, FramesWrittenAtTheWritePosition) {
    const std::string path = temp_path("plain.qd2");
    cls_AVI_handler recording;
    recording.File_name(path);
    ASSERT_TRUE(recording.Create_File());
    recording.Initiate_file();
    recording.Write_DV_frame(frame_bytes(1));
    // Both calls write at the current position and move it on by one frame, so the second frame
    // starts at 244005.
    recording.Write_frame(frame_bytes(2));
    EXPECT_EQ(recording.Write_Position(), 100005 + 2 * 144000);
    EXPECT_EQ(recording.DV_frames_appended(), 0) << "only appended frames are counted";

    const std::vector<uint8_t> part(10, 0x1F);
    recording.Write_DV_frame(part);
    expect_one_report("write_dv_frame of cls_avi_handler", errInvalidCall);
    // Write_DV_frame turns the same error into a report, while here it reaches the caller, who has
    // to be ready to catch it.
    EXPECT_THROW(recording.Write_frame(part), RuntimeError) << "no handler of its own";
    recording.Close_File();
    // The comparison runs to the end of the file, so it also shows that neither refused part left
    // a byte behind.
    EXPECT_EQ(Read_File_Bytes(path).substr(100005), Marked_Frame(1, 1) + Marked_Frame(2, 1));
}

TEST_F(WriterTest, CreateFileNeverWritesOverAnExistingFile) {
    const std::string path = temp_path("taken.qd2");
    Write_File_Bytes(path, "an older recording");
    cls_AVI_handler recording;
    recording.File_name(path);
    dialogs.answer_message("File already exists!", vbOK);
    EXPECT_FALSE(recording.Create_File());
    EXPECT_TRUE(Error_Flag);
    EXPECT_FALSE(recording.File_open());
    // Both calls have to do nothing here; the older content below would show any write of theirs.
    recording.Initiate_file();  // nothing without an open file
    recording.Write_QDX_header();
    EXPECT_EQ(Read_File_Bytes(path), "an older recording");
}

TEST_F(WriterTest, CreateFileInAMissingFolderShowsTheFileError) {
    cls_AVI_handler recording;
    recording.File_name(temp_path("no folder/new.qd2"));
    dialogs.answer_message("File error! Check capture folder! \r\n53 *", vbOK);
    EXPECT_FALSE(recording.Create_File());
    EXPECT_TRUE(Error_Flag);
    // A number of 0 means that the object holds no file after the failure.
    EXPECT_EQ(recording.file_num(), 0);
}

TEST_F(WriterTest, TimeCodeBreaksOfAppendedFramesAreTraced) {
    // The breaks are read from the trace, so the viewer is marked present before the first frame
    // is appended.
    trace.set_viewer_present(true);
    const std::string dv = Read_File_Bytes(Fixture("pal_timecode.dv"));  // 10:20:30, frames 0 and 1
    // Counted from 0: index 1 takes bytes 144000 to 287999.
    const auto frame_of = [&](size_t index) { return Bytes_Of(dv.substr(index * 144000, 144000)); };
    const std::vector<uint8_t> first = frame_of(0), second = frame_of(1);
    cls_AVI_handler recording;
    recording.File_name(temp_path("tc.qd2"));
    ASSERT_TRUE(recording.Create_File());
    recording.Initiate_file();
    // Returns the break lines since the last call, cut to start at the words looked for, and then
    // empties the trace so that no line is counted twice.
    const auto breaks = [&] {
        std::vector<std::string> found;
        for (const std::string& line : trace.lines())
            if (const size_t at = line.find("Expected DV frame "); at != std::string::npos) found.push_back(line.substr(at));
        trace.clear();
        return found;
    };
    // Drops what creating the file may have traced.
    breaks();

    // Appending does not parse the frame. It compares the time code left by the last parse, so
    // each new frame has to be parsed before it is appended.
    DV_Header_Parse(first.data(), first.size());
    const int32_t n = Timecode_To_Frame_Number();
    // With n equal to 1 the first frame would follow the counter of 0, and no break would be
    // traced.
    ASSERT_GT(n, 10);
    ASSERT_TRUE(recording.Append_DV_frame(first));
    EXPECT_EQ(breaks(), std::vector<std::string>{"Expected DV frame \t1\tReceived frame \t" + std::to_string(n) + "\t"})
        << "the first frame against a counter of 0";
    // After n the number n + 1 is expected, but n is still the parsed one, so this counts as a
    // break.
    ASSERT_TRUE(recording.Append_DV_frame(first));
    EXPECT_EQ(breaks().size(), 1u) << "nothing parsed the new frame: the same number again";
    DV_Header_Parse(second.data(), second.size());
    ASSERT_TRUE(recording.Append_DV_frame(second));
    EXPECT_TRUE(breaks().empty()) << "the next number follows";

    // Parsing nothing clears the time code. Without this, the number of the second frame would
    // still stand and be traced as a repeat.
    DV_Header_Parse(nullptr, 0);  // no time code: frame number 0, nothing compared
    ASSERT_TRUE(recording.Append_DV_frame(second));
    EXPECT_TRUE(breaks().empty());
}

// ---- Header rewrites ----

TEST_F(WriterTest, HeaderThatGrowsAndShrinksChangesOnlyTheHeaderText) {
    // Only the length field, the text and the zero bytes behind it may differ after a rewrite;
    // frames and marker stay where they are.
    const std::string path = plain_qd("heat.qd2");
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));

    std::string before = Read_File_Bytes(path);
    // Longer than 32767 characters: the length field holds it, and it still ends before the marker.
    const std::string long_name(40000, 'E');
    ASSERT_TRUE(recording.Event_name(long_name));
    std::string after = Read_File_Bytes(path);
    // The length is taken from the file and not from the object, so the field at offset 12 is
    // tested as well.
    const size_t grown = LE32_At(after, 12);
    EXPECT_GT(grown, 40000u);
    EXPECT_EQ(after.substr(20, grown), recording.Header_Document().XML_bytes());
    Expect_Only_QD_Header_Text_Changed(before, after, grown);

    before = after;
    // The shorter text is followed by 100 zero bytes and the rest of the old text is not wiped, so
    // a reader has to go by the length field to find the end.
    ASSERT_TRUE(recording.Event_name("Short"));
    after = Read_File_Bytes(path);
    const size_t shrunk = LE32_At(after, 12);
    EXPECT_LT(shrunk, grown);
    Expect_Only_QD_Header_Text_Changed(before, after, shrunk);
    EXPECT_EQ(after.substr(20 + shrunk + 100, 100), before.substr(20 + shrunk + 100, 100))
        << "the end of the longer text stays behind the zero bytes";
    recording.Close_File();

    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Event_name(), "Short");
    EXPECT_EQ(reader.num_frames(), 3);
    ASSERT_TRUE(reader.Read_Frame(3, 1));
}

TEST_F(WriterTest, HeaderThatNoLongerFitsIsRefusedAndTheFileStaysAsItWas) {
    const std::string path = plain_qd("full.qd2");
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    const std::string before = Read_File_Bytes(path);
    const std::string held = recording.Event_name();
    dialogs.answer_message(refusal(path), vbOK);
    // The room for text is 99999 - 20 - 100 = 99879 bytes, so this name alone is already too long.
    EXPECT_FALSE(recording.Event_name(std::string(99900, 'x')));
    EXPECT_EQ(Read_File_Bytes(path), before);
    EXPECT_EQ(recording.Event_name(), held) << "the document goes back to what the file holds";

    // Exactly full: the text and its zero bytes end where the marker begins.
    ASSERT_TRUE(recording.Event_name("y"));
    // What is left beside a name of one letter. If the text were 5000 bytes long, the room would
    // be 94879 and the name that fills it 94880 letters. Each y adds exactly one byte.
    const size_t room = 99999 - 20 - 100 - static_cast<size_t>(recording.Header_Document().XML_len());
    ASSERT_TRUE(recording.Event_name(std::string(1 + room, 'y')));
    const std::string full = Read_File_Bytes(path);
    EXPECT_EQ(LE32_At(full, 12), 99999u - 20 - 100);
    // One byte over: refused, the file as it was and the marker where it was.
    dialogs.answer_message(refusal(path), vbOK);
    // One letter more would push the last zero byte onto the first byte of the marker.
    EXPECT_FALSE(recording.Event_name(std::string(2 + room, 'y')));
    EXPECT_EQ(Read_File_Bytes(path), full);
    // The bytes were just found equal to this copy, so looking at the copy also covers the file
    // after the refusal.
    EXPECT_EQ(full.substr(99999, 6), "hdrend");
}

TEST_F(WriterTest, HeaderOfAQdFileThatIsNotOpenIsWrittenAndTheFileClosedAgain) {
    const std::string path = plain_qd("closed.QD2");  // a camera card's capitals
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    recording.Close_File();
    const std::string before = Read_File_Bytes(path);
    recording.File_name(path);
    EXPECT_TRUE(recording.Has_XML_header());
    // This changes the document in memory only; Write_XML_header stores it.
    recording.Heat_ID(1, "Final A");
    ASSERT_TRUE(recording.Write_XML_header());
    // The call opened the file for the rewrite, so it also closes it; a file that was open before
    // stays open.
    EXPECT_FALSE(recording.File_open());
    const std::string after = Read_File_Bytes(path);
    Expect_Only_QD_Header_Text_Changed(before, after, LE32_At(after, 12));

    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Heat_ID(1), "Final A");
}

TEST_F(WriterTest, ReadOnlyRecordingIsNeverWrittenAndTheCallerIsTold) {
    const std::string path = plain_qd("locked.qd2");
    Make_Read_Only(path);
    const std::string before = Read_File_Bytes(path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Read_only());

    const bool held = recording.Lanes_locked();
    // The opposite of the held value, so that a change that was not taken back would be seen
    // below.
    EXPECT_FALSE(recording.Lanes_locked(!held));
    expect_one_report("Write_XML_header of Class Module cls_AVI_handler", errPermissionDenied);
    EXPECT_EQ(recording.Lanes_locked(), held) << "the document goes back to what the file holds";
    EXPECT_EQ(Read_File_Bytes(path), before);

    recording.Close_File();
    // With no file open the rewrite would have to open the recording for writing, and that is
    // refused with the same error.
    EXPECT_FALSE(recording.Write_XML_header()) << "not opened for the rewrite either";
    expect_one_report("Write_XML_header of Class Module cls_AVI_handler", errPermissionDenied);
    EXPECT_EQ(Read_File_Bytes(path), before);
}

TEST_F(WriterTest, RecordingsWithoutAHeaderAreNotWritten) {
    const std::string path = Copy_Fixture("pal_timecode.dv", temp_path("raw.dv"));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_FALSE(recording.Has_XML_header());
    // A raw DV file starts with its first frame, so header text written into it would destroy
    // picture data.
    EXPECT_FALSE(recording.Write_XML_header());
    EXPECT_EQ(Read_File_Bytes(path), Read_File_Bytes(Fixture("pal_timecode.dv")));

    const std::string avi = Copy_Fixture("pal_audio_info.avi", temp_path("plain.avi"));
    // The same object takes the next recording, and its answer about the header has to follow the
    // new file.
    ASSERT_TRUE(recording.Open_File(avi));
    EXPECT_FALSE(recording.Has_XML_header()) << "an AVI without a QDXM chunk";
    EXPECT_FALSE(recording.Write_XML_header());
}

TEST_F(WriterTest, AviHeaderIsRewrittenInsideItsQdxmChunk) {
    const std::string text = tools::Build_Header_XML({});
    // Spare bytes in the chunk behind the text, which let the header grow without moving what
    // follows.
    const size_t room = 3000;
    const std::string path = Write_AVI_With_Header(temp_path("heat.AVI"), text, room);
    const std::string before = Read_File_Bytes(path);
    const size_t chunk = before.find("QDXM");
    ASSERT_NE(chunk, std::string::npos);
    // A chunk is a four-letter name, a four-byte size and then the data, so the size stands at 4
    // and the data begins at 8.
    const size_t data = chunk + 8, size = LE32_At(before, chunk + 4);

    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Has_XML_header());
    // Two of the letters take two bytes each in UTF-8, so a length counted in characters would cut
    // the text short by two bytes.
    ASSERT_TRUE(recording.Event_name("Regatta V\xC3\xA4xj\xC3\xB6"));
    const std::string after = Read_File_Bytes(path);
    const std::string written = recording.Header_Document().XML_bytes();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, data), before.substr(0, data)) << "the chunk's size field is not changed";
    EXPECT_EQ(after.substr(data, written.size()), written);
    EXPECT_EQ(after.substr(data + written.size(), 100), std::string(100, '\0'));
    // Behind the zero bytes nothing is touched, neither the rest of the chunk nor the chunks after
    // it.
    EXPECT_EQ(after.substr(data + written.size() + 100), before.substr(data + written.size() + 100));
    EXPECT_NE(after.find("after the header"), std::string::npos);
    recording.Close_File();

    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Event_name(), "Regatta V\xC3\xA4xj\xC3\xB6");

    // Larger than the chunk's data: refused, the whole file as it was.
    const std::string kept = Read_File_Bytes(path);
    dialogs.answer_message(refusal(path), vbOK);
    // The name alone is as long as the chunk's data, so with the tags around it the text cannot
    // fit.
    EXPECT_FALSE(reader.Event_name(std::string(size, 'z')));
    EXPECT_EQ(Read_File_Bytes(path), kept);
}

TEST_F(WriterTest, AviHeaderThatFillsItsChunkFitsAndOneByteMoreDoesNot) {
    const std::string text = tools::Build_Header_XML({});
    const std::string path = Write_AVI_With_Header(temp_path("tight.avi"), text, 300);
    const std::string before = Read_File_Bytes(path);
    const size_t data = before.find("QDXM") + 8, size = LE32_At(before, data - 4);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Event_name("f"));
    // What is left beside a name of one letter. With a chunk of 2000 bytes and a text of 1800 this
    // is 200, and a name of 201 letters fills the chunk.
    const size_t fill = size - static_cast<size_t>(recording.Header_Document().XML_len());

    // Exactly the chunk's data: written, with no room left for zero bytes.
    ASSERT_TRUE(recording.Event_name(std::string(1 + fill, 'f')));
    const std::string after = Read_File_Bytes(path);
    // Unlike in a qd2 file, the 100 zero bytes are not required here; the size of the chunk is the
    // limit.
    EXPECT_EQ(after.substr(data, size), recording.Header_Document().XML_bytes());
    EXPECT_EQ(after.substr(data + size), before.substr(data + size));

    // One byte over: refused, the whole file as it was.
    dialogs.answer_message(refusal(path), vbOK);
    EXPECT_FALSE(recording.Event_name(std::string(2 + fill, 'f')));
    // XML_len still gives the length of the refused text, which proves that the attempt was too
    // long by a single byte.
    EXPECT_EQ(static_cast<size_t>(recording.Header_Document().XML_len()), size + 1);
    EXPECT_EQ(Read_File_Bytes(path), after);
}

TEST_F(WriterTest, HeaderLongerThanAnOpenTakesIsNeverWrittenEvenWhereTheChunkHasRoom) {
    // Twice the largest text an open accepts, so the chunk cannot be the reason for the refusal
    // below.
    const std::string path =
        Write_AVI_With_Header(temp_path("roomy.avi"), tools::Build_Header_XML({}), 2 * Largest_Header_Text);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    const std::string before = Read_File_Bytes(path);

    dialogs.answer_message(refusal(path), vbOK);
    // The name has the largest allowed length by itself, so the tags around it take the text over
    // the limit.
    EXPECT_FALSE(recording.Event_name(std::string(Largest_Header_Text, 'z')));
    EXPECT_EQ(Read_File_Bytes(path), before);
    recording.Close_File();

    cls_AVI_handler reader;
    // Had the text been stored, the recording could no longer be opened, which is why the limit
    // applies to writing too.
    EXPECT_TRUE(reader.Open_File(path)) << "the recording still opens";
}

TEST_F(WriterTest, RecreatedHeaderIsTheDefaultDocument) {
    const std::string path = plain_qd("again.qd2");
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // Stored at once, so the file really holds another name before the default document replaces
    // it.
    recording.Event_name("Old event");
    ASSERT_TRUE(recording.ReCreate_XML_header());
    recording.Close_File();
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Event_name(), "nnn");
    EXPECT_NE(reader.Get_DOM_string().find("<event_name>nnn</event_name>"), std::string::npos);
}

// ---- The open file replaced on disk ----

// Another program renames a file over the open recording's name, or removes the name: every
// store is refused with a message naming the file, and reports that nothing was stored. Neither
// the file now at the path nor the open file (kept here by a second name) changes.
TEST_F(WriterTest, StoresIntoAFileNoLongerAtItsPathAreRefused) {
    const std::vector<std::string> avi_texts = {"frame one's text....", "frame two's text...."};
    // Each row makes one kind of recording and stores into it by a different call, so each way of
    // writing has to notice the replaced file by itself.
    const struct {
        const char* name;
        std::function<std::string(const std::string& folder)> make;
        std::function<bool(cls_AVI_handler&)> store;
    } stores[] = {
        {"qd header", [](const std::string& f) { return Write_Plain_QD(f + "/heat.qd2", 2); },
         [](cls_AVI_handler& r) { return r.Write_XML_header(); }},
        {"qd frame appended", [](const std::string& f) { return Write_Plain_QD(f + "/heat.qd2", 2); },
         [](cls_AVI_handler& r) { return r.Append_DV_frame(Bytes_Of(Marked_Frame(3, 1))); }},
        {"vdv record", [](const std::string& f) { Write_VDV(f + "/old.vdv", {}); return f + "/old.vdv"; },
         [](cls_AVI_handler& r) { return r.Rewrite_DV_header(); }},
        {"AVI header", [](const std::string& f) { return Write_Test_AVI(f + "/clip.avi", 2, true).path; },
         [](cls_AVI_handler& r) { return r.Write_XML_header(); }},
        {"AVI text", [&](const std::string& f) { return Write_Test_AVI(f + "/texts.avi", 2, false, avi_texts).path; },
         [](cls_AVI_handler& r) { return r.Read_Frame(1, 1) && r.Put_Text_buffer(Bytes_Of("new")); }},
    };
    int folder_number = 0;
    for (const auto& store : stores) {
        for (const bool renamed_over : {true, false}) {
            SCOPED_TRACE(std::string(store.name) + (renamed_over ? ", renamed over" : ", removed"));
            // A folder of its own for each of the ten runs, so that names left by one run do not
            // get in the way of the next.
            const std::string folder = temp_path("replaced" + std::to_string(++folder_number));
            std::filesystem::create_directory(folder);
            const std::string path = store.make(folder);
            const std::string kept = folder + "/kept";
            // A hard link is a second name for the same file, so the bytes of the open file can
            // still be read after its first name is gone.
            std::filesystem::create_hard_link(path, kept);
            const std::string opened_bytes = Read_File_Bytes(path);
            cls_AVI_handler recording;
            ASSERT_TRUE(recording.Open_File(path));

            // Renaming gives the path to another file, while the handle opened above still belongs
            // to the old one. A store through it would succeed and be lost, so the path has to be
            // compared with the open file.
            const std::string other = folder + "/other";
            Write_File_Bytes(other, "another program's file");
            if (renamed_over)
                std::filesystem::rename(other, path);
            else
                std::filesystem::remove(path);
            // Forgets the prompts shown so far, so that the count below is that of the store
            // alone.
            dialogs.clear();
            dialogs.answer_message(path + " is no longer the file of that name: it was replaced or removed on disk "
                                          "after it was opened, so nothing was stored. Please open the file again.",
                                   vbOK);
            EXPECT_FALSE(store.store(recording));
            // The AVI text row also gives false when its frame cannot be read; the single message
            // proves that the store itself was refused.
            EXPECT_EQ(dialogs.prompt_texts().size(), 1u);
            EXPECT_EQ(Read_File_Bytes(kept), opened_bytes) << "nothing went into the open file";
            if (renamed_over)
                EXPECT_EQ(Read_File_Bytes(path), "another program's file");
            else
                EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
}

// ---- Changes stored at once, refused ----

// The fields that the changes below touch, as one text.
std::string Fields_Changed_At_Once(cls_AVI_handler& r) {
    // A changed field that is missing from this text would go unnoticed, so a new row in the table
    // below needs its field here. Lanes_flipped is left out and checked by itself.
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    r.Get_Goalline(x1, y1, x2, y2);
    return r.Event_name() + "|" + std::to_string(r.Lane_count()) + "|" + std::to_string(r.Lanes_locked()) + "|" +
           std::to_string(r.Stream_rotated(1)) + "|" + std::to_string(x1) + "," + std::to_string(y1) + "," +
           std::to_string(x2) + "," + std::to_string(y2) + "|" + r.Heat_ID(1) + "|" +
           std::to_string(r.Heat_Start_Correction(1)) + "|" + std::to_string(r.Start_local_Mill_Time(1)) + "|" +
           std::to_string(r.Start_PC_Mill_time(1));
}

// Mend: a change written at once that the file does not take (here a full disk) goes out of the
// header document again; the windows read what the file holds, and the next store that
// succeeds writes nothing of it. A change kept in memory before it stays and is stored then.
TEST_F(WriterTest, AChangeTheFileDidNotTakeIsNotStoredByALaterWrite) {
    tools::Header_Spec header;
    header.event_name = "Spring Regatta";
    // The values differ from those the changes set, such as 6 lanes against 8 and A1 against B7;
    // with equal ones a change that was not taken back could not be seen.
    header.num_lanes = 6;
    header.goal_1 = {500, 40};
    header.goal_2 = {500, 540};
    header.heats[0] = {.heat_id = "A1", .start_local_mill = 37800000, .start_pc_mill = 990000, .correction_mill = 40};
    // Each change is made and written in one call. Start_PC_mill by itself only changes memory, so
    // the last row passes it to Store_Header_Change, which writes it and takes it back on failure.
    const struct {
        const char* name;
        std::function<bool(cls_AVI_handler&)> change;
    } changes[] = {
        {"Event_name", [](cls_AVI_handler& r) { return r.Event_name("Refused"); }},
        {"Lane_count", [](cls_AVI_handler& r) { return r.Lane_count(8); }},
        {"Lanes_locked", [](cls_AVI_handler& r) { return r.Lanes_locked(true); }},
        {"rotated", [](cls_AVI_handler& r) { return r.rotated(true); }},
        {"Fix_Goal_Line", [](cls_AVI_handler& r) { return r.Fix_Goal_Line(1, 2, 3, 4); }},
        {"Update_Heat_ID", [](cls_AVI_handler& r) { return r.Update_Heat_ID(1, "B7"); }},
        {"Heat_Start_Correction", [](cls_AVI_handler& r) { return r.Heat_Start_Correction(1, -1500); }},
        {"Set_Multi_Start", [](cls_AVI_handler& r) { return r.Set_Multi_Start(1); }},
        {"Clear_Multi_Start", [](cls_AVI_handler& r) { return r.Clear_Multi_Start(1); }},
        {"a change then a write", [](cls_AVI_handler& r) {
             return r.Store_Header_Change([&] { r.Start_PC_mill(1, 777000); });
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        // A file of its own for each change, so that no row starts from what an earlier one
        // stored.
        const std::string path = Write_Plain_QD(temp_path(std::string(change.name) + ".qd2"), 3, header);
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        recording.Lanes_flipped(true);  // kept in memory until the next store
        // Taken after the change kept in memory, as the state to which the refused change has to
        // return.
        const std::string held = Fields_Changed_At_Once(recording);
        {
            // The failing writer is declared before the seam that points to it, so it outlives the
            // seam. Both end with the block, and the later store reaches the real disk again.
            platform::FailingFileWrites full_disk(1, ENOSPC, platform::FailingFileWrites::Mode::Fail, true);
            platform::ScopedSeam<platform::FileWrites> seam(&full_disk);
            EXPECT_FALSE(change.change(recording));
        }
        expect_one_report("Write_XML_header of Class Module cls_AVI_handler", 61);
        EXPECT_EQ(Fields_Changed_At_Once(recording), held);
        // Undoing must take back the refused change alone. Reading the whole header again from the
        // file would lose this one.
        EXPECT_TRUE(recording.Lanes_flipped());

        // A second change in memory gives the next store something new to write, besides the
        // flipped lanes.
        recording.Heat_result(1, 3, 61230);
        ASSERT_TRUE(recording.Write_XML_header());
        cls_AVI_handler reader;
        ASSERT_TRUE(reader.Open_File(path));
        // Read by a new object, so this shows the file itself: the refused change did not slip in
        // with the later store, while both changes kept in memory did.
        EXPECT_EQ(Fields_Changed_At_Once(reader), held);
        EXPECT_EQ(reader.Heat_result(1, 3), 61230);
        EXPECT_TRUE(reader.Lanes_flipped());
    }
}

}  // namespace
}  // namespace kv::test
