// The recording object's dormant writers: chunks appended to an AVI recording (read back by a
// fresh recording object and by ffprobe), the RIFF header and frames written back, and the copy
// of a recording as a new qd2 file.
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/text_codec.h"

#include "dormant_recordings.h"

#include <filesystem>

namespace kv::test {
namespace {

using platform::vbOK;

// Supplies the files that the writers change. Most tests keep the bytes from before the call and
// compare the whole file afterwards, so a stray write anywhere in it is noticed, and then open the
// result with a second object that knows only what is on disk.
class DormantWritersTest : public KvTest {
protected:
    // Without with_header the file has no header chunk, which is the starting point for the tests
    // that append one.
    std::string avi(const std::string& name, int64_t frames = 3, bool with_header = false) {
        return Write_Test_AVI(temp_path(name), frames, with_header).path;
    }
    // An AVI followed by a second RIFF chunk, as OpenDML files continue past 1 GB.
    std::string avi_with_riff_after(const std::string& name) {
        const std::string path = avi(name);
        // The added chunk is well formed: its size of 12 covers AVIX, LIST and a zero length, 4
        // bytes each. The first RIFF size is left as it was, so that chunk now ends 20 bytes
        // before the file does.
        Write_File_Bytes(path, Read_File_Bytes(path) + "RIFF" + LE32_Bytes(12) + "AVIXLIST" + LE32_Bytes(0));
        return path;
    }
    // A path in a folder of its own, which holds nothing but the test's recordings.
    std::string work(const std::string& name) {
        // Creating a folder that already exists is no error, so a test may call this for each of
        // its files.
        std::filesystem::create_directories(temp_path("work"));
        return temp_path("work/" + name);
    }
    std::vector<std::string> files_at_work() {
        std::vector<std::string> names;
        // Needs the folder that work() creates; iterating over a missing directory throws.
        for (const auto& entry : std::filesystem::directory_iterator(temp_path("work")))
            names.push_back(entry.path().filename());
        // The order of a directory iteration is unspecified, so the names are sorted before they
        // are compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// ---- Chunks appended to an AVI ----

TEST_F(DormantWritersTest, AppendedHeaderChunkHoldsTheWholeDefaultHeader) {
    const std::string path = avi("plain.avi");
    const std::string before = Read_File_Bytes(path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_FALSE(recording.Has_XML_header());

    ASSERT_TRUE(recording.Append_XML_header());
    const std::string after = Read_File_Bytes(path);
    EXPECT_EQ(after.substr(0, 4), before.substr(0, 4));
    EXPECT_EQ(after.substr(8, before.size() - 8), before.substr(8)) << "only the RIFF size changes before the chunk";
    // A RIFF size does not count the tag and the size field themselves, hence the 8 bytes less
    // than the file. It has to grow with the appended chunk, or readers would stop before it.
    EXPECT_EQ(LE32_At(after, 4), after.size() - 8);
    EXPECT_EQ(after.substr(before.size(), 4), "QDXM");
    const uint32_t size = LE32_At(after, before.size() + 4);
    // RIFF chunks start on even offsets. With an even data size no pad byte is needed, and the
    // file ends exactly where the chunk ends.
    EXPECT_EQ(size % 2, 0u);
    ASSERT_EQ(before.size() + 8 + size, after.size());
    const std::string data = after.substr(before.size() + 8);
    // The header text runs up to the first zero byte. What follows in the chunk is checked below
    // to be nothing but zeros.
    const std::string text = data.substr(0, data.find('\0'));
    EXPECT_GT(text.size(), 20000u) << "the default header is longer than the capture station's room";
    EXPECT_EQ(text.substr(0, 5), "<?xml");
    EXPECT_EQ(text.substr(text.size() - 15), "</QDX_header>\r\n") << "the whole text";
    EXPECT_EQ(data.substr(text.size()), std::string(size - text.size(), '\0'));
    EXPECT_TRUE(recording.Has_XML_header()) << "the chunks were walked again";
    // Chunk positions count from 1, while the offsets in these strings count from 0. The chunk
    // that starts at offset before.size() is therefore reported one higher.
    EXPECT_EQ(recording.Chunk_Positions().QDXM_Pos, static_cast<int64_t>(before.size()) + 1);

    // A second object has nothing in memory from the append, so all it reports comes from the
    // file. The header bytes are Latin-1 on disk and UTF-8 in the document, which is why the text
    // is converted before comparing.
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_TRUE(reader.Has_XML_header());
    EXPECT_TRUE(reader.is_Kelvaron());
    EXPECT_EQ(reader.Header_Document().Kept_Header_Text(), Latin1_To_Utf8(text)) << "the whole header, read back";
    EXPECT_EQ(reader.num_frames(), 3);
    EXPECT_TRUE(reader.Read_Frame(3, 1));
}

TEST_F(DormantWritersTest, TheAppendedHeaderTakesAHeaderChangeAfterwards) {
    Program_Title = "Kelvaron";
    const std::string path = avi("plain.avi");
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Append_XML_header());
    // The event name is written into the chunk that was just appended, without reopening the file.
    // This works only if the append also refreshed the chunk positions held by the object.
    ASSERT_TRUE(recording.Event_name("Regatta"));
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Event_name(), "Regatta");
}

TEST_F(DormantWritersTest, ThePelkHeaderFlagAddsTheSwingAnalysisSection) {
    for (const bool pelk : {false, true}) {
        SCOPED_TRACE(pelk);
        const std::string path = avi(pelk ? "pelk.avi" : "plain.avi");
        {
            // The inner scope destroys the writing object before the reader opens the file, so the
            // check depends on what reached the disk.
            cls_AVI_handler recording;
            ASSERT_TRUE(recording.Open_File(path));
            // The flag has to be set before the append, because the append is what builds and
            // writes the header.
            recording.Pelk_header(pelk);
            ASSERT_TRUE(recording.Append_XML_header());
        }
        cls_AVI_handler reader;
        ASSERT_TRUE(reader.Open_File(path));
        // The venue lives in the optional section. With the flag it reads as the default text, and
        // without it the get raises an error, which tells the two headers apart.
        if (pelk)
            EXPECT_EQ(reader.Venue(), "xxx");
        else
            EXPECT_EQ(Error_Number_Of([&] { reader.Venue(); }), errObjectNotSet);
    }
}

TEST_F(DormantWritersTest, AppendedDvHeaderChunkIsAnEmptyVdvRecord) {
    const std::string path = avi("plain.avi");
    const int64_t old_size = static_cast<int64_t>(Read_File_Bytes(path).size());
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_FALSE(recording.Has_DV_Header());
    ASSERT_TRUE(recording.Append_DV_header());
    EXPECT_TRUE(recording.Has_DV_Header());

    const std::string after = Read_File_Bytes(path);
    // The file grows by the 8 bytes of chunk tag and size plus the 21974 bytes of the record.
    ASSERT_EQ(static_cast<int64_t>(after.size()), old_size + 8 + 21974);
    EXPECT_EQ(LE32_At(after, 4), after.size() - 8);
    const size_t chunk = static_cast<size_t>(old_size);
    EXPECT_EQ(after.substr(chunk, 4), "VNHD");
    EXPECT_EQ(LE32_At(after, chunk + 4), 21974u);
    // The record inside the chunk starts with a tag and a length of its own. That length is again
    // 21974 and counts these 8 bytes, so 21974 - 8 zeros remain, starting 16 bytes after the
    // chunk's beginning.
    EXPECT_EQ(after.substr(chunk + 8, 4), "VNDV");
    EXPECT_EQ(LE32_At(after, chunk + 12), 21974u);
    EXPECT_EQ(after.substr(chunk + 16), std::string(21974 - 8, '\0'));

    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_TRUE(reader.Has_DV_Header());
    EXPECT_EQ(reader.Chunk_Positions().VNHD_Pos, old_size + 1);
}

TEST_F(DormantWritersTest, BothChunksAfterAHeaderChunkLeaveEveryChunkFindable) {
    // This file already has a header chunk, so after both appends it holds two of them, with the
    // DV header chunk in between.
    const std::string path = avi("header.avi", 3, true);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Has_XML_header());
    ASSERT_TRUE(recording.Append_DV_header());
    ASSERT_TRUE(recording.Append_XML_header());
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_GT(reader.Chunk_Positions().VNHD_Pos, 0);
    // The first header chunk lies before the DV header chunk. A position behind it can only be
    // that of the appended one, so the last header chunk in the file is the one in use.
    EXPECT_GT(reader.Chunk_Positions().QDXM_Pos, reader.Chunk_Positions().VNHD_Pos) << "the new header is found";
    EXPECT_TRUE(reader.Chunk_Positions().completed);
    EXPECT_EQ(reader.Header_Document().XML_bytes(), recording.Header_Document().XML_bytes());
}

TEST_F(DormantWritersTest, FfprobeReadsAnAviWithBothAppendedChunks) {
    if (!Ffprobe_Installed()) GTEST_SKIP() << "ffprobe is not installed";
    const std::string path = avi("appended.avi", 4);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Append_DV_header());
    ASSERT_TRUE(recording.Append_XML_header());
    // Closed first, so that ffprobe, a separate process, sees the finished file.
    recording.Close_File();
    Expect_Ffprobe_Reads(path, 4);
}

// Both appends put their chunk at the end of the file, where it is only reachable if the walk over
// the chunks arrives there. Each case breaks that walk in a different way, and the refusal has to
// come before the file is touched.
TEST_F(DormantWritersTest, AFileWhereTheNewChunkWouldNotBeFoundIsRefusedAndKept) {
    const struct {
        const char* name;
        // A function instead of a path, so that each file is only made when its case runs.
        std::function<std::string()> make;
        const char* refusal;  // after "Can't append to " and the path
    } cases[] = {
        {"further RIFF chunks", [&] { return avi_with_riff_after("openDML.avi"); },
         ": the file does not end where its RIFF chunk ends*"},
        {"a header list claiming more bytes than it holds",
         [&] {
             const std::string path = avi("claims.avi");
             std::string bytes = Read_File_Bytes(path);
             EXPECT_EQ(bytes.substr(12, 4), "LIST");
             // The RIFF tag, its size and the form type take 12 bytes, so the first list starts at
             // offset 12 and its size field is at 16. Raising that size by 8 makes a walk land 8
             // bytes past the start of the next chunk.
             bytes.replace(16, 4, LE32_Bytes(LE32_At(bytes, 16) + 8));
             Write_File_Bytes(path, bytes);
             return path;
         },
         ": its chunks do not lead to its end*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.make();
        const std::string before = Read_File_Bytes(path);
        const std::string refusal = "Can't append to " + path + c.refusal;
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        // Remembered rather than assumed, because the check after the refusals is that the answer
        // has not changed.
        const bool had_header = recording.Has_XML_header();
        // One answer for each of the two appends, since both refuse with the same message.
        dialogs.answer_message(refusal, vbOK).answer_message(refusal, vbOK);
        EXPECT_FALSE(recording.Append_XML_header());
        EXPECT_FALSE(recording.Append_DV_header());
        // Compared as a plain truth value, so that a failure does not print two whole recordings.
        EXPECT_TRUE(Read_File_Bytes(path) == before) << "the file as it was";
        EXPECT_EQ(recording.Has_XML_header(), had_header);
        EXPECT_FALSE(recording.Has_DV_Header());
    }
}

TEST_F(DormantWritersTest, AReadOnlyAviGetsNoHeaderChunk) {
    const std::string path = avi("locked.avi");
    // Locked before opening: the open itself still succeeds, and only the writers notice.
    Make_Read_Only(path);
    const std::string before = Read_File_Bytes(path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // The two writers fail differently. The header append shows this message and returns false,
    // while the DV header append raises a permission error and shows nothing that needs an answer
    // here.
    dialogs.answer_message("File is Read Only!", vbOK);
    EXPECT_FALSE(recording.Append_XML_header());
    EXPECT_EQ(Error_Number_Of([&] { recording.Append_DV_header(); }), errPermissionDenied);
    EXPECT_EQ(Read_File_Bytes(path), before);
}

TEST_F(DormantWritersTest, TheAviWritersRefuseEveryOtherRecordingBeforeAByte) {
    const std::string qd = Write_Plain_QD(temp_path("race.qd2"), 3);
    const std::string before = Read_File_Bytes(qd);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd));
    const std::pair<const char*, std::function<void()>> members[] = {
        {"Append_DV_header", [&] { recording.Append_DV_header(); }},
        {"Append_XML_header", [&] { recording.Append_XML_header(); }},
        {"Rewrite_AVI_Header", [&] { recording.Rewrite_AVI_Header(); }},
    };
    // The file is compared after every member, so a write that happens before the refusal is
    // pinned to the member that made it.
    for (const auto& [name, member] : members) {
        EXPECT_EQ(Error_Number_Of(member), errInvalidCall) << name;
        EXPECT_EQ(Read_File_Bytes(qd), before) << name;
    }
    recording.Close_File();
    // With nothing open the error is a different one from that for a recording of the wrong kind.
    EXPECT_EQ(Error_Number_Of([&] { recording.Append_DV_header(); }), errBadFileName) << "no recording open";
}

TEST_F(DormantWritersTest, RewriteAviHeaderWritesTheRecordItRead) {
    const std::string path = avi("plain.avi");
    const std::string before = Read_File_Bytes(path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    std::string spoiled = before;
    // The first 12 bytes are destroyed on disk while the recording is open. The rewrite can only
    // bring them back from the copy the object took when it opened the file.
    spoiled.replace(0, 12, std::string(12, 'x'));
    Write_File_Bytes(path, spoiled);
    recording.Rewrite_AVI_Header();
    EXPECT_EQ(Read_File_Bytes(path), before);
}

// ---- Frames written back ----

TEST_F(DormantWritersTest, RewriteDvFrameWritesTheFrameReadAndNothingElse) {
    // Two frames in two streams, so four frame places follow the header.
    const std::string path = Write_Plain_QD(temp_path("two.qd2"), 2, {}, 2);
    std::string before = Read_File_Bytes(path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // The last frame of stream 2: the buffer also holds room beyond the end of the file.
    ASSERT_TRUE(recording.Read_Frame(2, 2));
    EXPECT_TRUE(recording.Rewrite_DV_frame());
    EXPECT_EQ(Read_File_Bytes(path), before) << "never extended, nothing else changed";

    ASSERT_TRUE(recording.Read_Frame(1, 1));
    recording.Clear_Trace_Data();  // changes the frame in the buffer and writes it back
    const std::string after = Read_File_Bytes(path);
    ASSERT_EQ(after.size(), before.size());
    // The data of frame 1 starts at offset 100005, and the 88 bytes that get cleared lie 48008
    // bytes into that frame, at file offset 148013.
    const size_t record = 100005 + 48008;
    // Those bytes must hold something beforehand, or clearing them would change nothing and the
    // comparison below would prove nothing.
    ASSERT_NE(before.substr(record, 88), std::string(88, '\0'));
    // The expected file is the old one with just these 88 bytes set to zero, so the comparison
    // covers every other byte as well.
    before.replace(record, 88, std::string(88, '\0'));
    EXPECT_EQ(after, before) << "only the record changed; stream 2's frame 1, read with it, is not rewritten";
}

TEST_F(DormantWritersTest, RewriteDvFrameOfVdvAndRawDvWritesNothing) {
    const std::string vdv = temp_path("old.vdv");
    Write_VDV(vdv, VDV_Plan{});
    const std::string raw = Copy_Fixture("pal_timecode.dv", temp_path("raw.dv"));
    // For both kinds the frame is read without trouble and the rewrite answers false, with no
    // error and no message.
    for (const std::string& path : {vdv, raw}) {
        const std::string before = Read_File_Bytes(path);
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        ASSERT_TRUE(recording.Read_Frame(1, 1));
        EXPECT_FALSE(recording.Rewrite_DV_frame()) << path;
        EXPECT_EQ(Read_File_Bytes(path), before) << path;
    }
}

TEST_F(DormantWritersTest, RewriteDvFrameOfAnAviWritesItsChunk) {
    const tools::AVI_Summary layout = Write_Test_AVI(temp_path("frames.avi"), 3);
    const std::string path = layout.path;
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    // The offsets count from 0, so entry 1 belongs to frame 2, the one just read.
    const auto chunk = static_cast<size_t>(layout.frame_chunk_offsets[1]);
    std::string spoiled = Read_File_Bytes(path);
    const std::string chunk_bytes = spoiled.substr(chunk, 8 + 144000);
    // The chunk's tag and size are spoiled together with its 144000 data bytes. The rewrite must
    // therefore put back the 8 leading bytes as well as the picture.
    spoiled.replace(chunk, 8 + 144000, std::string(8 + 144000, 'x'));
    Write_File_Bytes(path, spoiled);
    EXPECT_TRUE(recording.Rewrite_DV_frame());
    EXPECT_EQ(File_Bytes_At(path, chunk, 8 + 144000), chunk_bytes);
}

// ---- The copy as a new qd2 recording ----

TEST_F(DormantWritersTest, ConvertingAVdvWritesTheQd2BesideIt) {
    const std::string vdv = work("race.vdv");
    // Two streams go in, but the copy has one. The frames read back below must be those of stream
    // 1, which the marks in the source make recognisable.
    Write_VDV(vdv, VDV_Plan{.streams = 2, .frames = 3});
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(vdv));
    EXPECT_EQ(recording.QD2_Target(), work("race.qd2"));
    ASSERT_TRUE(recording.Convert_TO_QD2());
    EXPECT_EQ(files_at_work(), (std::vector<std::string>{"race.qd2", "race.vdv"})) << "no partial file left";

    const std::string file = Read_File_Bytes(work("race.qd2"));
    // A header of 100005 bytes and three frames of 144000 bytes make 532005. The header length is
    // also stored at offset 4, and the closing mark takes the last 6 bytes of the header, 99999 to
    // 100004.
    ASSERT_EQ(file.size(), 100005u + 3 * 144000u);
    EXPECT_EQ(file.substr(0, 4), "QDX1");
    EXPECT_EQ(LE32_At(file, 4), 100005u);
    EXPECT_EQ(file.substr(99999, 6), "hdrend");
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(work("race.qd2")));
    EXPECT_TRUE(reader.is_Kelvaron());
    EXPECT_EQ(reader.num_frames(), 3);
    EXPECT_EQ(reader.Num_Video_streams(), 1);
    EXPECT_EQ(reader.Venue(), "xxx") << "the header carries the swing-analysis section";
    for (int64_t f = 1; f <= 3; ++f) {
        ASSERT_TRUE(reader.Read_Frame(static_cast<int32_t>(f), 1));
        const auto data = reader.Frame_Data();
        EXPECT_EQ(std::string(data.begin(), data.end()), Marked_Frame(f, 1)) << "stream 1's frame " << f;
    }
}

TEST_F(DormantWritersTest, ConvertingKeepsTheOpenRecordingsHeader) {
    // The suffix is qd1, so the copy gets the name heat.qd2 and does not collide with its source.
    const std::string qd = Write_Plain_QD(temp_path("heat.qd1"), 2);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd));
    const std::string header = recording.Header_Document().XML_bytes();
    ASSERT_TRUE(recording.Convert_TO_QD2());
    // The copy gets a header of its own. The open recording must come out with its header
    // unchanged and its file still open, so it can go on being used.
    EXPECT_EQ(recording.Header_Document().XML_bytes(), header);
    EXPECT_TRUE(recording.File_open());
}

TEST_F(DormantWritersTest, ConvertingAnAviAndAnNtscRawDvTakesEachFramesOwnBytes) {
    const std::string path = avi("clip.avi", 2);
    const std::string ntsc = Copy_Fixture("ntsc.dv", temp_path("ntsc.dv"));
    const struct {
        std::string source;
        std::string target;
        // An NTSC frame has 120000 bytes, but a frame place in the copy has 144000. The last 24000
        // bytes of each place are then filled with zeros; for the AVI's frames nothing is left
        // over.
        size_t frame_bytes;
    } cases[] = {{path, temp_path("clip.qd2"), 144000}, {ntsc, temp_path("ntsc.qd2"), 120000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(c.source));
        ASSERT_TRUE(recording.Convert_TO_QD2());
        cls_AVI_handler reader;
        ASSERT_TRUE(reader.Open_File(c.target));
        ASSERT_EQ(reader.num_frames(), 2);
        for (int32_t f = 1; f <= 2; ++f) {
            // The source is read again after the conversion, which also shows that converting
            // leaves it usable.
            ASSERT_TRUE(recording.Read_Frame(f, 1));
            ASSERT_TRUE(reader.Read_Frame(f, 1));
            const auto source = recording.Frame_Data();
            const auto copy = reader.Frame_Data();
            // Checked with an assert because the comparisons below use this size to split the copy
            // into picture and filling.
            ASSERT_EQ(source.size(), c.frame_bytes);
            EXPECT_TRUE(std::equal(source.begin(), source.end(), copy.begin())) << f;
            EXPECT_TRUE(std::all_of(copy.begin() + static_cast<std::ptrdiff_t>(c.frame_bytes), copy.end(),
                                    [](uint8_t b) { return b == 0; }))
                << "the rest of the frame's place is zero";
        }
    }
}

TEST_F(DormantWritersTest, AnExistingTargetIsReplacedWhole) {
    const std::string vdv = temp_path("race.vdv");
    Write_VDV(vdv, VDV_Plan{.streams = 1, .frames = 2});
    const std::string target = temp_path("race.qd2");
    // Writing over this file in place would leave four of its frames behind the two new ones. The
    // expected size of 388005 bytes rules that out.
    Write_Plain_QD(target, 6);  // longer than the copy
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(vdv));
    ASSERT_TRUE(recording.Convert_TO_QD2());
    EXPECT_EQ(Read_File_Bytes(target).size(), 100005u + 2 * 144000u) << "no tail of the old file";
}

TEST_F(DormantWritersTest, ARecordingIsNeverConvertedIntoItself) {
    const std::string qd = Write_Plain_QD(temp_path("race.qd2"), 2);
    // Another name of the same file, whose own suffix would name a different file.
    const std::string link = temp_path("race.dv");
    // The target for race.dv is race.qd2, the very file the link points to. The two paths differ
    // as text, so comparing names would not stop the conversion from overwriting its own source.
    std::filesystem::create_symlink(qd, link);
    const std::string before = Read_File_Bytes(qd);
    for (const std::string& path : {qd, link}) {
        SCOPED_TRACE(path);
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        // The message names the path the recording was opened by, which for the second round is
        // the link.
        dialogs.answer_message("Can't convert a file into itself: " + path, vbOK);
        EXPECT_FALSE(recording.Convert_TO_QD2());
        EXPECT_EQ(Read_File_Bytes(qd), before);
    }
}

TEST_F(DormantWritersTest, AFrameThatCannotBeReadLeavesNoNewFile) {
    tools::Header_Spec header;
    header.num_frames = 5;
    tools::Recording_Spec plan = Quick_Plan(5, 1, header);
    plan.xml = tools::Build_Header_XML(header);
    const std::string qd = work("short.qd1");
    tools::Write_QD_Recording(qd, plan);
    const std::string target = work("short.qd2");
    // An older file under the target's name shows whether a failed conversion touches it.
    Write_File_Bytes(target, "an older copy");
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd));
    // Cut short after the open (a copy breaking off): frames 3 to 5 are gone.
    std::filesystem::resize_file(qd, std::filesystem::file_size(qd) - 3 * 144000);
    // Frames 1 and 2 can still be copied, so the failure comes with the copy half done. The older
    // file has to survive that, which it could not if the frames were written straight into it.
    EXPECT_EQ(Error_Number_Of([&] { recording.Convert_TO_QD2(); }), 62);
    EXPECT_EQ(Read_File_Bytes(target), "an older copy");
    EXPECT_EQ(files_at_work(), (std::vector<std::string>{"short.qd1", "short.qd2"})) << "no partial file left";
}

TEST_F(DormantWritersTest, TheTargetNameReplacesTheSuffix) {
    cls_AVI_handler recording;
    // No file is opened: the target follows from the name alone, so these paths need not exist.
    // Only the last suffix is replaced, in either case of letters, and the dot in the folder a.b
    // stays.
    const std::pair<std::string, std::string> names[] = {
        {"/data/x.dv", "/data/x.qd2"}, {"/data/race.vdv", "/data/race.qd2"}, {"/data/a.b/clip.AVI", "/data/a.b/clip.qd2"}};
    for (const auto& [source, target] : names) {
        recording.File_name(source);
        EXPECT_EQ(recording.QD2_Target(), target);
    }
}

}  // namespace
}  // namespace kv::test
