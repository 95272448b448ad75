/*
 * Checks text drawing by looking at the pixels it leaves on a small in-memory image. Each test
 * sets colours or the background mode on the device context, calls Draw_Text, and then measures
 * the box around the pixels of one exact colour. The returned height is compared with those boxes,
 * so most checks do not depend on the shape of the letters.
 */
#include "support/gdi_text.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kv {
namespace {

constexpr Colour_Ref Grey = RGB(128, 128, 128);

class DrawTextTest : public ::testing::Test {
protected:
    // Grey is neither the ink nor the cell colour of the tests, so untouched pixels are not
    // counted as either.
    DrawTextTest() { image.fill(To_QColor(Grey)); }
    Colour_Ref At(int x, int y) const { return From_QColor(image.pixelColor(x, y)); }
    // The box around the pixels of `colour`: left, top, right, bottom (exclusive); all -1 when none.
    std::array<int, 4> Extent(Colour_Ref colour) const {
        std::array<int, 4> box{-1, -1, -1, -1};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y) == colour) {
                    // The first hit starts a box of one pixel and later hits widen it. Pixels at
                    // (3,4) and (7,5) give 3, 4, 8, 6.
                    box = box[0] < 0 ? std::array<int, 4>{x, y, x + 1, y + 1}
                                     : std::array<int, 4>{std::min(box[0], x), std::min(box[1], y),
                                                          std::max(box[2], x + 1), std::max(box[3], y + 1)};
                }
        return box;
    }

    // The image must stay declared before the device context, which is built on it.
    QImage image{200, 100, QImage::Format_RGB32};
    Image_Device_Context dc{image};
};

TEST_F(DrawTextTest, CentredTextLiesInTheMiddleAtTheTopOnItsBackgroundCell) {
    dc.Set_Text_Colour(RGB(0, 0, 0));
    dc.Set_Background_Colour(RGB(255, 255, 255));
    const int32_t height = Draw_Text(dc, "Heat 1", 20, 10, 180, 90, DT_CENTER);
    const auto ink = Extent(RGB(0, 0, 0));
    const auto cell = Extent(RGB(255, 255, 255));
    ASSERT_GE(ink[0], 0);
    // The middle of 20 and 180 is 100; a few pixels are allowed for the blank space at the sides
    // of the letters.
    EXPECT_NEAR((ink[0] + ink[2]) / 2.0, 100, 3);
    EXPECT_EQ(cell[1], 10);
    EXPECT_EQ(cell[3], 10 + height);
    EXPECT_GE(ink[1], 10);
    EXPECT_LE(ink[3], 10 + height);
    EXPECT_GT(height, 10);
    EXPECT_LT(height, 25);
}

TEST_F(DrawTextTest, TransparentTextLeavesTheBackgroundAndLinesBreakAtLineEnds) {
    dc.Set_Background_Mode(TRANSPARENT);
    dc.Set_Text_Colour(RGB(255, 0, 0));
    const int32_t one = Draw_Text(dc, "A", 0, 0, 200, 100, DT_LEFT);
    const int32_t two = Draw_Text(dc, "A\r\nB", 0, 0, 200, 100, DT_LEFT);
    EXPECT_EQ(two, 2 * one);
    EXPECT_EQ(Extent(RGB(255, 255, 255))[0], -1);
    EXPECT_GT(Extent(RGB(255, 0, 0))[3], one);  // the second line is below the first
    EXPECT_EQ(Draw_Text(dc, "A\r\nB", 0, 0, 200, 100, DT_SINGLELINE), one);
}

TEST_F(DrawTextTest, TextIsClippedToItsRectangle) {
    dc.Set_Text_Colour(RGB(0, 0, 0));
    dc.Set_Background_Colour(RGB(255, 255, 255));
    // The text is far too wide for the 30 pixels and too tall for the 5. If nothing were drawn,
    // the left edge would be -1 and fail as well.
    Draw_Text(dc, "WWWWWWWWWWWWWWWWWWWW", 50, 20, 80, 25, DT_CENTER);
    const auto cell = Extent(RGB(255, 255, 255));
    EXPECT_GE(cell[0], 50);
    EXPECT_LE(cell[2], 80);
    EXPECT_GE(cell[1], 20);
    EXPECT_LE(cell[3], 25);
}

TEST_F(DrawTextTest, ACharacterOutsideTheCodePageShowsAsAQuestionMark) {
    dc.Set_Text_Colour(RGB(0, 0, 0));
    // Copied before anything is drawn, so both images start out equal.
    QImage question = image.copy();
    Image_Device_Context question_dc(question);
    question_dc.Set_Text_Colour(RGB(0, 0, 0));
    Draw_Text(dc, "\xe2\x82\xac", 0, 0, 200, 100, DT_LEFT);  // the euro sign
    Draw_Text(question_dc, "?", 0, 0, 200, 100, DT_LEFT);
    EXPECT_EQ(image, question);
}

TEST_F(DrawTextTest, NothingOnASurfaceThatCannotDraw) {
    // A QImage without a size has no pixels to paint on; the height returned is then 0.
    QImage none;
    Image_Device_Context null_dc(none);
    EXPECT_EQ(Draw_Text(null_dc, "x", 0, 0, 10, 10, DT_LEFT), 0);
}

}  // namespace
}  // namespace kv
