// The AVI container through the recording object: the fixtures that ffmpeg made, and small AVI
// files put together byte by byte for the index's offset bases and hostile entries.
#include "platform/dv_format.h"
#include "recording/cls_AVI_handler.h"
#include "support/globals.h"

#include "../tools/file_range.h"
#include "recording_files.h"

namespace kv::test {
namespace {

// Gives tests a way to build an AVI whose index they control entry by entry, and to compare the
// frame data that comes back.
class AviContainerTest : public KvTest {
protected:
    // Copies the bytes into a vector, so that they can be compared with Bytes_Of and do not depend
    // on the recording's store.
    static std::vector<uint8_t> data_of(const cls_AVI_handler& recording) {
        const auto data = recording.Frame_Data();
        return {data.begin(), data.end()};
    }
    // Lays out one 16-byte idx1 record: code, flags, offset, length, with the numbers in
    // little-endian order.
    static std::string index_entry(const std::string& id, uint32_t offset, uint32_t length, uint32_t flags = 16) {
        return id + LE32_Bytes(flags) + LE32_Bytes(offset) + LE32_Bytes(length);
    }
    // An AVI of the given frame chunks with its idx1 index: offsets from the movi code, or from
    // the file's start when `absolute`. `entries` replaces the index when given.
    std::string avi(const std::string& name, const std::vector<std::string>& frames, bool absolute = false,
                    std::optional<std::string> entries = std::nullopt, const std::string& after = {}) {
        std::string chunks;
        for (const std::string& frame : frames) chunks += Chunk("00dc", frame);
        Main_Header_Fields main;
        main.total_frames = static_cast<uint32_t>(frames.size());
        // The file is built once without movie data to learn how long its headers are. The 12
        // bytes removed here are added again in the next line, where 8 more lead past "LIST" and
        // its size to the "movi" code.
        const std::string head = Avi_File(main, Dv_Video_Stream(), "").substr(12);  // without RIFF header
        const uint32_t movi_code = static_cast<uint32_t>(12 + head.size() + 8);
        // A given but empty string counts as an index of no entries, so the generated index
        // replaces nothing but nullopt.
        if (!entries) {
            entries = std::string();
            // The first chunk follows the four letters "movi", so offsets counted from that code
            // start at 4.
            uint32_t offset = 4;
            for (const std::string& frame : frames) {
                *entries += index_entry("00dc", absolute ? movi_code + offset : offset,
                                        static_cast<uint32_t>(frame.size()));
                // The step is the whole chunk with its 8-byte header and pad byte: "frame-one" has
                // 9 bytes and moves the offset by 18.
                offset += static_cast<uint32_t>(Chunk("00dc", frame).size());
            }
        }
        const std::string path = temp_path(name);
        Write_File_Bytes(path, Avi_File(main, Dv_Video_Stream(), Movie_List(chunks) + Chunk("idx1", *entries) + after));
        return path;
    }
};

TEST_F(AviContainerTest, DvAviFixtureOpensWithItsGeometryAndFrames) {
    const std::string path = Copy_Fixture("pal_audio_info.avi", temp_path("dv.avi"));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.Kind(), Recording_Kind::AVI);
    EXPECT_EQ(recording.Width(), 720);
    EXPECT_EQ(recording.Height(), 576);
    EXPECT_FALSE(recording.NTSC());
    EXPECT_EQ(recording.num_frames(), 2);
    EXPECT_EQ(recording.Num_fields(), 4);
    EXPECT_EQ(recording.frame_rate(), 25);
    EXPECT_EQ(recording.Milliseconds_Per_Frame(), 40);
    // At 25 frames per second a frame lasts 40 ms, and each of its two fields half of that.
    EXPECT_EQ(recording.Milliseconds_Per_Field(), 20);
    EXPECT_EQ(recording.video_codec(), "dvsd");
    EXPECT_FALSE(recording.Frame_Based()) << "dvsd is decoded as CDVC, the decoder the codec check found";
    EXPECT_EQ(recording.Decode_Format().biCompression, FourCC_Of("CDVC"));
    EXPECT_EQ(recording.Decode_Format().biWidth, 720);
    EXPECT_EQ(recording.Decode_Height(), 576);
    EXPECT_EQ(recording.Num_Video_streams(), 0);
    EXPECT_EQ(recording.Video_Index().size(), 2u);
    EXPECT_FALSE(recording.Has_Text_Stream());
    EXPECT_EQ(recording.AVI_Index_Base(), cls_AVI_handler::Index_Base::Movi_Relative);
    EXPECT_TRUE(recording.is_DV());
    EXPECT_EQ(recording.Chunk_Positions().QDXM_Pos, 0);
    EXPECT_FALSE(recording.Header_Document().is_Kelvaron());
    // The stream header is handed out without its chunk code and size, so the 56 bytes start with
    // the stream type.
    EXPECT_EQ(recording.get_AVI_strh().size(), 56u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(recording.get_AVI_strh().data()), 4), "vids");
    // This address, in contrast, points at the chunk's code and not at its data.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(recording.AVI_Chunk_addr()), 4), "avih");

    for (int32_t frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(recording.Read_Frame(frame, 1));
        EXPECT_EQ(recording.Frame_in_store(), frame);
        // 144000 bytes is the size of one PAL DV frame.
        ASSERT_EQ(recording.Frame_Data().size(), 144000u);
        EXPECT_EQ(platform::dv_system_of_frame(recording.Frame_Data()), platform::DvSystem::Pal);
        EXPECT_FALSE(recording.Capture_Record().has_value());
    }
    EXPECT_EQ(recording.Percentage(), 100);
    // The time is that of the start of the frame in store: frame 2 begins one frame length, 40 ms,
    // into the recording.
    EXPECT_EQ(recording.Player_Time(), 40);
}

TEST_F(AviContainerTest, QdxmChunkCarriesTheHeaderDocument) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(Copy_Fixture("pal_audio_info_qdxm.avi", temp_path("q.avi"))));
    EXPECT_GT(recording.Chunk_Positions().QDXM_Pos, 0);
    EXPECT_TRUE(recording.Header_Document().is_Kelvaron());
    EXPECT_EQ(recording.Header_Document().Event_name(), "Regatta Åre");
    EXPECT_EQ(recording.num_frames(), 2);
    ASSERT_TRUE(recording.Read_Frame(2, 1));

    // Emptying the document first makes sure that the name checked next was read from the file
    // again.
    recording.Header_Document().XML_string("");
    recording.read_AVI_XML_string();
    EXPECT_EQ(recording.Header_Document().Event_name(), "Regatta Åre");
}

TEST_F(AviContainerTest, IndexOffsetsFromTheMoviCodeOrFromTheFileStart) {
    // Both files hold the same frames; their index offsets differ by the position of the movi
    // code. Open_File has to recognise the base, or the reads would fetch the wrong bytes.
    for (bool absolute : {false, true}) {
        SCOPED_TRACE(absolute ? "absolute" : "from movi");
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(avi(absolute ? "abs.avi" : "rel.avi", {"frame-one", "frame-two!"}, absolute)));
        EXPECT_EQ(recording.AVI_Index_Base(), absolute ? cls_AVI_handler::Index_Base::Absolute
                                                       : cls_AVI_handler::Index_Base::Movi_Relative);
        ASSERT_TRUE(recording.Read_Frame(1, 1));
        EXPECT_EQ(data_of(recording), Bytes_Of("frame-one"));
        ASSERT_TRUE(recording.Read_Frame(2, 1));
        EXPECT_EQ(data_of(recording), Bytes_Of("frame-two!"));
        EXPECT_EQ(recording.Index_flag(2), 16u);
    }
}

TEST_F(AviContainerTest, ADroppedFrameLeavesThePreviousOneAndAHostileEntryReadsNothing) {
    // The entries replace the true index, so frames 2 to 4 are described wrongly although their
    // chunks exist. Entry 2 has length 0, entry 3 a length and entry 4 an offset that the file
    // cannot satisfy.
    const std::string entries = index_entry("00dc", 4, 9) + index_entry("00dc", 4, 0) +  // dropped
                                index_entry("00dc", 4, 0xFFFFFFF0) +                   // beyond the file
                                index_entry("00dc", 0x7FFFFFF0, 9);                   // far outside
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(avi("drops.avi", {"frame-one", "frame-two", "3", "4"}, false, entries)));
    // Opening keeps the bad entries, so frame numbers still match index positions; they are
    // rejected when the frame is read.
    ASSERT_EQ(recording.Video_Index().size(), 4u);
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    EXPECT_FALSE(recording.Read_Frame(2, 1));
    EXPECT_EQ(recording.Frame_in_store(), 1) << "the dropped frame's predecessor stays";
    EXPECT_EQ(data_of(recording), Bytes_Of("frame-one"));

    for (int32_t frame : {3, 4}) {
        SCOPED_TRACE(frame);
        // Frame 1 is loaded again before each bad entry, so that the empty store checked below is
        // the doing of that entry. Unlike a dropped frame, a bad one leaves nothing behind.
        ASSERT_TRUE(recording.Read_Frame(1, 1));
        EXPECT_FALSE(recording.Read_Frame(frame, 1));
        EXPECT_EQ(recording.Frame_in_store(), 0);
        EXPECT_TRUE(recording.Frame_Data().empty());
    }
}

TEST_F(AviContainerTest, AviWithoutAUsableIndexIsRefused) {
    {
        SCOPED_TRACE("audio entries only");
        const std::string path = avi("audio.avi", {"frame"}, false, index_entry("01wb", 4, 5));
        // The path is part of the expected message, so the file must be built before the answer is
        // queued.
        dialogs.answer_message("File: " + path + Program_Title + "  found no AVI index! ", platform::vbOK);
        cls_AVI_handler recording;
        EXPECT_FALSE(recording.Open_File(path));
        EXPECT_FALSE(recording.File_open());
    }
    {
        // The claim of 150001 * 16 = 2400016 bytes stands for 150001 entries, while a few bytes
        // follow it in the file.
        SCOPED_TRACE("more entries than an index may have: refused without a message");
        const std::string path =
            avi("huge.avi", {"frame"}, false, std::nullopt,
                Chunk_Claiming("idx1", 150001 * 16, "") + Chunk("JUNK", std::string(16, '\0')));
        // The walk notes the last idx1 chunk: the one that claims too much.
        cls_AVI_handler recording;
        EXPECT_FALSE(recording.Open_File(path));
        EXPECT_FALSE(recording.File_open());
    }
    {
        SCOPED_TRACE("an empty index");
        cls_AVI_handler recording;
        // The empty string is passed as the index itself, which gives an idx1 chunk without data.
        EXPECT_FALSE(recording.Open_File(avi("empty.avi", {"frame"}, false, std::string())));
    }
}

TEST_F(AviContainerTest, FirstEntryMatchingNoBaseOpensButReadsNoFrame) {
    cls_AVI_handler recording;
    // The only frame chunk is at 4 counted from the movi code. Offset 2 leads to a chunk header
    // under neither base, so none is chosen; the file still opens, but its frames cannot be
    // located.
    ASSERT_TRUE(recording.Open_File(avi("nobase.avi", {"frame"}, false, index_entry("00dc", 2, 5))));
    EXPECT_EQ(recording.AVI_Index_Base(), cls_AVI_handler::Index_Base::None);
    EXPECT_FALSE(recording.Read_Frame(1, 1));
}

TEST_F(AviContainerTest, TextStreamChunksComeWithTheirFrames) {
    const std::string chunks = Chunk("00dc", "frame-1") + Chunk("01db", "text-1") + Chunk("00dc", "frame-2") +
                               Chunk("01db", "text-2");
    // The chunks lie at 4, 20, 34 and 50. A 7-byte frame takes 8 + 7 + 1 = 16 bytes with its pad
    // byte, a 6-byte text 8 + 6 = 14.
    const std::string entries = index_entry("00dc", 4, 7) + index_entry("01db", 4 + 16, 6) +
                                index_entry("00dc", 4 + 16 + 14, 7) + index_entry("01db", 4 + 16 + 14 + 16, 6);
    Main_Header_Fields main;
    main.total_frames = 2;
    const std::string path = temp_path("text.avi");
    Write_File_Bytes(path, Avi_File(main, Dv_Video_Stream(), Movie_List(chunks) + Chunk("idx1", entries)));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_TRUE(recording.Has_Text_Stream());
    // The length is already known from opening the file, before a frame has been read.
    EXPECT_EQ(recording.Text_Length(), 6u);
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    EXPECT_EQ(data_of(recording), Bytes_Of("frame-2"));
    // Reading a frame also loads the text chunk that goes with it, so the address is valid after
    // Read_Frame.
    ASSERT_NE(recording.text_adress(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(recording.text_adress()), 6), "text-2");
}

TEST_F(AviContainerTest, DataChannelNamesStayInsideTheirChunk) {
    // The chunk has room for two names of 40 bytes, padded with spaces: 11 letters + 29 spaces,
    // then 40 spaces for an unnamed second channel.
    const std::string vna3 = Chunk("VNA3", std::string("Lane camera") + std::string(29, ' ') + std::string(40, ' '));
    const std::string path = avi("channels.avi", {"frame"}, false, std::nullopt, vna3);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.Data_Channel_Name(1), "Lane camera");
    recording.Write_channel_name(2, "Finish");
    EXPECT_EQ(recording.Data_Channel_Name(2), "Finish");
    // Taken after the valid write, so the comparison below covers the two out-of-range channels
    // alone.
    const std::string before = Read_File_Bytes(path);
    // Channel 3 would start at byte 80, right behind the chunk's data, and channel 0 would start
    // 40 bytes before it. Both calls must leave the file as it is.
    recording.Write_channel_name(3, "Beyond the chunk");
    recording.Write_channel_name(0, "Before the chunk");
    EXPECT_EQ(Read_File_Bytes(path), before);
}

TEST_F(AviContainerTest, ForceFramerateRewritesTheMainHeader) {
    const std::string path = avi("rate.avi", {"frame"});
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    recording.Force_Framerate(50);
    // The frame time is the first field of the main header, at 12 bytes of RIFF header + 12 of the
    // hdrl list + 8 of the avih chunk = 32. 1000000 / 50 gives 20000.
    EXPECT_EQ(Le32(Read_Range(path, 32, 4), 0), 20000u);
    // Closing and opening again shows that the new rate comes from the file and not from memory.
    recording.Close_File();
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.frame_rate(), 50);
}

TEST_F(AviContainerTest, AnOddSizedChunkHidesAQdxmChunkBehindIt) {
    const std::string xml = Read_File_Bytes(Fixture("qdxm_header.xml"));
    // The 3 bytes of "odd" are followed by a pad byte in the file. The expected result is that the
    // QDXM chunk after it is not found, so the position stays 0 and the header document stays
    // unrecognised.
    const std::string path =
        avi("odd.avi", {"frame"}, false, std::nullopt, Chunk("JUNK", "odd") + Chunk("QDXM", xml));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.Chunk_Positions().QDXM_Pos, 0);
    EXPECT_FALSE(recording.Header_Document().is_Kelvaron());
}

}  // namespace
}  // namespace kv::test
