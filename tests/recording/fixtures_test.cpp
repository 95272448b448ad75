// The readers against files made by the ffmpeg command line (tests/fixtures/make_fixtures.sh),
// and against what ffprobe reports about the same files.
#include "recording/AVI_chunk_walk.h"
#include "recording/AVI_index.h"
#include "recording/Timecode_module.h"
#include "recording/binary_file.h"
#include "recording/clsAVIInfo.h"
#include "support/file_helpers.h"

#include "ffprobe.h"
#include "kv_test.h"

namespace kv::test {
namespace {

// Checks the DV header parser, the AVI structure reader and the chunk walk on small fixture files,
// first against fixed expected values and then against what ffprobe reports for the same files.
// Parsing a DV header leaves its results in state that the free getter functions read, so a parse
// has to come before the getters, and the next parse replaces what they return. The AVI tests also
// follow the offsets the readers report back into the file, to see that the named codes and the
// first DV frame really lie there.
std::string Fixture(const std::string& name) { return std::string(KV_FIXTURES_DIR) + "/" + name; }

class FixtureTest : public KvTest {
protected:
    // Parses the DV header of frame `index` (from 0) of a raw DV file.
    void parse_raw_frame(const std::string& name, int64_t frame_bytes, int64_t index) {
        // Raw DV has no container, so frame `index` starts at `index * frame_bytes`: frame 1 of a
        // PAL file is at byte 144000. Only the header span is read, not the whole frame.
        const Binary_File file(Fixture(name));
        std::vector<uint8_t> bytes(DV_Header_Span);
        // Shrinks the buffer to the bytes actually read, so that near the end of a file the parser
        // is not given zero filler as if it were DV data.
        bytes.resize(file.read_at(index * frame_bytes, bytes.data(), bytes.size()));
        DV_Header_Parse(bytes.data(), bytes.size());
    }
};

TEST_F(FixtureTest, RawPalDvCarriesTimeCodeAndRecordingDate) {
    parse_raw_frame("pal_timecode.dv", 144000, 0);
    EXPECT_EQ(Get_DV_System(), 50);
    EXPECT_EQ(Get_Timecode_String(), "10:20:30 frame: 0");
    // 10:20:30 is 37230 seconds, which at 25 frames a second makes 930750; the frame part is 0 and
    // adds nothing.
    EXPECT_EQ(Timecode_To_Frame_Number(), 25 * (10 * 3600 + 20 * 60 + 30));
    EXPECT_EQ(Get_Rec_Date_Time(), "2009-05-17 14:03:22");  // the creation_time given to ffmpeg
    EXPECT_EQ(Get_Shutter_String(), "1/0");                  // ffmpeg writes no camera packs
    EXPECT_FALSE(Get_Wide_Screen());
    // This parse replaces the results of frame 0, so checks on the first frame must stay above it.
    parse_raw_frame("pal_timecode.dv", 144000, 1);
    EXPECT_EQ(Get_Timecode_String(), "10:20:30 frame: 1");
}

TEST_F(FixtureTest, RawNtscDv) {
    parse_raw_frame("ntsc.dv", 120000, 0);
    EXPECT_EQ(Get_DV_System(), 60);
    EXPECT_EQ(Get_Timecode_String(), "01:02:03 frame: 4");
    EXPECT_EQ(Get_Rec_Date_Time(), "1970-01-01 00:00:00");  // no creation_time: the muxer's epoch
}

TEST_F(FixtureTest, DvInAviWithAudioAndInfoList) {
    clsAVIInfo info;
    ASSERT_TRUE(info.ReadFile(Fixture("pal_audio_info.avi")));
    EXPECT_TRUE(info.AVI_valid());
    EXPECT_EQ(info.Width(), 720);
    EXPECT_EQ(info.Height(), 576);
    EXPECT_EQ(info.FrameRate(), 25);
    EXPECT_EQ(info.NumFrames(), 2);
    EXPECT_EQ(info.NumStreams(), 2);
    EXPECT_EQ(info.VideoCodec(), "dvsd");
    EXPECT_EQ(info.BitDepth(), 24);
    EXPECT_FALSE(info.iavs());
    // Has to be an ASSERT, because the next check dereferences the pointer.
    ASSERT_NE(info.bmi_address(), nullptr);
    EXPECT_EQ(info.LongToFourCC(static_cast<int32_t>(info.bmi_address()->biCompression)), "dvsd");
    EXPECT_TRUE(info.HasAudio());
    EXPECT_EQ(info.AudioFormat(), "Microsoft PCM");
    EXPECT_EQ(info.Channels(), 2);
    EXPECT_EQ(info.SamplesPerSec(), 48000);
    // 48000 samples a second in 2 channels of 2 bytes each give 192000.
    EXPECT_EQ(info.BytePerSec(), 192000);
    EXPECT_EQ(info.QueryInfo(info.FourCCToLong("INAM")), "Race 1");
    EXPECT_EQ(info.QueryInfo(info.FourCCToLong("ICMT")), "Heat 3");
    EXPECT_EQ(info.QueryInfo(info.FourCCToLong("ISMP")), "10:20:30:00");
    std::vector<int32_t> tags;
    EXPECT_EQ(info.GetInfoList(tags), 4);
    EXPECT_EQ(info.FileSize(), Large_File_Size(Fixture("pal_audio_info.avi")));
    // The size field of a RIFF file leaves out the "RIFF" code and the field itself, 4 bytes each.
    EXPECT_EQ(info.RIFFsize(), info.FileSize() - 8);

    // The offsets point at the codes they name.
    const Binary_File file(Fixture("pal_audio_info.avi"));
    uint8_t code[8];
    file.read_at(info.MovieOffset(), code, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(code), 4), "movi");
    file.read_at(info.IndexOffset(), code, 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(code), 4), "idx1");

    // The first index entry leads to the first DV frame (offsets from the movi code).
    int64_t announced = 0;
    const std::vector<AVI_Index_Record> index = Read_Idx1(file, info.IndexOffset(), -1, announced);
    ASSERT_EQ(index.size(), 3u);  // video, audio, video
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(index[0].ckid, "00dc");
    EXPECT_EQ(index[0].dwChunkLength, 144000u);
    EXPECT_EQ(index[1].ckid, "01wb");
    // The entry's offset counts from the "movi" code and leads to the chunk's own header; the 8
    // bytes added skip its code and length, so that parsing starts on DV data.
    const int64_t frame = info.MovieOffset() + index[0].dwChunkOffset + 8;
    std::vector<uint8_t> header(DV_Header_Span);
    file.read_at(frame, header.data(), header.size());
    DV_Header_Parse(header.data(), header.size());
    EXPECT_EQ(Get_DV_System(), 50);
    EXPECT_FALSE(DV_Header().timecode_found) << "the AVI muxer writes no subcode time code";
}

TEST_F(FixtureTest, QdxmChunkAfterTheIndexHoldsTheHeader) {
    const Binary_File file(Fixture("pal_audio_info_qdxm.avi"));
    const AVI_Chunk_Positions found = Parse_Chunks(file);
    EXPECT_TRUE(found.completed);
    // Positions in this result count from 1, which leaves 0 free to mean that no such chunk was
    // found.
    ASSERT_NE(found.QDXM_Pos, 0);
    ASSERT_NE(found.idx1_Pos, 0);
    EXPECT_GT(found.QDXM_Pos, found.idx1_Pos);
    uint8_t code[4];
    // Binary_File counts offsets from 0, hence the step back by one; the comparison with
    // IndexOffset() below needs the same step.
    file.read_at(found.QDXM_Pos - 1, code, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(code), 4), "QDXM");
    ASSERT_TRUE(found.QDXM_Text.has_value());
    EXPECT_EQ(found.QDXM_Text->substr(0, 5), "<?xml");
    // The two escaped bytes are the UTF-8 form of one letter, so the text must arrive with its
    // bytes unconverted.
    EXPECT_NE(found.QDXM_Text->find("<event_name>Regatta \xc3\x85re</event_name>"), std::string::npos);
    // The closing tag is 13 characters and the line end 2, which makes the 15 compared.
    EXPECT_EQ(found.QDXM_Text->substr(found.QDXM_Text->size() - 15), "</QDX_header>\r\n");
    EXPECT_NE(found.JUNK_pos, 0);

    // The structure reader takes the extra chunk in its stride.
    clsAVIInfo info;
    ASSERT_TRUE(info.ReadFile(Fixture("pal_audio_info_qdxm.avi")));
    EXPECT_EQ(info.IndexOffset(), found.idx1_Pos - 1);
    EXPECT_EQ(info.NumFrames(), 2);
}

TEST_F(FixtureTest, WithoutAQdxmChunkNoHeaderText) {
    const AVI_Chunk_Positions found = Parse_Chunks(Binary_File(Fixture("pal_audio_info.avi")));
    // Without a completed walk, a position of 0 could also mean that the walk stopped before it
    // reached the chunk.
    EXPECT_TRUE(found.completed);
    EXPECT_EQ(found.QDXM_Pos, 0);
    EXPECT_FALSE(found.QDXM_Text.has_value());
}

// ---- against ffprobe ----

std::string Timecode_As_Ffprobe_Writes_It() {
    // Call this only after a parse that found a time code, since each part is taken with value().
    const DV_Header_Results& r = DV_Header();
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", r.tc_hours.value(), r.tc_minutes.value(),
                  r.tc_seconds.value(), r.tc_frames.value());
    return text;
}

TEST_F(FixtureTest, RawDvAgreesWithFfprobe) {
    if (!Ffprobe_Installed()) GTEST_SKIP() << "ffprobe is not installed";
    const struct {
        const char* name;
        int64_t frame_bytes;
    } files[] = {{"pal_timecode.dv", 144000}, {"ntsc.dv", 120000}};
    for (const auto& f : files) {
        // A copy that is not const, so that [] can be used below: a key ffprobe did not report
        // then reads as an empty string and fails its comparison.
        auto probe = Ffprobe(Fixture(f.name));
        ASSERT_FALSE(probe.empty()) << f.name;
        // Must run before the height and time code checks, which read the state this parse leaves.
        parse_raw_frame(f.name, f.frame_bytes, 0);
        EXPECT_EQ(probe["width"], "720");
        EXPECT_EQ(probe["height"], Get_DV_System() == 50 ? "576" : "480") << f.name;
        EXPECT_EQ(probe["TAG:timecode"], Timecode_As_Ffprobe_Writes_It()) << f.name;
        // With nothing but frames in the file, its size divided by the frame size is the frame
        // count.
        EXPECT_EQ(probe["nb_read_frames"], std::to_string(Large_File_Size(Fixture(f.name)) / f.frame_bytes)) << f.name;
    }
}

TEST_F(FixtureTest, AviAgreesWithFfprobe) {
    if (!Ffprobe_Installed()) GTEST_SKIP() << "ffprobe is not installed";
    for (const char* name : {"pal_audio_info.avi", "pal_audio_info_qdxm.avi"}) {
        auto probe = Ffprobe(Fixture(name));
        ASSERT_FALSE(probe.empty()) << name;
        clsAVIInfo info;
        ASSERT_TRUE(info.ReadFile(Fixture(name)));
        EXPECT_EQ(probe["width"], std::to_string(info.Width()));
        EXPECT_EQ(probe["height"], std::to_string(info.Height()));
        EXPECT_EQ(probe["nb_read_frames"], std::to_string(info.NumFrames()));
        // ffprobe reports the INFO entries under names of its own: INAM as title, ICMT as comment
        // and ISMP as timecode.
        EXPECT_EQ(probe["TAG:title"], info.QueryInfo(info.FourCCToLong("INAM")));
        EXPECT_EQ(probe["TAG:comment"], info.QueryInfo(info.FourCCToLong("ICMT")));
        EXPECT_EQ(probe["TAG:timecode"], info.QueryInfo(info.FourCCToLong("ISMP")));
    }
}

}  // namespace
}  // namespace kv::test
