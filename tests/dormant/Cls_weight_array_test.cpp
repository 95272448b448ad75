/*
 * Draws weight bars and trail segments through Cls_weight_array and checks the result by reading
 * pixels back or by logging calls. The bar tests fill a cDIBSection with grey, draw one record and
 * compare the runs of colour along chosen rows, so a pixel painted outside the bar shows up as
 * well as a wrong split. The list tests check the stored records directly, and the segment tests
 * replace the drawing step by a log. A list gets its size before records are added or segments
 * drawn.
 */
#include "dormant/Cls_weight_array.h"

#include "support/cDIBSection.h"
#include "support/errors.h"

#include "kv_test.h"

#include <tuple>

namespace kv::test {
namespace {

class WeightArrayTest : public KvTest {
protected:
    // A grey picture of that size.
    void make(int32_t width, int32_t height) {
        ASSERT_TRUE(picture.Create(width, height));
        // Each byte gets the same value, so the background reads as qRgb(128, 128, 128) whatever
        // the order of the colour bytes.
        std::fill_n(picture.DIBSectionBitsPtr(), picture.SizeImage(), uint8_t{128});
    }
    // The colours along row y: runs of (first x, last x, colour).
    std::vector<std::tuple<int, int, QRgb>> runs(int y) {
        const QImage image = picture.Picture();
        std::vector<std::tuple<int, int, QRgb>> found;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            if (!found.empty() && std::get<2>(found.back()) == colour)
                std::get<1>(found.back()) = x;
            else
                found.emplace_back(x, x, colour);
        }
        return found;
    }
    // One record in a list of size 2, so the tests draw it as record 1.
    Cls_weight_array array_of(int16_t value) {
        Cls_weight_array weights;
        weights.Set_Array_Size(2);
        weights.Add_record(value, 0, 0, false);
        return weights;
    }

    cDIBSection picture;
    const QRgb grey = qRgb(128, 128, 128);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
};

// The bar covers 20 to 80 % of the width, and blue begins at 80 + (100 - value) x 240 / 100. Value
// 25 gives 80 + 180 = 260; value 1 gives 317.6, which is rounded to 318.
TEST_F(WeightArrayTest, TheBarSplitsRedAndBlueByTheBalance) {
    // 400 x 300: bar from x 80 to 320 on rows 270 to 285 (each end excluded).
    const struct {
        int16_t value;
        int split;
    } cases[] = {{25, 260}, {100, 80}, {1, 318}, {50, 200}};
    for (const auto& c : cases) {
        make(400, 300);
        Cls_weight_array weights = array_of(c.value);
        int16_t record = 1;
        weights.Draw_weight_Bar(picture, record);
        std::vector<std::tuple<int, int, QRgb>> expected{{0, 79, grey}};
        // With value 100 the split falls on the left edge, 80. No red pixel is drawn then, and an
        // empty run must not be expected.
        if (c.split > 80) expected.emplace_back(80, c.split - 1, red);
        expected.emplace_back(c.split, 319, blue);
        expected.emplace_back(320, 399, grey);
        EXPECT_EQ(runs(270), expected) << c.value;
        EXPECT_EQ(runs(284), expected) << c.value;
        // Rows 269 and 285 lie directly above and below the bar; they must stay grey from edge to
        // edge.
        EXPECT_EQ(runs(269), (std::vector<std::tuple<int, int, QRgb>>{{0, 399, grey}})) << c.value;
        EXPECT_EQ(runs(285), (std::vector<std::tuple<int, int, QRgb>>{{0, 399, grey}})) << c.value;
    }
}

TEST_F(WeightArrayTest, AFullPalWidthBarHasNoSixteenBitOverflow) {
    // 720 wide: (100 - 1) x 432 is beyond 16 bits.
    make(720, 576);
    Cls_weight_array weights = array_of(1);
    int16_t record = 1;
    weights.Draw_weight_Bar(picture, record);
    // left 144, right 576, split 99 x 432 / 100 + 144 = 571.68, drawn from 572.
    EXPECT_EQ(runs(520), (std::vector<std::tuple<int, int, QRgb>>{
                             {0, 143, grey}, {144, 571, red}, {572, 575, blue}, {576, 719, grey}}));
}

TEST_F(WeightArrayTest, ABarMeasuredFromAWiderFrontalViewStaysWithinThePicture) {
    make(400, 300);
    Cls_weight_array weights = array_of(50);
    weights.Array_Linear(true);
    weights.Frontal_Width(1000);
    // Taken from this height, the bar would start near row 1800 and miss the 300 rows of the
    // picture. The blue and red found on row 280 show that the height is not used for it.
    weights.Frontal_Height(2000);
    int16_t record = 1;
    weights.Draw_weight_Bar(picture, record);
    // 20 % of 1000 is 200; 80 % lies beyond the picture, which ends the bar; the split lies
    // half way across what is left. Vertically the bar follows the picture.
    EXPECT_EQ(runs(280), (std::vector<std::tuple<int, int, QRgb>>{{0, 199, grey}, {200, 299, red}, {300, 399, blue}}));
}

TEST_F(WeightArrayTest, RecordZeroAndValuesOutsideOneToHundredDrawNothing) {
    // 0 and 101 are the nearest values on either side of the accepted range 1 to 100.
    for (const int16_t value : {int16_t{0}, int16_t{101}, int16_t{-5}}) {
        make(400, 300);
        Cls_weight_array weights = array_of(value);
        // The record number is passed by reference, so it needs a variable and not a literal. Both
        // calls draw on the same picture, and one check afterwards covers them.
        for (int16_t record : {int16_t{0}, int16_t{1}}) weights.Draw_weight_Bar(picture, record);
        EXPECT_EQ(runs(275), (std::vector<std::tuple<int, int, QRgb>>{{0, 399, grey}})) << value;
    }
}

TEST_F(WeightArrayTest, Record999DrawsTheLastRecordAndNamesIt) {
    make(400, 300);
    Cls_weight_array weights;
    weights.Set_Array_Size(3);
    // The first two records differ from the last, so the split tells which one was drawn: value 90
    // would end the red at 103, value 25 ends it at 259.
    weights.Add_record(90, 0, 0, false);
    weights.Add_record(90, 0, 0, false);
    weights.Add_record(25, 0, 0, false);
    int16_t record = 999;
    weights.Draw_weight_Bar(picture, record);
    EXPECT_EQ(record, 3);
    EXPECT_EQ(std::get<1>(runs(270)[1]), 259);  // red up to the split of value 25
    // 999 is a special number, but any other number past the last record, here 4 of 3, raises an
    // error that reaches the caller.
    int16_t beyond = 4;
    EXPECT_THROW(weights.Draw_weight_Bar(picture, beyond), RuntimeError);
}

TEST_F(WeightArrayTest, AFullListScrollsNewRecordsIn) {
    Cls_weight_array weights;
    weights.Set_Array_Size(3);
    for (int16_t i = 1; i <= 3; ++i) weights.Add_record(i, static_cast<int16_t>(10 * i), 100 * i, false);
    EXPECT_EQ(weights.Count(), 3);
    // The last argument allows scrolling: the oldest record drops out, the others move down one
    // place and the new one goes last. Index 0 then holds what was record 2, hence i + 2 below.
    weights.Add_record(4, 40, 400, true);
    ASSERT_EQ(weights.Records().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(weights.Records()[static_cast<size_t>(i)].left_right, i + 2);
        EXPECT_EQ(weights.Records()[static_cast<size_t>(i)].front_back, 10 * (i + 2));
        EXPECT_EQ(weights.Records()[static_cast<size_t>(i)].time_stamp, 100 * (i + 2));
    }
    // Past the end without scrolling.
    try {
        weights.Add_record(5, 0, 0, false);
        FAIL() << "a fourth record was taken";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errSubscript);
    }
}

// Logs each segment in place of painting it, so the order, end points and colours can be compared
// and the content of the picture plays no part.
class Segment_Log final : public Cls_weight_array {
public:
    std::vector<std::tuple<int32_t, int32_t, Colour_Ref>> calls;

protected:
    void Draw_Segment(cDIBSection&, int32_t from, int32_t to, Colour_Ref colour) override {
        calls.emplace_back(from, to, colour);
    }
};

TEST_F(WeightArrayTest, SegmentsAreDrawnForwardInWhiteAndBackInBlack) {
    make(10, 10);
    Segment_Log weights;
    weights.Set_Array_Size(6);
    EXPECT_EQ(weights.Last_Drawn(), 1);
    // Drawing starts from Last_Drawn, which is 1 at first, and goes up to 5 in four white steps.
    // Going back to 2 blackens the same segments in reverse, each still given with its lower
    // number first.
    weights.Draw_Segments_To(picture, 5);
    EXPECT_EQ(weights.Last_Drawn(), 5);
    weights.Draw_Segments_To(picture, 2);
    EXPECT_EQ(weights.Last_Drawn(), 2);
    // The oldest segment is 1 to 2, in black. The newest is 5 to 6, in white, the last pair for a
    // size of 6 although Last_Drawn stands at 2.
    weights.Draw_Oldest_Segment(picture);
    weights.Draw_Newest_Segment(picture);
    constexpr Colour_Ref White = 0xFFFFFF;
    const std::vector<std::tuple<int32_t, int32_t, Colour_Ref>> expected{
        {1, 2, White}, {2, 3, White}, {3, 4, White}, {4, 5, White}, {4, 5, 0},
        {3, 4, 0},     {2, 3, 0},     {1, 2, 0},     {5, 6, White}};
    EXPECT_EQ(weights.calls, expected);
}

}  // namespace
}  // namespace kv::test
