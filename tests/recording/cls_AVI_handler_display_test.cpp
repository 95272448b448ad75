// The field and frame display: which rows make a field, the turn, one decode per frame and
// stream, repaints, and what a frame that cannot be read or decoded leaves on the picture.
#include "recording/cls_AVI_handler.h"

#include "platform/dv_decoder.h"
#include "platform/picture_ops.h"
#include "support/errors.h"

#include "../tools/file_range.h"
#include "display_recordings.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Result = cls_AVI_handler::Draw_Result;
using tools::Recording_Spec;

// Byte offsets for the tests that damage a recording on disk. In a one-stream file, frame n starts
// at Data + (n - 1) * Frame, so frame 2 starts at 244005 and frame 3 at 388005. A PAL DV frame is
// 144000 bytes long.
constexpr int64_t Data = 100005;
constexpr int64_t Frame = 144000;

// Fixture that writes a small recording for each test. numbered() is for tests that must know
// which field, frame or stream is on the picture and at what time; corners() is for tests of
// turning, mirroring and placing, where the four corners must be told apart.
class DisplayTest : public KvTest {
protected:
    std::string qd(const std::string& name, const Recording_Spec& plan) {
        const std::string path = temp_path(name);
        tools::Write_QD_Recording(path, plan);
        return path;
    }
    // Numbered test-pattern frames: each field in its own colour, frame and stream numbers in
    // the bands; heat 1 started at 1000 on the capture clock.
    std::string numbered(int64_t frames, int streams = 1) {
        // The stamps fix the race times the tests expect. Field 1 comes out at 5030, which is its
        // frame stamp 6030 less the heat start 1000; each field after it adds 20, so field 2 is
        // 5050 and field 3 is 5070. Changing either number here shifts those expectations.
        tools::Header_Spec header;
        header.heats[0].start_pc_mill = 1000;
        Recording_Spec plan = tools::Basic_Recording_Spec(frames, streams, header);
        plan.clock.first_stamp = 6040;
        return qd("numbered.qd2", plan);
    }
    // The painter ignores the frame number, so both frames of a stream look the same. Tests using
    // this recording can tell streams and corners apart but not frames, and blending one frame
    // into another leaves the corner colours as they were.
    std::string corners(int streams) {
        Recording_Spec plan = Quick_Plan(2, streams);
        plan.painter = [](int64_t, int stream) { return Paint_Corner_Frame(stream); };
        return qd("corners.qd2", plan);
    }
    // Puts the three numbers in one string, so a failed comparison shows them together. The field
    // here is the field within the frame, 1 or 2, not the running field number: running field 5
    // reads as "field 1 frame 3".
    static std::string reading(const QImage& picture) {
        const tools::Pattern_Reading r = tools::Read_Test_Pattern(picture);
        return "field " + std::to_string(r.field) + " frame " + std::to_string(r.frame_number) + " stream " +
               std::to_string(r.stream);
    }
    // The frame in the buffer decoded on its own, top-down.
    static QImage decoded_frame(const cls_AVI_handler& recording) {
        // The bits live in this local vector and the view only points into it, so the pixels are
        // copied into a QImage before returning.
        std::vector<uint8_t> bits(static_cast<size_t>(platform::dib_stride(720)) * 576);
        const platform::PictureView view = platform::dib_view(bits.data(), 720, 576);
        platform::DvDecoder decoder;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns a QImage.
        EXPECT_EQ(decoder.decode(recording.Frame_Data(), view), platform::DvDecodeStatus::Ok);
        QImage picture(720, 576, QImage::Format_RGB32);
        for (int y = 0; y < 576; ++y)
            for (int x = 0; x < 720; ++x) {
                // The view stores blue, green, red in that order, while qRgb takes red first,
                // hence the reversed indices.
                const uint8_t* p = view.pixel(x, y);
                picture.setPixel(x, y, qRgb(p[2], p[1], p[0]));
            }
        return picture;
    }
};

TEST_F(DisplayTest, FieldOneIsTheOddRowsAndComes20MsBeforeFieldTwo) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(3)));
    // The box has the full frame size, so box row y can be compared with a frame row without any
    // scaling in between.
    QImage box = Picture_Box(720, 576);
    for (int16_t field : {1, 2}) {
        SCOPED_TRACE("field " + std::to_string(field));
        ASSERT_EQ(recording.Draw_field_3(field, box, false, 1, false), Result::Drawn);
        EXPECT_EQ(reading(box), "field " + std::to_string(field) + " frame 1 stream 1");
        EXPECT_EQ(recording.Field_To_Show(), field);
        EXPECT_EQ(recording.eff_frameno(), 1);
        // Every row of the full-height field repeats a row of its own field of the frame.
        const QImage frame = decoded_frame(recording);
        // field_source_row says which frame row stands behind box row y. Its parity is checked
        // separately, odd for field 1 and even for field 2, so that the pixel comparison cannot
        // pass on rows of the wrong field. Every seventh column is enough to compare and keeps the
        // loop short.
        for (int y = 0; y < 576; ++y) {
            const int source = platform::field_source_row(y, field, 576);
            ASSERT_EQ(source % 2, field == 1 ? 1 : 0);
            for (int x = 0; x < 720; x += 7) ASSERT_EQ(box.pixel(x, y), frame.pixel(x, source)) << x << ", " << y;
        }
    }
    // Heat start 1000, frame stamp 6030.
    recording.Draw_field_3(1, box, false, 1, false);
    EXPECT_EQ(recording.Multi_TimeStamp(1), 5030);
    recording.Draw_field_3(2, box, false, 1, false);
    EXPECT_EQ(recording.Multi_TimeStamp(1), 5050);
    // Row 20 is an even row, which in a whole frame belongs to field 2. The same pixel in field
    // 1's colour two lines further down shows that a single field is spread over all the rows of
    // the box. The tolerance of 20 allows for DV being a lossy format.
    EXPECT_TRUE(Near(box.pixel(360, 20), tools::test_pattern::Field_2_Colour, 20));
    recording.Draw_field_3(1, box, false, 1, false);
    EXPECT_TRUE(Near(box.pixel(360, 20), tools::test_pattern::Field_1_Colour, 20));
}

TEST_F(DisplayTest, EveryFieldShowsItsFrameAndStream) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(3, 2)));
    QImage box = Picture_Box(720, 576);
    // Fields are numbered through the recording, two to a frame: field f lies in frame (f + 1) / 2
    // and is field 2 - f % 2 of it. Field 5 is thus field 1 of frame 3, and field 6 is field 2 of
    // the same frame.
    for (int32_t field = 1; field <= 6; ++field)
        for (int16_t stream = 1; stream <= 2; ++stream) {
            ASSERT_EQ(recording.Draw_field_3(field, box, false, stream, false), Result::Drawn);
            EXPECT_EQ(reading(box), "field " + std::to_string(2 - field % 2) + " frame " +
                                        std::to_string((field + 1) / 2) + " stream " + std::to_string(stream));
        }
    // The loop ends on field 6, so the time is that of the last draw: 5 steps of 20 ms make 100,
    // which is 0.10 when formatted in seconds.
    EXPECT_EQ(recording.Effective_time(), 100) << "field 6 is 5 fields after the first";
    EXPECT_EQ(recording.Formatted_Time(), "0.10");
}

TEST_F(DisplayTest, TheTurnIsClockwise) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(corners(1)));
    // Width and height change places for a turned picture. A frame pixel (x, y) lands at (575 - y,
    // x), so the top left sample (30, 30) is looked for at (545, 30) and the bottom left one (30,
    // 545) at (30, 30).
    QImage box = Picture_Box(576, 720);
    ASSERT_EQ(recording.Draw_field_3(1, box, false, 1, true), Result::Drawn);
    const Corner_Colours c = Corners_Of_Stream(1);
    const int e = 30;  // inside a corner block, away from its edges
    EXPECT_TRUE(Near(box.pixel(575 - e, e), c.top_left)) << "the top left corner goes to the top right";
    EXPECT_TRUE(Near(box.pixel(575 - e, 719 - e), c.top_right)) << "top right to bottom right";
    EXPECT_TRUE(Near(box.pixel(e, 719 - e), c.bottom_right)) << "bottom right to bottom left";
    EXPECT_TRUE(Near(box.pixel(e, e), c.bottom_left)) << "bottom left to top left";
    EXPECT_TRUE(Near(box.pixel(288, 360), Qt::black));
}

TEST_F(DisplayTest, TwoTurnedStreamsStandSideBySideStreamOneOnTheLeft) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(corners(2)));
    // Two turned pictures of 576 columns each. Stream 1 takes columns 0 to 575 and stream 2 starts
    // at 576.
    QImage box = Picture_Box(1152, 720);
    ASSERT_EQ(recording.Draw_field_3(1, box, false, 1, true), Result::Drawn);
    // A new box is filled with (1, 2, 3), nearly black but not quite. With tolerance 0 this tells
    // a part that was left alone from one that was painted black.
    EXPECT_TRUE(Near(box.pixel(800, 360), QColor(1, 2, 3), 0)) << "the right half is not drawn yet";
    ASSERT_EQ(recording.Draw_field_3(1, box, false, 2, true), Result::Drawn);
    const int e = 30;
    for (int stream : {1, 2}) {
        SCOPED_TRACE("stream " + std::to_string(stream));
        const Corner_Colours c = Corners_Of_Stream(stream);
        const int left = stream == 1 ? 0 : 576;
        EXPECT_TRUE(Near(box.pixel(left + 575 - e, e), c.top_left));
        EXPECT_TRUE(Near(box.pixel(left + 575 - e, 719 - e), c.top_right));
        EXPECT_TRUE(Near(box.pixel(left + e, 719 - e), c.bottom_right));
        EXPECT_TRUE(Near(box.pixel(left + e, e), c.bottom_left));
    }
    // Unrotated, a stream's field fills the whole box; the field just turned is only repainted.
    QImage flat = Picture_Box(720, 576);
    ASSERT_EQ(recording.Draw_field_3(1, flat, false, 2, false), Result::Repainted);
    // This box was never drawn into before, so the corners prove that the turned draw also left a
    // flat picture of the field to repaint from.
    EXPECT_TRUE(Near(flat.pixel(e, e), Corners_Of_Stream(2).top_left));
    EXPECT_TRUE(Near(flat.pixel(719 - e, 575 - e), Corners_Of_Stream(2).bottom_right));
}

TEST_F(DisplayTest, ABoxThatIsNotAThirtyTwoBitImageShowsTheSamePicture) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(corners(2)));
    for (bool rotate : {false, true}) {
        SCOPED_TRACE(rotate ? "turned" : "flat");
        const int width = rotate ? 1152 : 720, height = rotate ? 720 : 576;
        // Painted straight into the image, and through a painter into another format.
        QImage straight = Picture_Box(width, height);
        // Three bytes per pixel, which forces the route through a painter. It starts with the same
        // fill colour as Picture_Box, so parts that neither route paints still compare equal.
        QImage painted(width, height, QImage::Format_RGB888);
        painted.fill(QColor(1, 2, 3));
        for (int16_t stream : {1, 2}) {
            ASSERT_EQ(recording.Draw_field_3(3, straight, false, stream, rotate), Result::Drawn);
            // Unrotated, the second time is a repaint.
            ASSERT_EQ(recording.Draw_field_3(3, painted, false, stream, rotate), rotate ? Result::Drawn : Result::Repainted);
        }
        // QImage compares formats as well as pixels, so the 24-bit picture is converted first.
        // Both formats hold 8 bits per colour, so the conversion loses nothing and the match can
        // be exact.
        EXPECT_EQ(painted.convertToFormat(QImage::Format_RGB32), straight);
        // The same after a repaint from the kept pictures.
        painted.fill(Qt::black);
        straight.fill(Qt::black);
        recording.Refresh_field(painted, rotate);
        recording.Refresh_field(straight, rotate);
        EXPECT_EQ(painted.convertToFormat(QImage::Format_RGB32), straight);
    }
}

TEST_F(DisplayTest, AFrameIsDecodedOncePerStreamWhateverFieldsAreDrawn) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(3, 2)));
    QImage box = Picture_Box(720, 576);
    ASSERT_EQ(recording.Draw_field_3(3, box, false, 1, false), Result::Drawn);
    // The count keeps running, so the rest of the test compares with this starting value. Traced
    // from here: field 4 adds nothing, stream 2 adds one, going back to field 3 of stream 1 adds
    // nothing, and field 5 in frame 3 adds the second.
    const int64_t decodes = recording.Decodes_Made();
    EXPECT_EQ(recording.Decoded_Frame(1), 2);

    ASSERT_EQ(recording.Draw_field_3(4, box, false, 1, false), Result::Drawn);
    EXPECT_EQ(recording.Decodes_Made(), decodes) << "field 4 is frame 2 again";
    EXPECT_EQ(recording.Frame_in_store(), 2) << "the frame is read again for its capture record";
    EXPECT_EQ(reading(box), "field 2 frame 2 stream 1");

    // Blackened first, so that a repaint which reports success without painting would be noticed.
    box.fill(Qt::black);
    EXPECT_EQ(recording.Draw_field_3(4, box, false, 1, false), Result::Repainted);
    EXPECT_EQ(reading(box), "field 2 frame 2 stream 1");

    QImage turned = Picture_Box(576, 720);
    EXPECT_EQ(recording.Draw_field_3(4, turned, false, 1, true), Result::Drawn) << "turned, the field is made anew";
    EXPECT_FALSE(All_Black(turned));

    EXPECT_EQ(recording.Draw_field_3(4, box, false, 2, false), Result::Drawn);
    EXPECT_EQ(recording.Decodes_Made(), decodes + 1) << "stream 2 keeps a decoded frame of its own";
    // Stream 2 was drawn in between, yet stream 1 still has frame 2 decoded: one stream's frame
    // does not push out the other's. Field 3 differs from the last field drawn, so it is drawn and
    // not repainted.
    EXPECT_EQ(recording.Draw_field_3(3, box, false, 1, false), Result::Drawn);
    EXPECT_EQ(recording.Decodes_Made(), decodes + 1);
    EXPECT_EQ(recording.Draw_field_3(5, box, false, 1, false), Result::Drawn);
    EXPECT_EQ(recording.Decodes_Made(), decodes + 2);
}

TEST_F(DisplayTest, ReopeningDecodesAgain) {
    const std::string path = numbered(2);
    cls_AVI_handler recording;
    QImage box = Picture_Box(720, 576);
    ASSERT_TRUE(recording.Open_File(path));
    recording.Draw_field_3(2, box, false, 1, false);
    // Opening a file does not set this count back to 0, which is why the check after the second
    // open is for one more than this value.
    const int64_t decodes = recording.Decodes_Made();
    ASSERT_TRUE(recording.Open_File(path));
    // 0 means no frame is decoded. The mark has to go with the old recording: frame 1 of the newly
    // opened file has the same number, and a mark left over would pass off the old pixels as its
    // picture.
    EXPECT_EQ(recording.Decoded_Frame(1), 0);
    EXPECT_EQ(recording.Draw_field_3(2, box, false, 1, false), Result::Drawn);
    EXPECT_EQ(recording.Decodes_Made(), decodes + 1);
}

TEST_F(DisplayTest, FieldZeroAndNoRecordingDrawNothing) {
    cls_AVI_handler recording;
    QImage box = Picture_Box(720, 576);
    EXPECT_EQ(recording.Draw_field_3(1, box, false, 1, false), Result::Nothing);
    EXPECT_EQ(recording.Current_Field(), 0);
    ASSERT_TRUE(recording.Open_File(numbered(2)));
    // A real field is shown first, so that the 0 expected from Current_Field below is a change
    // made by drawing field 0 and not just the starting value.
    recording.Draw_field_3(3, box, false, 1, false);
    box.fill(QColor(1, 2, 3));
    // Field 0 still takes effect on the state, since the current field becomes 0, but the box is
    // not even cleared. Compare a frame that cannot be read, which blackens the box.
    EXPECT_EQ(recording.Draw_field_3(0, box, false, 1, false), Result::Nothing);
    EXPECT_EQ(recording.Current_Field(), 0);
    EXPECT_EQ(box.pixel(100, 100), QColor(1, 2, 3).rgb());
}

TEST_F(DisplayTest, AStreamOutsideOneToThreeIsReported) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(2)));
    QImage box = Picture_Box(720, 576);
    ASSERT_EQ(recording.Draw_field_3(1, box, false, 1, false), Result::Drawn);
    // QImage shares its pixels until one of the copies is written to, so this keeps the present
    // picture even if the next call paints into the box.
    const QImage before = box;
    // Stream 4 is an error in the call itself: one report is made, and the picture and time of the
    // last good draw stay. A stream from 1 to 3 that the recording lacks ends in Read_Failed with
    // a black box instead.
    EXPECT_EQ(recording.Draw_field_3(3, box, false, 4, false), Result::Error_Reported);
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("Draw_field_3 of Class Module cls_AVI_handler")));
    EXPECT_EQ(box, before) << "the box keeps what it showed";
    EXPECT_EQ(recording.Multi_TimeStamp(1), 5030) << "and so does the race time";
}

TEST_F(DisplayTest, AFrameThatCannotBeReadLeavesNoPictureAndNoTime) {
    const std::string path = numbered(3);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // The file is cut after it was opened whole, so the handler still expects three frames. The
    // new length is 100005 + 288000 + 72000 = 460005, in the middle of frame 3, which breaks
    // fields 5 and 6 and leaves frames 1 and 2 intact.
    Cut_File(path, Data + 2 * Frame + Frame / 2);  // frame 3 is only half there now
    for (bool rotate : {false, true}) {
        SCOPED_TRACE(rotate ? "turned" : "flat");
        QImage box = rotate ? Picture_Box(576, 720) : Picture_Box(720, 576);
        // A good draw first gives the failing one something to clear: a picture, a time and a
        // decoded frame.
        ASSERT_EQ(recording.Draw_field_3(1, box, false, 1, rotate), Result::Drawn);
        ASSERT_TRUE(recording.Multi_TimeStamp(1).has_value());

        EXPECT_EQ(recording.Draw_field_3(5, box, false, 1, rotate), Result::Read_Failed);
        EXPECT_TRUE(All_Black(box));
        // Everything taken from the last good frame must be gone, or a black picture would stand
        // beside the time of an earlier field.
        EXPECT_EQ(recording.Multi_TimeStamp(1), std::nullopt);
        EXPECT_EQ(recording.Frame_time(), std::nullopt);
        EXPECT_EQ(recording.Old_HeatStart(), std::nullopt);
        EXPECT_EQ(recording.Last_Field_Shown(), 0);
        EXPECT_EQ(recording.Decoded_Frame(1), 0);

        // A stream the recording does not have is refused the same way.
        ASSERT_EQ(recording.Draw_field_3(1, box, false, 1, rotate), Result::Drawn);
        EXPECT_EQ(recording.Draw_field_3(1, box, false, 2, rotate), Result::Read_Failed);
        EXPECT_TRUE(All_Black(box));
        EXPECT_EQ(recording.Multi_TimeStamp(1), std::nullopt);

        // The next good field is read, decoded and timed as usual.
        EXPECT_EQ(recording.Draw_field_3(2, box, false, 1, rotate), Result::Drawn);
        EXPECT_EQ(recording.Multi_TimeStamp(1), 5050);
    }
}

TEST_F(DisplayTest, AFrameThatDoesNotDecodeIsBlackAndNotMarkedDecoded) {
    const std::string path = numbered(3);
    {
        // Frame 2's first DIF blocks are broken; its capture record further in is whole.
        std::string bytes = Read_File_Bytes(path);
        // Overwrites 480 bytes from 244005, the start of frame 2, without changing the length of
        // the file. Reading the frame therefore still succeeds and the failure comes from the
        // decoder.
        std::fill_n(bytes.begin() + Data + Frame, 480, '\xFF');
        Write_File_Bytes(path, bytes);
    }
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    QImage box = Picture_Box(720, 576);
    ASSERT_EQ(recording.Draw_field_3(1, box, false, 1, false), Result::Drawn);
    const int64_t decodes = recording.Decodes_Made();

    EXPECT_EQ(recording.Draw_field_3(3, box, false, 1, false), Result::Decode_Failed);
    EXPECT_TRUE(All_Black(box));
    EXPECT_EQ(recording.Decoded_Frame(1), 0);
    EXPECT_EQ(recording.Last_Draw_Result(), 0);
    // Field 3 is 40 ms after field 1, so 5030 becomes 5070. The time comes from the capture
    // record, which can be read although the picture cannot be decoded.
    EXPECT_EQ(recording.Multi_TimeStamp(1), 5070) << "the time is frame 2's own, not frame 1's";

    // Field 4 lies in the same broken frame 2. Nothing was marked as decoded, so the decoder is
    // run again, and the count includes attempts that fail.
    EXPECT_EQ(recording.Draw_field_3(4, box, false, 1, false), Result::Decode_Failed);
    EXPECT_EQ(recording.Decodes_Made(), decodes + 2) << "a failed frame is tried again";
    EXPECT_TRUE(All_Black(box));

    // Frame 1 was decoded before the failures, but its mark was dropped with them. Taking it as
    // still decoded could show whatever the failed attempts left in the picture.
    EXPECT_EQ(recording.Draw_field_3(1, box, false, 1, false), Result::Drawn);
    EXPECT_EQ(reading(box), "field 1 frame 1 stream 1") << "frame 1 is decoded again, not taken as decoded";
}

TEST_F(DisplayTest, RefreshRepaintsTheLastFieldWithoutReading) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(corners(2)));
    QImage flat = Picture_Box(720, 576);
    ASSERT_EQ(recording.Draw_field_3(3, flat, false, 2, false), Result::Drawn);
    const QImage drawn = flat;
    const int64_t decodes = recording.Decodes_Made();
    flat.fill(Qt::black);
    recording.Refresh_field(flat, false);
    EXPECT_EQ(flat, drawn) << "the field of the stream drawn last";

    QImage turned = Picture_Box(1152, 720);
    // Frame 2 of stream 1 is decoded here for the first time, while stream 2 has had it since the
    // flat draw. That is the one extra decode counted at the end; the refreshes add none.
    recording.Draw_field_3(3, turned, false, 1, true);
    recording.Draw_field_3(3, turned, false, 2, true);
    const QImage both = turned;
    turned.fill(Qt::black);
    // A refresh repaints the stream drawn last and nothing else, so the left half stays black even
    // though stream 1 was turned just before.
    recording.Refresh_field(turned, true);
    EXPECT_EQ(turned.copy(576, 0, 576, 720), both.copy(576, 0, 576, 720)) << "stream 2 in its own half";
    EXPECT_TRUE(All_Black(turned, QRect(0, 0, 576, 720)));
    EXPECT_EQ(recording.Decodes_Made(), decodes + 1);
}

TEST_F(DisplayTest, TheKeptPicturesFollowTheFieldsDrawn) {
    const std::string path = numbered(3);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    QImage turned = Picture_Box(576, 720);
    // The flat and the turned picture are kept separately, and the dependence runs one way: a flat
    // draw leaves the turned picture as it was, while a turned draw renews the flat one too. Field
    // 3 turned and then field 5 flat therefore give two different fields on refresh.
    ASSERT_EQ(recording.Draw_field_3(3, turned, false, 1, true), Result::Drawn);
    const QImage turned_field_3 = turned;
    QImage flat = Picture_Box(720, 576);
    ASSERT_EQ(recording.Draw_field_3(5, flat, false, 1, false), Result::Drawn);
    const QImage flat_field_5 = flat;

    QImage again = Picture_Box(576, 720);
    recording.Refresh_field(again, true);
    EXPECT_EQ(again, turned_field_3) << "the last field turned, though another frame was decoded since";
    QImage flat_again = Picture_Box(720, 576);
    recording.Refresh_field(flat_again, false);
    EXPECT_EQ(flat_again, flat_field_5);

    // Turned again, then the field picture is asked for: it is the field turned last.
    ASSERT_EQ(recording.Draw_field_3(2, turned, false, 1, true), Result::Drawn);
    recording.Refresh_field(flat_again, false);
    EXPECT_EQ(reading(flat_again), "field 2 frame 1 stream 1");

    // A new open makes the turned picture anew: nothing of the recording before shows.
    ASSERT_TRUE(recording.Open_File(path));
    // The image still holds the turned field 3 from above, so finding it black shows that the
    // refresh painted an empty picture over it.
    recording.Refresh_field(again, true);
    EXPECT_TRUE(All_Black(again));
}

TEST_F(DisplayTest, PlaybackDrawsWholeFrames) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(3)));
    QImage box = Picture_Box(720, 576);
    for (int32_t frame = 1; frame <= 3; ++frame) {
        ASSERT_EQ(recording.Draw_frame(frame, &box, false, 1, nullptr, false), Result::Drawn);
        // Playback counts whole frames of 40 ms from the first, so frame 3 is at 80.
        EXPECT_EQ(recording.Effective_time(), (frame - 1) * 40);
        // Both fields: odd rows in field 1's colour, even rows in field 2's.
        EXPECT_TRUE(Near(box.pixel(360, 41), tools::test_pattern::Field_1_Colour, 30));
        EXPECT_TRUE(Near(box.pixel(360, 40), tools::test_pattern::Field_2_Colour, 30));
    }
    EXPECT_EQ(recording.Draw_frame(0, &box, false, 1, nullptr, false), Result::Drawn);
    EXPECT_EQ(recording.Current_Frame(), 1) << "frame 0 counts as 1";

    // Into a context of its own, at frame size.
    QImage other = Picture_Box(720, 576);
    {
        // The painter gets a scope of its own so that it has finished with the image before the
        // pixels are read below. The box pointer is null here because the painter is the target.
        QPainter painter(&other);
        EXPECT_EQ(recording.Draw_frame(2, nullptr, false, 1, &painter, false), Result::Drawn);
    }
    EXPECT_TRUE(Near(other.pixel(360, 41), tools::test_pattern::Field_1_Colour, 30));
}

TEST_F(DisplayTest, AfterPlaybackTheSameFieldIsReadAgainForItsTime) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(3)));
    QImage box = Picture_Box(720, 576);
    ASSERT_EQ(recording.Draw_field_3(3, box, false, 1, false), Result::Drawn);
    EXPECT_EQ(recording.Multi_TimeStamp(1), 5070);
    // Frame 3 and field 3 share a number but not a time: field 3 lies in frame 2 at 5070. If the
    // number alone were compared, the next field draw would pass for a repaint and keep the time
    // of frame 3.
    ASSERT_EQ(recording.Draw_frame(3, &box, false, 1, nullptr, false), Result::Drawn);
    const int64_t decodes = recording.Decodes_Made();
    EXPECT_EQ(recording.Draw_field_3(3, box, false, 1, false), Result::Drawn);
    EXPECT_EQ(recording.Multi_TimeStamp(1), 5070) << "field 3's own time, not frame 3's";
    // Playing frame 3 did not push out frame 2, which the field display had decoded, so drawing
    // field 3 again costs a read but no decode.
    EXPECT_EQ(recording.Decodes_Made(), decodes) << "its frame is still decoded";
    EXPECT_EQ(reading(box), "field 1 frame 2 stream 1");
}

TEST_F(DisplayTest, PlaybackOfATurnedOrMirroredFrame) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(corners(1)));
    const Corner_Colours c = Corners_Of_Stream(1);
    const int e = 30;
    QImage turned = Picture_Box(576, 720);
    ASSERT_EQ(recording.Draw_frame(1, &turned, false, 1, nullptr, true), Result::Drawn);
    EXPECT_TRUE(Near(turned.pixel(575 - e, e), c.top_left));
    EXPECT_TRUE(Near(turned.pixel(e, e), c.bottom_left));

    // Mirrored through the window-sized picture, here half the frame's size.
    QImage mirrored = Picture_Box(360, 288);
    ASSERT_EQ(recording.Draw_frame(1, &mirrored, true, 1, nullptr, false), Result::Drawn);
    // The box is half the frame's size, so the sample offset is halved as well, from 30 to 15.
    // Mirroring swaps left and right only: the top right colour shows at (15, 15) and the bottom
    // left one at (344, 272).
    EXPECT_TRUE(Near(mirrored.pixel(e / 2, e / 2), c.top_right));
    EXPECT_TRUE(Near(mirrored.pixel(359 - e / 2, e / 2), c.top_left));
    EXPECT_TRUE(Near(mirrored.pixel(359 - e / 2, 287 - e / 2), c.bottom_left));
}

TEST_F(DisplayTest, MembersNothingCallsDrawWhatTheySay) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(corners(1)));
    const Corner_Colours c = Corners_Of_Stream(1);
    QImage box = Picture_Box(720, 576);

    // Overlay modes: the first frame as it is, later frames blended into it.
    recording.Overlay(4);
    recording.Blend_faktor(50);
    EXPECT_EQ(recording.Draw_frame(1, &box, false, 1, nullptr, false), Result::Drawn);
    EXPECT_TRUE(Near(box.pixel(20, 20), c.top_left));
    // Frame 2 has the same picture as frame 1 here, so the blend gives back the same colours. The
    // corner checks show that a picture comes through, not how strongly it is mixed.
    EXPECT_EQ(recording.Draw_frame(2, &box, false, 1, nullptr, false), Result::Drawn);
    recording.Overlay(2);
    EXPECT_EQ(recording.Draw_frame(2, &box, false, 1, nullptr, false), Result::Drawn);
    EXPECT_TRUE(Near(box.pixel(20, 20), c.top_left));
    box.fill(Qt::black);
    recording.Reset_Overlay(box);
    EXPECT_TRUE(Near(box.pixel(20, 20), c.top_left));
    // Back to no overlay, so that the draws below are not blended with what the overlay kept.
    recording.Overlay(0);

    box.fill(Qt::black);
    recording.Refresh_frame(0, box);
    EXPECT_TRUE(Near(box.pixel(700, 20), c.top_right));
    box.fill(Qt::black);
    recording.Draw_Panned_frame(1, box, 0, 0);
    EXPECT_TRUE(Near(box.pixel(700, 560), c.bottom_right));
    QImage small = Picture_Box(360, 288);
    {
        QPainter painter(&small);
        // Scaled to half size, so the bottom left corner block is looked for near (10, 278).
        recording.Blit_Frame(painter, 360, 288);
    }
    EXPECT_TRUE(Near(small.pixel(10, 278), c.bottom_left));

    recording.Store_frame(0, "source");
    recording.Restore_target(2);
    EXPECT_THROW(recording.Store_frame(1, "other"), RuntimeError);
    recording.Read_ff();
    // The setting stays on the handler. The draw below passes false for its own mirror argument
    // and still comes out mirrored, with the top right colour at the top left.
    recording.flip(true);
    EXPECT_TRUE(recording.flip());
    EXPECT_EQ(recording.Draw_frame(1, &box, false, 1, nullptr, false), Result::Drawn);
    EXPECT_TRUE(Near(box.pixel(20, 20), c.top_right)) << "every frame mirrored";
    ASSERT_EQ(recording.Draw_field_3(1, box, false, 1, false), Result::Drawn);
    EXPECT_NO_THROW(recording.Store_OL_source());
}

TEST_F(DisplayTest, PlaybackOfAFrameThatCannotBeReadIsBlack) {
    const std::string path = numbered(2);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // Leaves 100 bytes of frame 2, ending the file at 244105. Frame 1 is whole and is played
    // first, so the black box and the missing capture record below come from the failed read.
    Cut_File(path, Data + Frame + 100);
    QImage box = Picture_Box(720, 576);
    ASSERT_EQ(recording.Draw_frame(1, &box, false, 1, nullptr, false), Result::Drawn);
    EXPECT_EQ(recording.Draw_frame(2, &box, false, 1, nullptr, false), Result::Read_Failed);
    EXPECT_TRUE(All_Black(box));
    EXPECT_EQ(recording.Capture_Record(), std::nullopt);
}

TEST_F(DisplayTest, TheLineDoublingFormShowsTheSameField) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(numbered(2)));
    QImage box = Picture_Box(720, 576);
    recording.Draw_field(3, box, false, 1);
    EXPECT_EQ(reading(box), "field 1 frame 2 stream 1");
    // The third argument swaps the two fields of a frame, but it has no effect here because field
    // 3 is already prepared. With field 4 just below it does, and field 1 of frame 2 is shown in
    // place of field 2.
    recording.Draw_field(3, box, true, 1);
    EXPECT_EQ(reading(box), "field 1 frame 2 stream 1") << "the same field again is the prepared picture";
    recording.Draw_field(4, box, true, 1);
    EXPECT_EQ(reading(box), "field 1 frame 2 stream 1") << "reversed: the other field";
    QImage field = Picture_Box(720, 576);
    EXPECT_EQ(recording.Draw_field_3(4, field, false, 1, false), Result::Drawn)
        << "a field the line-doubling form drew is drawn anew";
    EXPECT_EQ(reading(field), "field 2 frame 2 stream 1");
}

TEST_F(DisplayTest, OtherContainers) {
    cls_AVI_handler recording;
    QImage flat = Picture_Box(720, 576);
    // One file per container with its frame size and the step the handler should report. The same
    // handler opens them one after another, so each open must also replace the sizes kept for the
    // file before.
    struct Row {
        const char* fixture;
        int width, height;
        int16_t step;
    };
    for (const Row& row : {Row{"pal_timecode.dv", 720, 576, 40}, Row{"ntsc.dv", 720, 480, 33},
                           Row{"pal_audio_info.avi", 720, 576, 20}}) {
        SCOPED_TRACE(row.fixture);
        ASSERT_TRUE(recording.Open_File(Copy_Fixture(row.fixture, temp_path(row.fixture))));
        EXPECT_EQ(recording.mill_per_frame(), row.step);
        // Built from the row's own size with the sides exchanged, so the NTSC file needs a box of
        // 480 by 720.
        QImage turned = Picture_Box(row.height, row.width);
        ASSERT_EQ(recording.Draw_field_3(2, turned, false, 1, true), Result::Drawn);
        QImage refreshed = Picture_Box(row.height, row.width);
        recording.Refresh_field(refreshed, true);
        EXPECT_EQ(refreshed, turned);
        // The flat box stays at 720 by 576 for the NTSC file too, so only the result is checked
        // and not the pixels.
        ASSERT_EQ(recording.Draw_field_3(3, flat, false, 1, false), Result::Drawn);
        // A missing time is no failure: the field is drawn although there is no race time to give.
        EXPECT_EQ(recording.Multi_TimeStamp(1), std::nullopt);
        EXPECT_EQ(recording.Draw_frame(2, &flat, false, 1, nullptr, true), Result::Drawn);
    }
}

TEST_F(DisplayTest, AVdvRecordingFromItsSelectionStart) {
    const std::string path = temp_path("old.vdv");
    VDV_Plan plan;
    plan.streams = 1;
    plan.frames = 2;
    // Counted in fields: field 3 is the first field of frame 2 and stands at time 0, which puts
    // field 4 at 20 ms.
    plan.selection_start = 3;
    Write_VDV(path, plan);
    {
        // Real DV frames in place of the marked ones.
        std::string bytes = Read_File_Bytes(path);
        for (int64_t frame = 1; frame <= 2; ++frame) {
            const std::vector<uint8_t> dv = tools::Encode_DV_Frame(tools::Paint_Test_Frame(frame, 1));
            // The frames follow one leading record, so frame n begins at record_length + (n - 1) *
            // Frame. The encoded frame must not be longer than the one it replaces, or it would
            // run into the next.
            std::copy(dv.begin(), dv.end(), bytes.begin() + plan.record_length + (frame - 1) * Frame);
        }
        Write_File_Bytes(path, bytes);
    }
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.mill_per_frame(), 20);
    // Half the frame's size in both directions; the pattern must still be readable after scaling.
    QImage box = Picture_Box(360, 288);
    ASSERT_EQ(recording.Draw_field_3(4, box, false, 1, false), Result::Drawn);
    EXPECT_EQ(reading(box), "field 2 frame 2 stream 1");
    EXPECT_EQ(recording.Effective_time(), 20) << "one field after the selection start";
    EXPECT_EQ(recording.Multi_TimeStamp(1), std::nullopt);
    box.fill(Qt::black);
    EXPECT_EQ(recording.Draw_field_3(4, box, false, 1, false), Result::Repainted);
    EXPECT_EQ(reading(box), "field 2 frame 2 stream 1");
}

TEST_F(DisplayTest, TheTraceRecordComesFromTheFrame) {
    const std::string path = numbered(1);
    {
        std::string bytes = Read_File_Bytes(path);
        // Each byte holds its index plus one, so a record read from a shifted offset would show:
        // index 0 must give 1 and index 86 must give 87.
        for (size_t i = 0; i < cls_AVI_handler::Trace_Record_Size; ++i)
            bytes[static_cast<size_t>(Data) + cls_AVI_handler::Trace_Record_Offset + i] = static_cast<char>(i + 1);
        Write_File_Bytes(path, bytes);
    }
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    QImage box = Picture_Box(72, 58);
    // Drawing is what reads the frame into the buffer that the trace record is taken from, so it
    // has to come before the checks. The picture itself does not matter here, and a tiny box will
    // do.
    recording.Draw_field_3(1, box, false, 1, false);
    EXPECT_EQ(recording.Trace_Record()[0], 1);
    EXPECT_EQ(recording.Trace_Record()[86], 87);
}

}  // namespace
}  // namespace kv::test
