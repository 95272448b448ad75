/*
 * Runs clsAVIInfo::ReadFile over AVI files assembled in memory and checks the geometry, offsets,
 * audio format, INFO texts and failure reports it yields. A test builds the bytes, the fixture
 * writes them to a temporary file and reads that, and the getters of the one info object are then
 * compared. That object is reused for several reads within a test, so values left over from an
 * earlier file would show up. The last tests cover codec names, four-character codes and time
 * formatting, which need no file.
 */
#include "recording/clsAVIInfo.h"

#include "kv_test.h"
#include "riff_builder.h"

namespace kv::test {
namespace {

class AviInfoTest : public KvTest {
protected:
    // Reads `bytes` as a file and keeps the ReadError messages.
    bool read(const std::string& bytes) {
        const std::string path = temp_path("root/test.avi");
        Write_File_Bytes(path, bytes);
        return read_path(path);
    }
    bool read_path(const std::string& path) {
        // Messages of an earlier read are dropped first, so read_errors describes the latest file
        // alone.
        read_errors.clear();
        // The callback captures the fixture, which owns info and therefore outlives the calls made
        // during ReadFile.
        info.ReadError = [this](const std::string& message) { read_errors.push_back(message); };
        return info.ReadFile(path);
    }

    clsAVIInfo info;
    std::vector<std::string> read_errors;
};

TEST_F(AviInfoTest, DvType2FileGivesItsGeometryAndOffsets) {
    // The same file without a movie list: its length is the position where the LIST chunk of the
    // full file begins.
    const std::string head = Avi_File({}, Dv_Video_Stream(), "");
    const std::string bytes = Avi_File({}, Dv_Video_Stream(), Movie_List() + Chunk("idx1", std::string(16, '\0')));
    ASSERT_TRUE(read(bytes));
    EXPECT_TRUE(info.AVI_valid());
    EXPECT_EQ(info.Width(), 720);
    EXPECT_EQ(info.Height(), 576);
    EXPECT_EQ(info.FrameRate(), 25);
    EXPECT_EQ(info.NumFrames(), 3);
    EXPECT_EQ(info.NumStreams(), 1);
    EXPECT_EQ(info.VideoCodec(), "dvsd");
    EXPECT_EQ(info.BitDepth(), 24);
    EXPECT_FALSE(info.iavs());
    EXPECT_FALSE(info.HasAudio());
    ASSERT_NE(info.bmi_address(), nullptr);
    EXPECT_EQ(info.bmi_address()->biWidth, 720);
    // Eight bytes past the start of the list, behind "LIST" and its size, stands the "movi" code
    // that MovieOffset points to.
    EXPECT_EQ(info.MovieOffset(), static_cast<int64_t>(head.size()) + 8);
    EXPECT_EQ(info.IndexOffset(), static_cast<int64_t>(head.size() + Movie_List().size()));
    EXPECT_EQ(info.FileSize(), static_cast<int64_t>(bytes.size()));
    // The RIFF size field does not count its own four bytes or the "RIFF" code before it.
    EXPECT_EQ(info.RIFFsize(), static_cast<int64_t>(bytes.size()) - 8);
    EXPECT_EQ(info.filename(), temp_path("root/test.avi"));
    EXPECT_TRUE(read_errors.empty());
}

TEST_F(AviInfoTest, DvType1FileTakesItsGeometryFromTheBufferSize) {
    const struct {
        uint32_t buffer;
        int64_t width, height;
        int32_t rate;
    } cases[] = {{144000, 720, 576, 25}, {144008, 720, 576, 25}, {120000, 720, 480, 29}, {120008, 720, 480, 29}};
    for (const auto& c : cases) {
        Main_Header_Fields main;
        // Width and height are zeroed below, so the buffer size is what tells the two formats
        // apart: 144000 bytes mean 720 x 576 at 25, 120000 mean 720 x 480 at 29. Eight extra
        // bytes, the length of a chunk header, are tolerated.
        main.suggested_buffer_size = c.buffer;
        main.width = main.height = 0;
        main.total_frames = 7;
        const std::string stream =
            List("strl", Chunk("strh", Stream_Header("iavs", "dvsd")) + Chunk("strf", std::string(32, '\0')));
        ASSERT_TRUE(read(Avi_File(main, stream, Movie_List())));
        EXPECT_TRUE(info.iavs());
        EXPECT_TRUE(info.HasVideo());
        EXPECT_EQ(info.Width(), c.width);
        EXPECT_EQ(info.Height(), c.height);
        EXPECT_EQ(info.FrameRate(), c.rate);
        EXPECT_EQ(info.NumFrames(), 7);
        EXPECT_EQ(info.VideoCodec(), "dvsd");
        // A type-1 stream has no bitmap header to point to, so callers must expect null here.
        EXPECT_EQ(info.bmi_address(), nullptr);
    }
    // The same reader on a type-2 file afterwards.
    ASSERT_TRUE(read(Avi_File({}, Dv_Video_Stream(), Movie_List())));
    // The type-1 flag and the null bitmap header must not survive into the next read.
    EXPECT_FALSE(info.iavs());
    EXPECT_NE(info.bmi_address(), nullptr);
}

TEST_F(AviInfoTest, NtscFrameTimeGivesWholeFramesPerSecond) {
    Main_Header_Fields main;
    main.micro_sec_per_frame = 33367;
    main.total_frames = 1000;
    main.height = 480;
    ASSERT_TRUE(read(Avi_File(main, Dv_Video_Stream(720, 480), Movie_List())));
    // 1000000 / 33367 is 29.97 and is cut off, not rounded, to 29.
    EXPECT_EQ(info.FrameRate(), 29);
    EXPECT_EQ(info.PlayLength(), 33);  // 33.367 s
}

TEST_F(AviInfoTest, AudioStreamAndItsFormat) {
    const std::string audio =
        List("strl", Chunk("strh", Stream_Header("auds", std::string(4, '\0'))) + Chunk("strf", Wave_Format(1, 2, 48000, 16)));
    Main_Header_Fields main;
    main.streams = 2;
    ASSERT_TRUE(read(Avi_File(main, Dv_Video_Stream() + audio, Movie_List())));
    EXPECT_TRUE(info.HasAudio());
    EXPECT_EQ(info.Channels(), 2);
    EXPECT_EQ(info.SamplesPerSec(), 48000);
    // 48000 samples * 2 channels * 2 bytes.
    EXPECT_EQ(info.BytePerSec(), 192000);
    EXPECT_EQ(info.AudioFormat(), "Microsoft PCM");
    // The handler code is kept as the four zero bytes it has in the file.
    EXPECT_EQ(info.AudioCodec(), std::string(4, '\0'));
    EXPECT_EQ(info.NumStreams(), 2);
}

TEST_F(AviInfoTest, UncompressedVideoTakesItsCodecFromTheFormatAndKeepsItsPalette) {
    std::string palette;
    // Two bits per pixel allow four colours, hence four palette entries straight after the bitmap
    // header.
    for (uint32_t i = 0; i < 4; ++i) palette += LE32_Bytes(i * 0x010101);
    // The stream header's codec is four zero bytes, which makes the reader fall back on the
    // compression code of the bitmap format.
    const std::string stream = List("strl", Chunk("strh", Stream_Header("vids", std::string(4, '\0'))) +
                                                Chunk("strf", Bitmap_Header(64, 48, 2, "MJPG") + palette));
    ASSERT_TRUE(read(Avi_File({}, stream, Movie_List())));
    EXPECT_EQ(info.VideoCodec(), "MJPG");
    EXPECT_EQ(info.BitDepth(), 2);
    EXPECT_EQ(info.Palette(), (std::vector<uint32_t>{0, 0x010101, 0x020202, 0x030303}));
}

TEST_F(AviInfoTest, InfoListTextsAndNames) {
    // The explicit lengths 7 and 2 keep the closing NUL inside the chunks; the reader has to strip
    // it from the text.
    const std::string info_list = List("INFO", Chunk("INAM", std::string("Race 1\0", 7)) + Chunk("ICMT", "Heat 3") +
                                                   Chunk("IXYZ", std::string("x\0", 2)));
    ASSERT_TRUE(read(Avi_File({}, Dv_Video_Stream(), info_list + Movie_List())));
    const int32_t inam = info.FourCCToLong("INAM");
    EXPECT_EQ(info.QueryInfo(inam), "Race 1");
    EXPECT_EQ(info.QueryInfo(info.FourCCToLong("ICMT")), "Heat 3");
    EXPECT_EQ(info.QueryInfo(info.FourCCToLong("ICRD")), "");
    EXPECT_EQ(info.GetInfoName(inam), "Name/Title");
    EXPECT_EQ(info.GetInfoName(info.FourCCToLong("IXYZ")), "XYZ");
    EXPECT_EQ(info.GetInfoName(info.FourCCToLong("DISP")), "Sound Scheme title");
    EXPECT_EQ(info.GetInfoName(info.FourCCToLong("abcd")), std::to_string(info.FourCCToLong("abcd")));
    std::vector<int32_t> tags;
    ASSERT_EQ(info.GetInfoList(tags), 3);
    EXPECT_EQ(tags, (std::vector<int32_t>{inam, info.FourCCToLong("ICMT"), info.FourCCToLong("IXYZ")}));
}

TEST_F(AviInfoTest, AnOddChunkIsSkippedAsTheNextEvenSize) {
    const std::string rest = Chunk("JUNK", "12345") + Chunk("JUNQ", "1234") + Movie_List();
    ASSERT_TRUE(read(Avi_File({}, Dv_Video_Stream(), rest)));
    // The 5-byte chunk counts as 6 and the 4-byte one as 4. Without the rounding the walk would
    // land on the pad byte and miss the movie list.
    EXPECT_EQ(info.PadBytes(), 6 + 4);
    EXPECT_NE(info.MovieOffset(), 0);
}

// Malformed files: each ends in a clean failure, the messages named, never a crash or a wait.
TEST_F(AviInfoTest, MalformedFiles) {
    Main_Header_Fields zero_rate;
    zero_rate.micro_sec_per_frame = 0;
    Main_Header_Fields many_streams;
    many_streams.streams = 0xFFFFFFFF;
    // The idx1 chunk at the end takes 8 + 16 = 24 bytes, so the case that cuts off 30 loses the
    // index and 6 bytes of the movie list, and still reads successfully.
    const std::string good = Avi_File({}, Dv_Video_Stream(), Movie_List() + Chunk("idx1", std::string(16, '\0')));
    // The item claims almost 2 GB but holds 6 bytes, so a reader that allocated by the claim would
    // be caught here.
    const std::string huge_info = List("INFO", Chunk_Claiming("INAM", 0x7FFFFFF0, "Race 1"));
    const std::string huge_palette_stream =
        List("strl", Chunk("strh", Stream_Header("vids", "RGB ")) + Chunk("strf", Bitmap_Header(8, 8, 8, "RGB ", 0xFFFFFFFF)));
    const struct {
        const char* name;
        std::string bytes;
        bool result;
        const char* read_error;  // empty: none
    } cases[] = {
        {"RIFX byte order", Avi_File({}, Dv_Video_Stream(), Movie_List(), "RIFX"), false, "Incorrect AVI header"},
        {"not an AVI form", Avi_File({}, Dv_Video_Stream(), Movie_List(), "RIFF", "WAVE"), false, "Incorrect AVI header"},
        {"no hdrl list first", Avi_File({}, Dv_Video_Stream(), Movie_List(), "RIFF", "AVI ", "strl"), false,
         "Incorrect AVI header"},
        {"cut before the main header", good.substr(0, 20), false, "Incorrect AVI header"},
        {"cut inside the main header", good.substr(0, 50), false, ""},
        {"more streams than the file holds", Avi_File(many_streams, Dv_Video_Stream(), Movie_List()), false,
         "Incorrect AVI header"},
        {"no movi list", Avi_File({}, Dv_Video_Stream(), Chunk("idx1", std::string(16, '\0'))), false, ""},
        {"cut inside the stream list", good.substr(0, 150), false, "File too large to parse"},
        {"cut inside the movie data", good.substr(0, good.size() - 30), true, ""},
        {"movi list claiming more than the file", Avi_File({}, Dv_Video_Stream(), Chunk_Claiming("LIST", 0xFFFFFFF0, "movi")),
         true, ""},
        {"INFO item of 2 GB", Avi_File({}, Dv_Video_Stream(), huge_info + Movie_List()), false, "File too large to parse"},
        {"palette of 4 billion colours", Avi_File({}, huge_palette_stream, Movie_List()), true, ""},
        {"chunk of 4 GB", Avi_File({}, Dv_Video_Stream(), Chunk_Claiming("JUNK", 0xFFFFFFFF, "") + Movie_List()), false,
         "File too large to parse"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.bytes), c.result) << c.name;
        EXPECT_EQ(info.AVI_valid(), c.result) << c.name;
        // The pointer is never null in the table; an empty string stands for no message, as
        // several cases fail silently.
        if (*c.read_error)
            EXPECT_EQ(read_errors, std::vector<std::string>{c.read_error}) << c.name;
        else
            EXPECT_TRUE(read_errors.empty()) << c.name;
        // Some failing cases follow successful ones on the same object, so the zeros also show
        // that a failed read clears the earlier values.
        if (!c.result) {
            EXPECT_EQ(info.Width(), 0) << c.name;
            EXPECT_EQ(info.MovieOffset(), 0) << c.name;
            EXPECT_EQ(info.FileSize(), 0) << c.name;
        }
    }
    EXPECT_TRUE(info.Palette().empty()) << "no palette beyond its chunk";
}

TEST_F(AviInfoTest, ZeroMicrosecondsPerFrameIsReportedAndFails) {
    Main_Header_Fields main;
    main.micro_sec_per_frame = 0;
    dialogs.answer_message("Division by zero11*", platform::vbOK);
    EXPECT_FALSE(read(Avi_File(main, Dv_Video_Stream(), Movie_List())));
    ASSERT_EQ(dialogs.log().size(), 1u);
    const std::string& text = dialogs.log()[0].text;
    // The error text ends with the 35 characters that name the failing procedure and its class,
    // whatever comes before them.
    EXPECT_EQ(text.substr(text.size() - 35), "ReadFile of Class Module clsAVIInfo");
}

TEST_F(AviInfoTest, MissingAndEmptyFiles) {
    Write_File_Bytes(temp_path("root/empty.avi"), "");
    EXPECT_FALSE(read_path(temp_path("root/empty.avi")));
    EXPECT_EQ(read_errors, std::vector<std::string>{"File not found or contains no data!"});
    // An empty file is reported through ReadError, whereas a missing one raises error 53 and ends
    // in a dialog that the test must answer.
    dialogs.answer_message("File not found53*", platform::vbOK);
    EXPECT_FALSE(read_path(temp_path("root/missing.avi")));
    EXPECT_FALSE(info.AVI_valid());
}

TEST_F(AviInfoTest, CodecNames) {
    EXPECT_EQ(info.NumCodecs(), 236);
    EXPECT_EQ(info.CodecToName("dvsd"), "Pinacle systems DV");
    EXPECT_EQ(info.CodecToName("DSVD"), "Pinacle systems DV");
    EXPECT_EQ(info.CodecToName("CDVC"), "Canopus DV");
    EXPECT_EQ(info.CodecToName("mjpg"), "IBM Motion JPEG") << "the first row that matches, letter case ignored";
    EXPECT_EQ(info.CodecToName("IV32"), "Ligos Indeo 3");
    EXPECT_EQ(info.CodecToName("RAW "), "Uncompressed");
    EXPECT_EQ(info.CodecToName(std::string(4, '\0')), "Uncompressed");
    // A code that is not four characters long gives an empty name; a four-character code without a
    // table row gives "Unknown".
    EXPECT_EQ(info.CodecToName("dvs"), "");
    EXPECT_EQ(info.CodecToName("ZZZZ"), "Unknown");
    const auto& table = info.Codec_Table();
    // Lookups take the first matching row, so the order of the table matters and is pinned at
    // fixed positions.
    EXPECT_EQ(table[31].code, "MSVC");
    EXPECT_EQ(table[31].name, "Microsoft Video 1");
    EXPECT_EQ(table.back().code, "XVID");
}

TEST_F(AviInfoTest, FourCCsAndTimes) {
    // The first character goes into the lowest byte, as the code lies in a little-endian file.
    EXPECT_EQ(info.FourCCToLong("dvsd"), 0x64737664);
    EXPECT_EQ(info.LongToFourCC(0x64737664), "dvsd");
    EXPECT_EQ(info.FourCCToLong("dvs"), 0);
    // The first two bytes are one character in UTF-8, so this is a four-character code of five
    // bytes. The literal is split because "abc" would otherwise be read as more hex digits.
    EXPECT_EQ(info.LongToFourCC(info.FourCCToLong("\xc3\x85" "abc")), "\xc3\x85" "abc");
    EXPECT_EQ(info.FormatTime(59), "00:59");
    EXPECT_EQ(info.FormatTime(3725), "1:02:05");
    EXPECT_EQ(info.FormatTime(86400 + 3600 + 61), "1:01:01:01");
    // An hour count of zero is left out even when there is a day: 86405 seconds are 1 day, 0
    // minutes and 5 seconds.
    EXPECT_EQ(info.FormatTime(86400 + 5), "1:00:05");
}

}  // namespace
}  // namespace kv::test
