// The recording described in text, a frame's bytes handed out, and the text stream of an AVI
// recording: texts written only into chunks they fit, the file read back by a fresh recording
// object and by ffprobe.
#include "platform/drives.h"
#include "platform/seam.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/file_helpers.h"

#include "dormant_recordings.h"

#include <cstring>

namespace kv::test {
namespace {

using platform::vbOK;

// Supplies small AVI files with a text stream and the two lines with which the expected
// descriptions begin.
class DescriptionTest : public KvTest {
protected:
    // An AVI whose text stream carries `texts`, one per frame.
    tools::AVI_Summary texts_avi(const std::vector<std::string>& texts, const std::string& name = "texts.avi") {
        // The number of texts is also the number of frames, so each frame has its own text chunk.
        // The third argument is false because these files need no XML chunk.
        return Write_Test_AVI(temp_path(name), static_cast<int64_t>(texts.size()), false, texts);
    }
    // The size is passed as text with one decimal, as the description prints it, so the tests
    // spell out the rounding themselves.
    static std::string size_line(const std::string& path, const char* mbytes) {
        return "File name : " + path + "\r\nFile size= " + mbytes + " mByte\r\n";
    }
};

// ---- The description ----

TEST_F(DescriptionTest, AQdRecordingOfTwoStreamsWithStream1Rotated) {
    tools::Header_Spec header;
    header.streams[0].rotated = true;
    const std::string path = Write_Plain_QD(temp_path("race.qd2"), 3, header, 2);
    // A header of 100005 bytes and 3 frames of 2 streams at 144000 bytes make 964005 bytes.
    // Pinning the size here explains the 0.9 expected below.
    ASSERT_EQ(Large_File_Size(path), 100005 + 3 * 2 * 144000);  // 0.92 MB
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // Just the second comment is set; the unset ones and the subject name are expected to read
    // "0000". The 0.1 sec in the text comes from 3 frames at 25 per second, 0.12 s.
    recording.comment(2, "second");
    EXPECT_EQ(recording.Property_String(), size_line(path, "0.9") +
                                               "Num frames = 3*2\r\n"
                                               "Num streams = 2\r\n"
                                               "Clip length = 0.1 sec\r\n"
                                               "Dimensions w*h = 720 * 576 Rotated dimensions = 576 * 720\r\n"
                                               "NTSC: False\r\n"
                                               "Wide-screen = False\r\n"
                                               "Rotated = True\r\n"
                                               "Fourcc = CDVC\r\n"
                                               "Fps = 25\r\n"
                                               "Comment1= 0000\r\n"
                                               "Comment2= second\r\n"
                                               "Comment3= 0000\r\n"
                                               "Subject name = 0000\r\n"
                                               "Selection start/end = 0/0\r\n"
                                               "Special application =  None");
}

TEST_F(DescriptionTest, OneUnrotatedStreamHasNeitherCountNorRotatedDimensions) {
    const std::string path = Write_Plain_QD(temp_path("one.qd2"), 3);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    const std::string text = recording.Property_String();
    // The line breaks on both sides make the search match a whole line, so "3*2" or an added
    // rotated size would not pass.
    EXPECT_NE(text.find("\r\nNum frames = 3\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nDimensions w*h = 720 * 576\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nRotated = False\r\n"), std::string::npos) << text;
}

TEST_F(DescriptionTest, AnAviRecording) {
    const std::string path = Write_Test_AVI(temp_path("clip.avi"), 3, true).path;
    const int64_t size = Large_File_Size(path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // The average is taken over the whole file, headers included, and rounded to a whole number.
    // Dividing by 3.0 keeps the fraction until nearbyint rounds it.
    const std::string kbytes = std::to_string(static_cast<int64_t>(std::nearbyint(size / 3.0 / 1024)));
    EXPECT_EQ(recording.Property_String(), size_line(path, "0.4") +
                                               "Num frames = 3\r\n"
                                               "Dimensions w*h = 720 * 576\r\n"
                                               "NTSC: False\r\n"
                                               "Fourcc = dvsd\r\n"
                                               "Fps = 25\r\n"
                                               "kByte/frame =   " + kbytes + "\r\n"
                                               "Has XML chunk = True\r\n"
                                               "Selection start/end = 0/0\r\n"
                                               "Special application =  None");
}

TEST_F(DescriptionTest, RawDvAndVdvRecordings) {
    const std::string ntsc = Copy_Fixture("ntsc.dv", temp_path("ntsc.dv"));
    const std::string vdv = temp_path("old.vdv");
    Write_VDV(vdv, VDV_Plan{});
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(ntsc));
    // Two frames last about 0.07 s, which shows as 0.1. This kind of recording has a shorter list,
    // without codec or selection lines.
    EXPECT_EQ(recording.Property_String(), size_line(ntsc, "0.2") +
                                               "Num frames = 2\r\n"
                                               "Dimensions w*h = 720 * 480\r\n"
                                               "NTSC: True\r\n"
                                               "Clip length = 0.1 sec\r\n");
    ASSERT_TRUE(recording.Open_File(vdv));
    // The same object described the NTSC file just before, so this also shows that nothing of that
    // text is carried over.
    EXPECT_EQ(recording.Property_String(), size_line(vdv, "0.8"));
}

// ---- Frames ----

TEST_F(DescriptionTest, GetFrameGivesTheFramesDvData) {
    const std::string avi = Write_Test_AVI(temp_path("frames.avi"), 3).path;
    const std::string qd = Write_Plain_QD(temp_path("frames.qd2"), 3);
    for (const std::string& path : {avi, qd}) {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        EXPECT_EQ(recording.Frame_Length(), 0) << "no frame read";
        int32_t length = -1;
        const uint8_t* address = nullptr;
        // No Read_Frame is needed first: Get_Frame loads the frame itself, which is why the frame
        // in store changes to 2.
        recording.Get_Frame(2, length, address);
        EXPECT_EQ(length, 144000) << path;
        // The address is that of the recording's own frame store, not of a copy, so the caller
        // must not free it or count on it after another frame is read.
        EXPECT_EQ(address, recording.Frame_Data().data()) << path;
        EXPECT_EQ(recording.Frame_in_store(), 2);
        EXPECT_EQ(recording.Frame_Length(), 144000);
    }
}

// ---- The text stream ----

TEST_F(DescriptionTest, GetTextBufferReadsAChunkFromItsHeaderOn) {
    const tools::AVI_Summary avi = texts_avi({"first frame's text", "second"});
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(avi.path));
    ASSERT_TRUE(recording.Has_Text_Stream());
    int32_t length = 0;
    const uint8_t* address = nullptr;
    // The length returned is that of the text, 18, but the bytes start at the chunk's header.
    // After 8 bytes of code and size there is room for the first 10 characters of the text.
    recording.Get_Text_buffer(1, length, address);
    ASSERT_EQ(length, 18);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(address), 18), "01db" + LE32_Bytes(18) + "first fram");
    // There are two frames, so asking for the third raises the subscript error instead of
    // returning an empty buffer.
    EXPECT_EQ(Error_Number_Of([&] { recording.Get_Text_buffer(3, length, address); }), errSubscript);

    ASSERT_TRUE(recording.Open_File(Write_Test_AVI(temp_path("plain.avi"), 2).path));
    // Without a text stream the call succeeds and sets both results, replacing the values left
    // from the file before.
    recording.Get_Text_buffer(1, length, address);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(address, nullptr);
}

TEST_F(DescriptionTest, PutTextBufferWritesOnlyWhatLeavesTwelveBytesOfItsChunk) {
    // The text of 20 bytes needs a chunk of at least 20 + 12 = 32, so 31 and 32 lie on either side
    // of the limit.
    const tools::AVI_Summary avi = texts_avi({std::string(31, 'a'), std::string(32, 'b')});
    const std::string before = Read_File_Bytes(avi.path);
    const std::vector<uint8_t> text(20, 'T');
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(avi.path));
    // Put_Text_buffer takes no frame number; it writes to the chunk of the frame read last, so a
    // frame must be read first.
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    dialogs.answer_message("Text buffer overflow at rewrite!", vbOK);
    EXPECT_FALSE(recording.Put_Text_buffer(text));
    EXPECT_EQ(Read_File_Bytes(avi.path), before);

    ASSERT_TRUE(recording.Read_Frame(2, 1));
    EXPECT_TRUE(recording.Put_Text_buffer(text));
    std::string expected = before;
    // 8 bytes of chunk header and 4 bytes of data are passed over, so the text covers bytes 4 to
    // 23 of the data and the rest stays.
    expected.replace(static_cast<size_t>(avi.text_chunk_offsets[1]) + 12, 20, std::string(20, 'T'));
    EXPECT_EQ(Read_File_Bytes(avi.path), expected) << "4 bytes into the chunk's data";
    // An empty text is refused quietly: no answer is queued for a dialog here.
    EXPECT_FALSE(recording.Put_Text_buffer({})) << "nothing to write";
}

TEST_F(DescriptionTest, RewriteTextBufferRefusesAChunkTooShortForTheText) {
    // The texts are 12, 5 and 12 bytes long, so the first one fits the third chunk exactly and is
    // too long for the second.
    const tools::AVI_Summary avi = texts_avi({"twelve bytes", "short", "other thing!"});
    const std::string before = Read_File_Bytes(avi.path);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(avi.path));
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    dialogs.answer_message("Text buffer overflow at rewrite!", vbOK);
    // The argument is the target frame; the text comes from the frame in store, here frame 1.
    EXPECT_FALSE(recording.Rewrite_Text_Buffer(2));
    EXPECT_EQ(Read_File_Bytes(avi.path), before) << "byte for byte";
    EXPECT_FALSE(recording.Rewrite_Text_Buffer(4)) << "no such frame: ends without a message";

    EXPECT_TRUE(recording.Rewrite_Text_Buffer(3));
    // A second object has no buffers from the first, so what it returns must have been written to
    // the file.
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(avi.path));
    ASSERT_TRUE(reader.Read_Frame(3, 1));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader.text_adress()), 12), "twelve bytes");
    ASSERT_TRUE(reader.Read_Frame(2, 1));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader.text_adress()), 5), "short");
}

TEST_F(DescriptionTest, TextsAreReadAndWrittenInTheirOwnChunksWhicheverBaseTheIndexCountsFrom) {
    using Base = cls_AVI_handler::Index_Base;
    // The texts are 20 bytes each, so one can replace another without touching a chunk's size.
    const std::vector<std::string> texts = {"frame one's text....", "frame two's text....", "frame three's text.."};
    const struct {
        const char* name;
        bool absolute_index;
        Base base;
    } cases[] = {{"offsets from movi", false, Base::Movi_Relative}, {"offsets from the file's start", true, Base::Absolute}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tools::AVI_Spec plan;
        plan.frames = 3;
        // The writer counts frames from 1 and the vector from 0; at() would throw if a frame
        // outside the list were asked for.
        plan.text_for = [&](int64_t frame) { return texts.at(static_cast<size_t>(frame - 1)); };
        plan.absolute_index = c.absolute_index;
        const tools::AVI_Summary avi = tools::Write_DV_AVI(temp_path(c.absolute_index ? "absolute.avi" : "movi.avi"), plan);
        // Gives the file position of a frame's text data: the start of its chunk plus the 8-byte
        // header.
        const auto text_at = [&](int frame) { return static_cast<size_t>(avi.text_chunk_offsets[size_t(frame - 1)]) + 8; };
        // This copy receives the same changes as the file, so the comparison at the end would also
        // reveal a byte written in a wrong place.
        std::string expected = Read_File_Bytes(avi.path);

        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(avi.path));
        // The index base must be settled first, since both reading and writing derive the text's
        // position from it.
        ASSERT_EQ(recording.AVI_Index_Base(), c.base);
        ASSERT_TRUE(recording.Read_Frame(2, 1));
        ASSERT_NE(recording.text_adress(), nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(recording.text_adress()), 20), texts[1]);
        // Frame 2's text into frame 3's chunk, then 4 bytes into frame 1's.
        EXPECT_TRUE(recording.Rewrite_Text_Buffer(3));
        expected.replace(text_at(3), 20, texts[1]);
        ASSERT_TRUE(recording.Read_Frame(1, 1));
        EXPECT_TRUE(recording.Put_Text_buffer(Bytes_Of("new")));
        // Put_Text_buffer starts 4 bytes into the data, while Rewrite_Text_Buffer above replaces
        // the text from its first byte.
        expected.replace(text_at(1) + 4, 3, "new");
        EXPECT_EQ(Read_File_Bytes(avi.path), expected);

        int32_t length = 0;
        const uint8_t* address = nullptr;
        recording.Get_Text_buffer(3, length, address);
        ASSERT_EQ(length, 20);
        // The buffer shows frame 3's chunk with the text just copied into it: 8 header bytes and
        // 12 of the 20 characters.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(address), 20), "01db" + LE32_Bytes(20) + "frame two's ");
        cls_AVI_handler reader;
        ASSERT_TRUE(reader.Open_File(avi.path));
        ASSERT_TRUE(reader.Read_Frame(3, 1));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader.text_adress()), 20), texts[1]);
    }
}

TEST_F(DescriptionTest, ATextIsNeverWrittenWhereTheIndexPutsNoTextChunk) {
    const tools::AVI_Summary avi = texts_avi({"twelve bytes", "other thing!"});
    std::string file = Read_File_Bytes(avi.path);
    // The chunk's code is changed while the index still points to it, so index and file now
    // disagree about what is there.
    file.replace(static_cast<size_t>(avi.text_chunk_offsets[1]), 4, "JUNK");
    Write_File_Bytes(avi.path, file);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(avi.path));
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    // The code in the file is checked before writing. Trusting the index alone would overwrite a
    // chunk of another kind.
    EXPECT_FALSE(recording.Rewrite_Text_Buffer(2));
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    EXPECT_EQ(recording.text_adress(), nullptr) << "nothing read from where the chunk is not";
    // The frame itself was read, but it came without a text chunk, so there is no place to write
    // to and the call raises an error rather than returning false.
    EXPECT_EQ(Error_Number_Of([&] { recording.Put_Text_buffer(std::vector<uint8_t>{1, 2}); }), errInvalidCall);
    EXPECT_EQ(Read_File_Bytes(avi.path), file);
}

TEST_F(DescriptionTest, RewriteTextBufferRefusesCdRomsAndReadOnlyFiles) {
    platform::FakeDrives drives;
    // The root is mounted as a fixed disk and the cd folder as a CD-ROM below it, so files are
    // judged by the folder they lie in.
    drives.mount("/", platform::Drive_Type::Fixed);
    drives.mount(temp_path("cd"), platform::Drive_Type::CD_ROM);
    // Declared after the fake drives, so the seam is undone before the object it points to is
    // destroyed.
    platform::ScopedSeam<platform::Drives> drives_seam(&drives);
    std::filesystem::create_directories(temp_path("cd"));
    const std::string on_cd = Write_Test_AVI(temp_path("cd/plain.avi"), 2).path;
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(on_cd));
    ASSERT_FALSE(recording.Has_Text_Stream());
    // The file has no text stream and no frame has been read, yet the drive is what gets reported,
    // so that check comes before those.
    dialogs.answer_message("AVI file is on CD-ROM!", vbOK);
    EXPECT_FALSE(recording.Rewrite_Text_Buffer(1));

    const tools::AVI_Summary locked = texts_avi({"text"}, "locked.avi");
    // The file is complete before it is locked, and opening and reading it must still work; the
    // refusal is due when a text is to be written.
    Make_Read_Only(locked.path);
    const std::string before = Read_File_Bytes(locked.path);
    ASSERT_TRUE(recording.Open_File(locked.path));
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    dialogs.answer_message("AVI file is read only", vbOK);
    EXPECT_FALSE(recording.Rewrite_Text_Buffer(1));
    EXPECT_EQ(Read_File_Bytes(locked.path), before);
}

TEST_F(DescriptionTest, FfprobeReadsAnAviWhoseTextsWereRewritten) {
    if (!Ffprobe_Installed()) GTEST_SKIP() << "ffprobe is not installed";
    const tools::AVI_Summary avi = texts_avi({"a text of 20 bytes..", "another of 20 bytes.", "a third of 20 bytes."});
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(avi.path));
        ASSERT_TRUE(recording.Read_Frame(1, 1));
        ASSERT_TRUE(recording.Rewrite_Text_Buffer(3));
        ASSERT_TRUE(recording.Read_Frame(2, 1));
        // Three bytes and the 12 to be left over fit the 20-byte chunk, so this write succeeds
        // without a dialog.
        ASSERT_TRUE(recording.Put_Text_buffer(std::vector<uint8_t>{'n', 'e', 'w'}));
    }
    // All 3 frames must still be readable, which would fail if a rewrite had damaged a chunk
    // header or the index.
    Expect_Ffprobe_Reads(avi.path, 3);
}

}  // namespace
}  // namespace kv::test
