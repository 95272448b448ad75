// DV frames: their sizes, that each field keeps its own content through encoding and
// decoding, the camera's metadata packs, and what a frame of zeros decodes to.
#include "file_range.h"
#include "generator/recording_generator.h"
#include "kv_test.h"

#include <cmath>

namespace kv::tools {
namespace {

int Mean_Luma_Of_Rows(const Yuv_Picture& p, int parity, int top, int bottom) {
    long sum = 0, n = 0;
    for (int row = top + ((top & 1) != parity); row < bottom; row += 2)
        for (int x = 40; x < p.width - 40; ++x, ++n) sum += p.Luma(x, row);
    return static_cast<int>(sum / n);
}

int Luma_Of(const QColor& c) { return ((66 * c.red() + 129 * c.green() + 25 * c.blue() + 128) >> 8) + 16; }

struct Case {
    Video_System system;
    int64_t frame_number;
    int stream;
};

std::string Describe(const Case& c) {
    return std::string(c.system == Video_System::PAL ? "PAL" : "NTSC") + "_frame_" + std::to_string(c.frame_number) +
           "_stream_" + std::to_string(c.stream);
}
std::string Case_Name(const ::testing::TestParamInfo<Case>& info) { return Describe(info.param); }
void PrintTo(const Case& c, std::ostream* out) { *out << Describe(c); }

class DvFramesTest : public ::testing::TestWithParam<Case> {};

TEST_P(DvFramesTest, EachFieldDecodesToItsOwnContent) {
    const Case c = GetParam();
    DV_Encoder encoder(c.system);
    const auto frame = encoder.Encode(Paint_Test_Frame(c.frame_number, c.stream, c.system));
    ASSERT_EQ(frame.size(), Frame_Bytes(c.system));
    EXPECT_EQ(frame[0], 0x1F);
    EXPECT_EQ(frame[1], 0x07);
    // The source pack tells the DV system: bit 5 of PC3 set for 50 fields (PAL).
    EXPECT_EQ(frame[243], 0x60);
    EXPECT_EQ((frame[246] & 0x20) != 0, c.system == Video_System::PAL);

    const Yuv_Picture picture = Decode_DV_Frame(frame.data(), frame.size());
    EXPECT_EQ(picture.system, c.system);
    EXPECT_EQ(picture.height, Picture_Height(c.system));

    // Row by row: the odd rows carry field 1's background, the even rows field 2's.
    const int band_bottom = picture.height / 4;
    EXPECT_NEAR(Mean_Luma_Of_Rows(picture, 1, 8, band_bottom), Luma_Of(test_pattern::Field_1_Colour), 6);
    EXPECT_NEAR(Mean_Luma_Of_Rows(picture, 0, 8, band_bottom), Luma_Of(test_pattern::Field_2_Colour), 6);
    // And so does the chroma of each field's rows.
    EXPECT_GT(picture.Cr(360, 41), 150) << "field 1 is warm";
    EXPECT_LT(picture.Cr(360, 40), 120) << "field 2 is blue";
    EXPECT_LT(picture.Cb(360, 41), 100);
    EXPECT_GT(picture.Cb(360, 40), 150);

    for (int field : {1, 2}) {
        const Pattern_Reading seen = Read_Test_Pattern(Field_Picture(picture, field));
        EXPECT_EQ(seen.field, field);
        EXPECT_EQ(seen.frame_number, c.frame_number);
        EXPECT_EQ(seen.stream, c.stream);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, DvFramesTest,
                         ::testing::Values(Case{Video_System::PAL, 1, 1}, Case{Video_System::PAL, 2, 2},
                                           Case{Video_System::PAL, 1234, 3}, Case{Video_System::PAL, 65535, 1},
                                           Case{Video_System::NTSC, 7, 1}, Case{Video_System::NTSC, 40000, 2}),
                         Case_Name);

TEST(DvFrameTest, TheWholeFrameInterleavesTheTwoFields) {
    const QImage frame = Paint_Test_Frame(5, 1);
    EXPECT_EQ(frame.pixelColor(100, 1), test_pattern::Field_1_Colour);
    EXPECT_EQ(frame.pixelColor(100, 0), test_pattern::Field_2_Colour);
    EXPECT_EQ(frame.pixelColor(100, 575), test_pattern::Field_1_Colour);
    // A picture of one field's rows only reads as that field; a mixed one as neither.
    EXPECT_EQ(Read_Test_Pattern(Paint_Test_Field(2, 5, 1)).field, 2);
    EXPECT_EQ(Read_Test_Pattern(frame).field, 0);
}

TEST(DvFrameTest, CaptureRecordAtByte12000LeavesThePictureAlone) {
    DV_Encoder encoder;
    const auto plain = encoder.Encode(Paint_Test_Frame(3, 1));
    auto stamped = plain;
    Capture_Record record;
    record.capture_mill = 123456;
    Place_Capture_Record(stamped, record);
    DV_Decoder decoder;
    const Yuv_Picture a = decoder.Decode(plain);
    const Yuv_Picture b = decoder.Decode(stamped);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.cb, b.cb);
    EXPECT_EQ(a.cr, b.cr);
}

TEST(DvFrameTest, MetadataPacksLieWhereTheHeaderParserLooks) {
    auto frame = Encode_DV_Frame(Paint_Test_Frame(1, 1));
    DV_Metadata m;
    m.timecode = Timecode_Of_Frame(25 * 3723 + 10);  // 01:02:03 frame 10
    m.recorded = DV_Date_Time{2009, 5, 17, 14, 3, 22};
    m.shutter = 300;  // 1/50
    Write_DV_Metadata(frame, m);

    // Time code pack 0x13 in pack 0 of both subcode blocks: frames, seconds, minutes, hours.
    for (size_t at : {dv_pack_offset::Timecode, size_t{166}}) {
        EXPECT_EQ(frame[at], 0x13) << at;
        EXPECT_EQ(frame[at + 1] & 0x3F, 0x10);
        EXPECT_EQ(frame[at + 2] & 0x7F, 0x03);
        EXPECT_EQ(frame[at + 3] & 0x7F, 0x02);
        EXPECT_EQ(frame[at + 4] & 0x3F, 0x01);
    }
    // Shutter pack 2 of VAUX block 3: PC3 and PC4 at bytes 256 and 257.
    EXPECT_EQ(frame[253], 0x7F);
    EXPECT_EQ((frame[257] & 0x7F) * 256 + frame[256], 300);
    // Recording date 2009-05-17 and time 14:03:22.
    EXPECT_EQ(frame[258], 0x62);
    EXPECT_EQ(frame[260] & 0x3F, 0x17);
    EXPECT_EQ(frame[261] & 0x1F, 0x05);
    EXPECT_EQ(frame[262], 0x09);
    EXPECT_EQ(frame[263], 0x63);
    EXPECT_EQ(frame[265] & 0x7F, 0x22);
    EXPECT_EQ(frame[266] & 0x7F, 0x03);
    EXPECT_EQ(frame[267] & 0x3F, 0x14);
    // The encoder's own source packs stay, and the packs are in every DIF sequence.
    EXPECT_EQ(frame[243], 0x60);
    EXPECT_EQ(frame[248], 0x61);
    EXPECT_EQ(frame[11 * 12000 + 258], 0x62);
    EXPECT_NO_THROW(Decode_DV_Frame(frame.data(), frame.size()));
}

TEST(DvFrameTest, FrameOfZerosDecodesAsAnNtscPicture) {
    // What the unwritten frames of a sparse recording give.
    const std::vector<uint8_t> zeros(PAL_Frame_Bytes, 0);
    const Yuv_Picture picture = Decode_DV_Frame(zeros.data(), zeros.size());
    EXPECT_EQ(picture.system, Video_System::NTSC);
    EXPECT_EQ(picture.height, 480);
}

TEST(DvFrameTest, PictureOfAnotherSizeIsRefused) {
    EXPECT_THROW(Encode_DV_Frame(QImage(720, 480, QImage::Format_RGB32), Video_System::PAL), std::invalid_argument);
    EXPECT_THROW(Encode_DV_Frame(QImage(640, 576, QImage::Format_RGB32), Video_System::PAL), std::invalid_argument);
}

}  // namespace
}  // namespace kv::tools
