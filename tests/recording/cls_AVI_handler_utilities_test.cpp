// The recording object's benchmarks and picture utilities: the sample-frame benchmarks, the
// read-speed measure, line doubling, frames decoded in advance, the blend and the settings.
#include "recording/cls_AVI_handler.h"

#include "platform/picture_ops.h"
#include "platform/resources.h"
#include "recording/Timecode_module.h"
#include "support/Cls_memory_status.h"
#include "support/errors.h"
#include "support/globals.h"

#include "display_recordings.h"

#include <gmock/gmock.h>
#include <filesystem>

namespace kv::test {
namespace {

using ::testing::HasSubstr;
using Result = cls_AVI_handler::Draw_Result;

// Row numbers written into the pixels let a test tell, for a copied row, which row of the source
// it came from.
class UtilitiesTest : public KvTest {
protected:
    // Each call writes to the same path, so a recording opened from an earlier call is closed
    // before the next one is asked for.
    std::string numbered(int64_t frames) {
        const std::string path = temp_path("numbered.qd2");
        tools::Write_QD_Recording(path, tools::Basic_Recording_Spec(frames, 1));
        return path;
    }
    // A section whose memory row r holds r in its first two bytes.
    static void Number_Rows(cDIBSection& picture) {
        const platform::PictureView view = picture.Pixel_View();
        // The 576 rows do not fit into one byte, so the number is split: row 573 is stored as 61
        // and 2. The picture must be wide enough for two bytes per row.
        for (int r = 0; r < view.height; ++r) {
            view.bits[static_cast<ptrdiff_t>(r) * view.stride] = static_cast<uint8_t>(r & 0xFF);
            view.bits[static_cast<ptrdiff_t>(r) * view.stride + 1] = static_cast<uint8_t>(r >> 8);
        }
    }
    static int Row_Number(cDIBSection& picture, int row) {
        const platform::PictureView view = picture.Pixel_View();
        const uint8_t* p = view.bits + static_cast<ptrdiff_t>(row) * view.stride;
        // The shift binds before the OR: 61 | 2 << 8 is 61 | 512, which gives 573 again.
        return p[0] | p[1] << 8;
    }
};

TEST_F(UtilitiesTest, TheBenchmarksWithoutBodiesLeaveEveryResultZero) {
    cls_AVI_handler recording;
    recording.benchmark_deint();
    recording.Benchmark_Rotate(2);
    recording.Benchmark_Decomp();
    recording.benchmark_mirror();
    recording.Benchmark_Draw_to_Picture();
    recording.Benchmark_Draw_to_Picture_Once();
    recording.Benchmark_Draw_to_DC();
    // No recording is open here. A benchmark that gains a body and stores a result has to leave
    // this list.
    for (const int32_t result : {recording.Bench_rotate(), recording.Bench_rotate_asm(), recording.Bench_deint(),
                                 recording.Bench_mirror(), recording.Bench_decomp(), recording.Bench_draw_to_picture(),
                                 recording.Bench_draw_to_DC()})
        EXPECT_EQ(result, 0);
}

TEST_F(UtilitiesTest, ThePicturesAreEmptyUntilPrepared) {
    cls_AVI_handler recording;
    EXPECT_EQ(recording.DIB_sizes(), "0,0 0,0");
    recording.Bench_Prepare();
    EXPECT_EQ(recording.DIB_sizes(), "720,576 720,576");
    EXPECT_EQ(recording.Utilities().rotated_picture.Width(), 576);
    EXPECT_EQ(recording.Utilities().rotated_picture.Height(), 720);
    EXPECT_EQ(recording.Utilities().sample_frame.size(), 144000u);
    // Bench_Prepare sizes the pictures and loads the sample frame but leaves this flag alone; it
    // is true after Benchmark_Decomp_Once.
    EXPECT_FALSE(recording.Utilities().prepared);
}

TEST_F(UtilitiesTest, TheSampleFrameIsTheProgramsResource102OfTypeDV) {
    const auto sample = platform::Load_Resource_Data(102, "DV");
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->size(), 144000u);
    EXPECT_EQ((*sample)[0], 0x1F);
    // Number and type both have to match; a miss on either gives an empty optional.
    EXPECT_FALSE(platform::Load_Resource_Data(103, "DV").has_value());
    EXPECT_FALSE(platform::Load_Resource_Data(102, "AVI").has_value());
}

TEST_F(UtilitiesTest, TheSampleFrameIsDecodedFieldedAndTurned) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(1)));
    QImage box = Picture_Box(720, 576);
    // The expected picture further down is built for field 2, the field drawn here.
    ASSERT_EQ(recording.Draw_field_3(2, box, false, 1, false), Result::Drawn);

    recording.Benchmark_Decomp_Once();
    cls_AVI_handler::Picture_Utilities& u = recording.Utilities();
    EXPECT_TRUE(u.prepared);
    EXPECT_EQ(recording.Last_Draw_Result(), 1);
    EXPECT_EQ(u.decode_header.biWidth, 720);
    EXPECT_EQ(u.decode_header.biHeight, 576);
    // This is the size of the compressed frame, not of the decoded picture, which takes 720 * 576
    // * 3 = 1244160 bytes.
    EXPECT_EQ(u.decode_header.biSizeImage, 144000u);
    EXPECT_EQ(u.decode_header.biCompression, FourCC_Of(DV_Codec_Name));
    // If the decode left the picture black, the comparisons below could pass on pictures that hold
    // nothing.
    EXPECT_FALSE(All_Black(u.frame_picture.Picture()));

    recording.Benchmark_Deint_Once();
    cDIBSection expected_field;
    ASSERT_TRUE(expected_field.Create(720, 576));
    // The same platform routine makes the expected picture, so the test checks which pictures are
    // read and written and which field is chosen, not the filter itself.
    platform::deinterlaceFrame2(u.frame_picture.Pixel_View(), expected_field.Pixel_View(), 2);
    EXPECT_EQ(u.second_frame_picture.Picture(), expected_field.Picture());

    recording.Benchmark_Rotate_Once();
    cDIBSection expected_turn;
    ASSERT_TRUE(expected_turn.Create(576, 720));
    // The turn starts from the fielded picture, not the decoded one, so the order decode, field,
    // turn matters.
    platform::Rotate90(expected_field.Pixel_View(), expected_turn.Pixel_View());
    EXPECT_EQ(u.rotated_picture.Picture(), expected_turn.Picture());
}

TEST_F(UtilitiesTest, ReadSpeedIsShownPerRead) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(2)));
    // The test clock moves on by a fixed step at each reading, so the time shown does not depend
    // on the machine.
    clock.set_step_per_read(150);
    dialogs.answer_message("Get time = 7.5", platform::vbOK);
    recording.benchmark_getfile();
}

TEST_F(UtilitiesTest, LuminanceLimitsRoundHalvesToEven) {
    // With a and b at 0 the results fit c / 100 + 1: 150 gives 2.5 and 50 gives 1.5, both rounded
    // to 2, and -250 gives -1.5, rounded to -2. Rounding halves away from zero would make the
    // first one 3.
    const struct {
        int32_t a, b, c, limit;
    } cases[] = {{0, 0, 150, 2}, {0, 0, 50, 2}, {0, 0, 0, 1}, {100, 100, 100, 101}, {0, 1, 0, 2}, {0, 0, -250, -2}};
    for (const auto& c : cases) {
        cls_AVI_handler recording;
        cls_AVI_handler::Picture_Utilities& u = recording.Utilities();
        u.a1 = c.a;
        u.b1 = c.b;
        u.c1 = c.c;
        recording.calculate_luminance();
        EXPECT_EQ(u.luminance_limit_1, c.limit) << c.a << "," << c.b << "," << c.c;
        EXPECT_EQ(u.luminance_limit_2, 1);
    }
    cls_AVI_handler recording;
    // Three different values, so that two swapped arguments would show.
    recording.Tolerances(3, 4, 5);
    EXPECT_EQ(recording.Utilities().Hue_t, 3);
    EXPECT_EQ(recording.Utilities().Saturation_t, 4);
    EXPECT_EQ(recording.Utilities().Luminance_t, 5);
}

TEST_F(UtilitiesTest, LineDoublingCopiesEveryOtherScanLineOverTheNext) {
    cls_AVI_handler recording;  // no field drawn yet: parity 0, like parity 2
    cDIBSection source;
    cDIBSection target;
    ASSERT_TRUE(source.Create(720, 576));
    ASSERT_TRUE(target.Create(720, 576));
    Number_Rows(source);
    // Even rows from 2 on take the row before them, and odd rows keep their own: row 2 shows 1 and
    // row 574 shows 573.
    recording.Deinterlace_DIBS(target, source, 99);
    EXPECT_EQ(Row_Number(target, 0), 0);
    EXPECT_EQ(Row_Number(target, 1), 1);
    EXPECT_EQ(Row_Number(target, 2), 1);
    EXPECT_EQ(Row_Number(target, 3), 3);
    EXPECT_EQ(Row_Number(target, 574), 573);
    EXPECT_EQ(Row_Number(target, 575), 575);

    // After field 1 was drawn: lines 2, 4, ... over 3, 5, ...
    ASSERT_TRUE(recording.Open_File(numbered(1)));
    QImage box = Picture_Box(720, 576);
    ASSERT_EQ(recording.Draw_field_3(1, box, false, 1, false), Result::Drawn);
    // The same two pictures now give the other pattern, because the rows chosen follow the field
    // drawn last: row 3 shows 2 and row 575 shows 574.
    recording.Deinterlace_DIBS(target, source, 0);
    EXPECT_EQ(Row_Number(target, 1), 1);
    EXPECT_EQ(Row_Number(target, 2), 2);
    EXPECT_EQ(Row_Number(target, 3), 2);
    EXPECT_EQ(Row_Number(target, 575), 574);
}

TEST_F(UtilitiesTest, LineDoublingRefusesPicturesOfAnotherSize) {
    cls_AVI_handler recording;
    cDIBSection source;
    ASSERT_TRUE(source.Create(720, 576));
    Number_Rows(source);
    // The swapped size has as many pixels as the source. With three-byte pixels and rows padded to
    // four bytes, 719 pixels take 2160 bytes, as 720 do. Comparing totals would miss both, so
    // width and height must each match.
    for (const auto& [width, height] : {std::pair{720, 575}, std::pair{719, 576}, std::pair{576, 720}}) {
        cDIBSection target;
        ASSERT_TRUE(target.Create(width, height));
        recording.Deinterlace_DIBS(target, source, 1);
        const std::vector<std::string> reports = take_error_reports();
        ASSERT_EQ(reports.size(), 1u) << width << "x" << height;
        EXPECT_THAT(reports[0], HasSubstr("Deinterlace_DIBS of Class Module cls_AVI_handler"));
        // The source rows carry numbers, so even a partial copy before the refusal would leave
        // bytes that are not black.
        EXPECT_TRUE(All_Black(target.Picture())) << width << "x" << height;
    }
}

TEST_F(UtilitiesTest, FramesDecodedInAdvanceAreWhatDrawFramePaints) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(3)));
    QImage decoded = Picture_Box(720, 576);
    // Drawn before anything is decoded in advance, as the reference for the second drawing.
    ASSERT_EQ(recording.Draw_frame(2, &decoded, false, 1, nullptr, false), Result::Drawn);

    recording.Read_In_Bitmaps();
    EXPECT_TRUE(recording.Pre_Decoded());
    ASSERT_EQ(recording.Pre_Decoded_Pictures().size(), 3u);
    // Counted after the reading in, so that its own decodes do not hide one made by the drawing
    // below.
    const int64_t decodes = recording.Decodes_Made();
    QImage painted = Picture_Box(720, 576);
    ASSERT_EQ(recording.Draw_frame(2, &painted, false, 1, nullptr, false), Result::Drawn);
    EXPECT_EQ(recording.Decodes_Made(), decodes);
    EXPECT_EQ(painted, decoded);

    // Another recording is decoded again.
    recording.Close_File();
    EXPECT_FALSE(recording.Pre_Decoded());
    ASSERT_TRUE(recording.Open_File(numbered(2)));
    EXPECT_EQ(recording.Draw_frame(2, &painted, false, 1, nullptr, false), Result::Drawn);
    EXPECT_GT(recording.Decodes_Made(), decodes);
}

TEST_F(UtilitiesTest, FramesThatWouldNotFitIntoMemoryAreRefused) {
    if (Available_Physical_Memory() <= 0) GTEST_SKIP() << "the available memory cannot be read here";
    const std::string path = numbered(1);
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        // One picture takes 1244160 bytes, so ten million need about 12.4 TB.
        recording.Header_Document().Frames_no(10'000'000);  // 12 TB of pictures
        ASSERT_TRUE(recording.Write_XML_header());
    }
    // A sparse file that holds them all: a recording holding fewer than its header says offers
    // only the frames it holds.
    std::filesystem::resize_file(path, 100005 + int64_t{10'000'000} * 144000);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // Were the count cut down to the single real frame, the pictures would fit into memory and the
    // refusal would not be reached.
    ASSERT_EQ(recording.num_frames(), 10'000'000);
    EXPECT_EQ(Error_Number_Of([&] { recording.Read_In_Bitmaps(); }), errOutOfMemory);
    EXPECT_FALSE(recording.Pre_Decoded());
    EXPECT_TRUE(recording.Pre_Decoded_Pictures().empty());
}

TEST_F(UtilitiesTest, TheBlendPaintsOverlayPictureTwo) {
    cls_AVI_handler recording;
    QImage box = Picture_Box(360, 288);
    EXPECT_EQ(Error_Number_Of([&] { recording.A_blend(box); }), errObjectNotSet);

    ASSERT_TRUE(recording.Open_File(numbered(1)));
    recording.Store_frame(1, "source");  // makes the three overlay pictures at the frame's size
    recording.Bench_Prepare();
    cDIBSection& second = recording.Utilities().second_frame_picture;
    // Equal bytes make a grey that reads the same whatever the order of the colour channels.
    std::fill_n(second.DIBSectionBitsPtr(), second.SizeImage(), uint8_t{200});
    recording.Blend_faktor(100);
    recording.A_blend(box);
    // Opposite corners show that the 720 by 576 picture was fitted to the whole half-size box.
    EXPECT_EQ(box.pixel(0, 0), qRgb(200, 200, 200));
    EXPECT_EQ(box.pixel(359, 287), qRgb(200, 200, 200));

    // A second frame picture of another size is refused before anything is blended.
    ASSERT_TRUE(second.Create(360, 288));
    box = Picture_Box(360, 288);
    EXPECT_EQ(Error_Number_Of([&] { recording.A_blend(box); }), errInvalidCall);
    // The colour that Picture_Box fills in is still there, so nothing was painted.
    EXPECT_EQ(box.pixel(0, 0), qRgb(1, 2, 3));
}

TEST_F(UtilitiesTest, ClearingTheStoreForgetsTheFrameAndKeepsItsNumber) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(3)));
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    // Checked before the clearing, as the empty result afterwards would otherwise prove nothing.
    ASSERT_TRUE(recording.Capture_Record().has_value());
    recording.Clear_in_Store();
    EXPECT_EQ(recording.Frame_in_store(), 0);
    EXPECT_EQ(recording.Previous_Frame_in_store(), 2);
    EXPECT_EQ(recording.Stream_In_Store(), 0);
    EXPECT_TRUE(recording.Frame_Data().empty());
    EXPECT_FALSE(recording.Capture_Record().has_value());
}

TEST_F(UtilitiesTest, TheFramesDVHeaderIsParsed) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(Copy_Fixture("pal_timecode.dv", temp_path("tc.dv"))));
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    recording.Parse_DV_header();
    // Frames are counted from 1 in the recording and from 0 in the time code, so frame 2 reads as
    // 1.
    EXPECT_EQ(Get_Timecode_String(), "10:20:30 frame: 1");
}

}  // namespace
}  // namespace kv::test
