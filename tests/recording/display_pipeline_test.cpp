// The display pipeline on its own, with frames painted by the test in place of decoded DV: one
// decode per frame and stream, black pictures for frames that could not be had, the pictures
// made only when needed and from the frame they were shown from, and the field on the box.
#include "recording/display_pipeline.h"

#include "platform/dv_format.h"
#include "recording/display_pictures.h"
#include "support/errors.h"

#include "display_recordings.h"
#include "kv_test.h"

namespace kv::test {
namespace {

using Outcome = Display_Pipeline::Frame_Outcome;

// The colour of the rows of one field of a painted frame.
QColor Field_Colour(int32_t frame, int16_t parity) { return QColor(frame * 20, parity == 1 ? 200 : 40, 90); }

class DisplayPipelineTest : public KvTest {
protected:
    // Stands for the recording's decode: field 1 (the odd rows) and field 2 (the even rows) of
    // the frame in their own colours.
    std::function<bool(cDIBSection&)> painter_of(int32_t frame, bool decodes = true) {
        return [this, frame, decodes](cDIBSection& picture) {
            ++decodes_;
            const platform::PictureView view = View_Of(picture);
            for (int y = 0; y < view.height; ++y) {
                const QColor c = decodes ? Field_Colour(frame, y % 2 == 1 ? 1 : 2) : QColor(Qt::black);
                for (int x = 0; x < view.width; ++x) {
                    uint8_t* p = view.pixel(x, y);
                    p[0] = static_cast<uint8_t>(c.blue()), p[1] = static_cast<uint8_t>(c.green()),
                    p[2] = static_cast<uint8_t>(c.red());
                }
            }
            return decodes;
        };
    }
    Outcome take(int16_t stream, int32_t frame, bool turned_now = false) {
        display.Make_Stream_Pictures(stream, platform::kDvPalHeight);
        return display.Take_Frame(stream, frame, turned_now, painter_of(frame));
    }

    Display_Pipeline display;
    int decodes_ = 0;
};

TEST_F(DisplayPipelineTest, EachStreamDecodesAFrameOnceUntilToldToForget) {
    EXPECT_EQ(take(1, 4), Outcome::Decoded);
    EXPECT_EQ(take(1, 4), Outcome::Kept);
    EXPECT_EQ(take(2, 4), Outcome::Decoded) << "stream 2 keeps a frame of its own";
    EXPECT_EQ(decodes_, 2);
    EXPECT_EQ(display.Decoded_Frame(1), 4);

    display.Forget_Decoded_Frames();
    EXPECT_EQ(display.Decoded_Frame(1), 0);
    EXPECT_EQ(take(1, 4), Outcome::Decoded);
    EXPECT_EQ(decodes_, 3);

    // A picture of another height is made anew and holds no frame.
    display.Make_Stream_Pictures(1, platform::kDvNtscHeight);
    EXPECT_EQ(display.Decoded_Frame(1), 0);
    EXPECT_EQ(display.Frame_Picture(1)->Height(), platform::kDvNtscHeight);
    EXPECT_THROW(display.Decoded_Frame(4), RuntimeError);
}

TEST_F(DisplayPipelineTest, AFrameThatCouldNotBeReadOrDecodedLeavesABlackPictureHoldingNone) {
    ASSERT_EQ(take(1, 2), Outcome::Decoded);
    QImage box = Picture_Box(720, 576);

    EXPECT_EQ(display.Take_Frame(1, 0, false, painter_of(0)), Outcome::Read_Failed);
    EXPECT_EQ(display.Decoded_Frame(1), 0);
    display.Show_Field(box, 1, 1, false, false, box.rect(), false);
    EXPECT_TRUE(All_Black(box));

    EXPECT_EQ(display.Take_Frame(1, 3, false, painter_of(3, false)), Outcome::Decode_Failed);
    EXPECT_EQ(display.Decoded_Frame(1), 0);
    EXPECT_EQ(display.Take_Frame(1, 3, false, painter_of(3)), Outcome::Decoded) << "tried again";
}

TEST_F(DisplayPipelineTest, PicturesStillToBeMadeComeFromTheFrameTheFieldWasShownFrom) {
    QImage turned_box = Picture_Box(576, 720);
    ASSERT_EQ(take(1, 1), Outcome::Decoded);
    display.Show_Field(turned_box, 1, 2, true, true, turned_box.rect(), false);
    EXPECT_TRUE(Near(turned_box.pixel(288, 360), Field_Colour(1, 2), 0)) << "turned straight into the box";

    // The next frame replaces the decoded one: the turned field of frame 1 is made first.
    ASSERT_EQ(take(1, 2), Outcome::Decoded);
    QImage flat = Picture_Box(720, 576);
    display.Show_Field(flat, 1, 1, false, true, flat.rect(), false);
    EXPECT_TRUE(Near(flat.pixel(360, 288), Field_Colour(2, 1), 0));

    QImage again = Picture_Box(576, 720);
    display.Repaint(again, true, again.rect());
    EXPECT_TRUE(Near(again.pixel(288, 360), Field_Colour(1, 2), 0)) << "the field turned last";

    // Turned again, then the field picture is asked for: it is the field turned last.
    display.Show_Field(turned_box, 1, 2, true, true, turned_box.rect(), false);
    display.Field_Shown(4, 1, 2);
    QImage field = Picture_Box(720, 576);
    display.Repaint(field, false, field.rect());
    EXPECT_TRUE(Near(field.pixel(360, 288), Field_Colour(2, 2), 0));

    // A close forgets the decoded frames, and the next open makes the turned picture anew:
    // nothing of the recording before shows.
    display.Forget_Decoded_Frames();
    display.Renew_Turned_Picture();
    display.Repaint(again, true, again.rect());
    EXPECT_TRUE(All_Black(again));
}

TEST_F(DisplayPipelineTest, OnlyAFieldOnTheBoxFromTheFrameStillInTheBufferIsShown) {
    display.Field_Shown(5, 2, 3);
    EXPECT_TRUE(display.Shows(5, 2, 3));
    EXPECT_FALSE(display.Shows(5, 2, 4)) << "another frame was read since";
    EXPECT_FALSE(display.Shows(5, 1, 3));
    EXPECT_FALSE(display.Shows(6, 2, 3));

    display.Line_Doubled_Field_Shown(5, 2);
    EXPECT_FALSE(display.Shows(5, 2, 3)) << "the line-doubling form's field is not Draw_field_3's";
    EXPECT_TRUE(display.Shown_Line_Doubled());

    display.Field_Shown(0, 2, 3);  // a failed draw
    EXPECT_FALSE(display.Shows(0, 2, 3));
    display.Field_Shown(5, 2, 3);
    display.Forget_Shown_Field();
    EXPECT_FALSE(display.Shows(5, 2, 3));
    EXPECT_EQ(display.Shown_Stream(), 2) << "the stream a repaint paints stays";
}

}  // namespace
}  // namespace kv::test
