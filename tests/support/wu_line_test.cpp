/*
 * Draws lines into small in-memory pictures and checks single pixels, so that position, thickness,
 * blending, dashing and clipping are each pinned by exact values. A test fills a QImage, wraps it
 * in a device context that Draw_WuLine writes through, then reads pixels back from the image as
 * Colour_Ref values. The last test repeats one line on three kinds of surface and takes the
 * picture drawn directly as the reference for the other two.
 */
#include "support/Ulmex_WuLines.h"

#include "support/errors.h"

#include "kv_test.h"

#include <QImage>
#include <QPainter>

namespace kv::test {
namespace {

// Three different channel values, so a swap of red and blue shows up in a comparison.
constexpr Colour_Ref Background = RGB(40, 50, 60);
constexpr Colour_Ref White = RGB(255, 255, 255);

QImage picture(int width = 40, int height = 48) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(To_QColor(Background));
    return image;
}

RGBQUAD quad(Colour_Ref colour) {
    RGBQUAD q;
    Color_To_RGBQuad(q, colour);
    return q;
}

// Converts the pixel to a Colour_Ref, so that it compares directly with RGB(...) and the constants
// above.
Colour_Ref at(const QImage& image, int x, int y) { return From_QColor(image.pixelColor(x, y)); }

class WuLineTest : public KvTest {};

TEST_F(WuLineTest, ColourSplitsWithRedInTheLowestByte) {
    const RGBQUAD q = quad(0x00332211);
    EXPECT_EQ(q.rgbRed, 0x11);
    EXPECT_EQ(q.rgbGreen, 0x22);
    EXPECT_EQ(q.rgbBlue, 0x33);
    EXPECT_EQ(RGBQuad_To_Color(q), 0x00332211u);
    EXPECT_EQ(RGB(1, 2, 3), 0x00030201u);
}

TEST_F(WuLineTest, BlendChannelRoundsHalvesToEven) {
    const struct {
        uint8_t line, background;
        float weight;
        uint8_t blended;
    } cases[] = {
        {255, 0, 0.0f, 255}, {255, 0, 1.0f, 0},  {255, 0, 0.25f, 191}, {255, 0, 0.75f, 64},
        {255, 0, 0.5f, 128}, {1, 0, 0.5f, 0},    {3, 0, 0.5f, 2},       {5, 0, 0.5f, 2},
        {0, 200, 0.5f, 100}, {10, 20, 0.3f, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Blend_Channel(c.line, c.background, c.weight), c.blended)
            << int(c.line) << " " << int(c.background) << " " << c.weight;
}

// With thickness 2 the line at y = 20 takes rows 19 and 20, so the extra row lies above the given
// coordinate. Both end columns, 10 and 14, are drawn.
TEST_F(WuLineTest, HorizontalLineOfThicknessTwoCoversTwoRowsAndLeavesTheThird) {
    QImage image = picture();
    Image_Device_Context dc(image);
    Draw_WuLine(dc, {10, 20}, {14, 20}, quad(White), 2, false);
    for (int x = 10; x <= 14; ++x) {
        EXPECT_EQ(at(image, x, 19), White) << x;
        EXPECT_EQ(at(image, x, 20), White) << x;
        EXPECT_EQ(at(image, x, 21), Background) << x;
        EXPECT_EQ(at(image, x, 18), Background) << x;
    }
    EXPECT_EQ(at(image, 9, 20), Background);
    EXPECT_EQ(at(image, 15, 20), Background);
}

// The line falls one row over four columns, 0.25 a column. In column 1 it lies at 10.25, so row 9
// keeps 0.75 of white (191), row 10 is full and row 11 gets 0.25 (64).
TEST_F(WuLineTest, ShallowLineBlendsItsEdgePixelsByCoverage) {
    QImage image(8, 16, QImage::Format_RGB888);
    image.fill(Qt::black);
    Image_Device_Context dc(image);
    Draw_WuLine(dc, {0, 10}, {4, 11}, quad(White), 2, false);
    // Column 1: a quarter of the way down one row; column 2: half way.
    EXPECT_EQ(at(image, 1, 9), RGB(191, 191, 191));
    EXPECT_EQ(at(image, 1, 10), White);
    EXPECT_EQ(at(image, 1, 11), RGB(64, 64, 64));
    EXPECT_EQ(at(image, 2, 9), RGB(128, 128, 128));
    EXPECT_EQ(at(image, 2, 11), RGB(128, 128, 128));
    // The far end lies a whole row lower.
    EXPECT_EQ(at(image, 4, 10), White);
    EXPECT_EQ(at(image, 4, 11), White);
    EXPECT_EQ(at(image, 4, 12), RGB(0, 0, 0));
}

TEST_F(WuLineTest, FortyFiveDegreesTakesTheSteepBranch) {
    QImage image = picture();
    Image_Device_Context dc(image);
    // The start point is the lower right one, so this also covers a line given from its far end.
    Draw_WuLine(dc, {9, 9}, {5, 5}, quad(White), 2, false);
    for (int d = 0; d <= 4; ++d) {
        // Steep: the row's pixel and the one left of it; the right one stays.
        EXPECT_EQ(at(image, 5 + d - 1, 5 + d), White) << d;
        EXPECT_EQ(at(image, 5 + d, 5 + d), White) << d;
        EXPECT_EQ(at(image, 5 + d + 1, 5 + d), Background) << d;
    }
    EXPECT_EQ(at(image, 5, 4), Background);  // a shallow line would have covered this one
}

// The copy is taken before drawing and the whole picture is compared, so one stray pixel anywhere
// fails the test.
TEST_F(WuLineTest, EqualPointsDrawNothing) {
    QImage image = picture();
    const QImage before = image.copy();
    Image_Device_Context dc(image);
    Draw_WuLine(dc, {7, 7}, {7, 7}, quad(White), 2, false);
    EXPECT_EQ(image, before);
}

TEST_F(WuLineTest, DashedSteepLineDrawsNineRowsThenSkipsElevenAndDrawsTen) {
    QImage image = picture(12, 48);
    Image_Device_Context dc(image);
    Draw_WuLine(dc, {5, 0}, {5, 40}, quad(White), 2, true);
    for (int y = 0; y <= 40; ++y) {
        // Rows 0 to 8 are drawn, 9 to 19 skipped, 20 to 29 drawn and 30 to 40 skipped again.
        const bool drawn = y <= 8 || (y >= 20 && y <= 29);
        EXPECT_EQ(at(image, 5, y), drawn ? White : Background) << y;
    }
}

TEST_F(WuLineTest, DashingLeavesShallowLinesWhole) {
    QImage image = picture(48, 8);
    Image_Device_Context dc(image);
    Draw_WuLine(dc, {0, 3}, {40, 3}, quad(White), 2, true);
    for (int x = 0; x <= 40; ++x) EXPECT_EQ(at(image, x, 3), White) << x;
}

TEST_F(WuLineTest, ThicknessOneCoversOneRowOfAStraightLine) {
    QImage image = picture();
    Image_Device_Context dc(image);
    Draw_WuLine(dc, {2, 10}, {12, 10}, quad(White), 1, false);
    EXPECT_EQ(at(image, 5, 10), White);
    EXPECT_EQ(at(image, 5, 11), Background);
    EXPECT_EQ(at(image, 5, 9), Background);
}

TEST_F(WuLineTest, PixelsOutsideThePictureAreLeftOut) {
    QImage image = picture(10, 10);
    Image_Device_Context dc(image);
    // Both ends lie outside the ten columns, and the upper of the two rows would be row -1. What
    // remains is row 0 over the full width.
    Draw_WuLine(dc, {-5, 0}, {20, 0}, quad(White), 2, false);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(at(image, x, 0), White);
        EXPECT_EQ(at(image, x, 1), Background);
    }
}

TEST_F(WuLineTest, SixteenBitOverflowPassesToTheCaller) {
    QImage image = picture(10, 10);
    Image_Device_Context dc(image);
    try {
        // 32767 is the largest signed 16-bit value, so a step beyond that row no longer fits. FAIL
        // returns from the test without throwing, so the catch below sees nothing but the error
        // from the drawing.
        Draw_WuLine(dc, {0, 32767}, {10, 32767}, quad(White), 2, false);
        FAIL() << "no overflow";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errOverflow);
    }
}

TEST_F(WuLineTest, EverySurfaceGetsTheSamePixels) {
    QImage expected = picture(24, 24);
    Image_Device_Context image_dc(expected);
    // A slope of 6 rows over 18 columns gives blended edge pixels, so the surfaces must agree on
    // reading the background as well as on writing.
    Draw_WuLine(image_dc, {2, 3}, {20, 9}, quad(RGB(250, 10, 90)), 2, false);

    // A QPainter drawing on a picture.
    QImage painted = picture(24, 24);
    {
        // The inner block ends the painter before the picture is compared.
        QPainter painter(&painted);
        Painter_Device_Context painter_dc(painter);
        Draw_WuLine(painter_dc, {2, 3}, {20, 9}, quad(RGB(250, 10, 90)), 2, false);
    }
    EXPECT_EQ(painted, expected);

    // Bottom-up rows of blue, green and red, padded to four bytes.
    const int stride = (24 * 3 + 3) / 4 * 4;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            uint8_t* p = bits.data() + y * stride + x * 3;
            p[0] = Blue_Of(Background), p[1] = Green_Of(Background), p[2] = Red_Of(Background);
        }
    Bitmap_Bits_Device_Context bits_dc(bits.data(), 24, 24, stride, true);
    Draw_WuLine(bits_dc, {2, 3}, {20, 9}, quad(RGB(250, 10, 90)), 2, false);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Row y of the picture is stored at row 23 - y. The fill above needs no such turn
            // because the background is the same everywhere.
            const uint8_t* p = bits.data() + (23 - y) * stride + x * 3;
            ASSERT_EQ(RGB(p[2], p[1], p[0]), at(expected, x, y)) << x << "," << y;
        }
}

}  // namespace
}  // namespace kv::test
