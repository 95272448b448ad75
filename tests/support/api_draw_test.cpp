/*
 * Checks the GDI-style drawing helpers pixel by pixel on a small in-memory image. A test draws
 * through a device context that wraps the image and then reads single pixels back as Colour_Ref
 * values. Each helper selects its own pen and brush, draws, and puts the former ones back, while
 * the background mode and colour set on the context last from call to call. The expected pixels
 * fix the edge rules: right and bottom edges and a line's last point are left out. Results of 1
 * mean drawn, 0 failed.
 */
#include "support/modAPIDraw.h"

#include "kv_test.h"

#include <QImage>
#include <QPainter>

namespace kv::test {
namespace {

constexpr Colour_Ref Black = RGB(0, 0, 0);
constexpr Colour_Ref Red = RGB(255, 0, 0);
constexpr Colour_Ref Green = RGB(0, 255, 0);
constexpr Colour_Ref Blue = RGB(0, 0, 255);
constexpr Colour_Ref Yellow = RGB(255, 255, 16);
// The colour the overlay is cleared with; its three channels are equal, so it cannot reveal a
// swapped channel order.
constexpr Colour_Ref Key = RGB(128, 128, 128);

class ApiDrawTest : public KvTest {
protected:
    // The black start makes untouched pixels recognisable. The context is built on the image, so
    // image must stay declared before dc: members are constructed in the order of declaration.
    ApiDrawTest() : image(64, 48, QImage::Format_RGB888), dc(image) { image.fill(Qt::black); }
    Colour_Ref at(int x, int y) const { return From_QColor(image.pixelColor(x, y)); }

    QImage image;
    Image_Device_Context dc;
};

TEST_F(ApiDrawTest, RectangleOutlinesItsBoxWithoutTheRightAndBottomEdge) {
    // The box from (2,3) to (10,8) covers columns 2 to 9 and rows 3 to 7. The outline takes the
    // outermost of these pixels, leaving columns 3 to 8 and rows 4 to 6 for the brush.
    EXPECT_EQ(Draw_Rect_Brush_Pen(dc, {2, 3}, {10, 8}, Red, 0, BS_SOLID, PS_SOLID, 1, Blue), 1);
    for (auto [x, y] : {std::pair{2, 3}, {9, 3}, {2, 7}, {9, 7}, {5, 3}, {2, 5}}) EXPECT_EQ(at(x, y), Blue) << x << "," << y;
    for (auto [x, y] : {std::pair{3, 4}, {8, 6}, {5, 5}}) EXPECT_EQ(at(x, y), Red) << x << "," << y;
    for (auto [x, y] : {std::pair{10, 3}, {2, 8}, {1, 3}, {2, 2}, {10, 8}}) EXPECT_EQ(at(x, y), Black) << x << "," << y;
}

// Covers a dotted, a wide and a line pen, so each helper's way of restoring is used. The values
// expected are those of a new context: a solid black pen one pixel wide and a solid white brush.
TEST_F(ApiDrawTest, HelpersLeaveTheSelectedPenAndBrushAsTheyWere) {
    Draw_Rect_Brush_Pen(dc, {2, 3}, {10, 8}, Red, 0, BS_SOLID, PS_DOT, 1, Blue);
    Draw_Ellipse_Brush_Pen(dc, {2, 3}, {10, 8}, Red, 0, BS_SOLID, PS_SOLID, 3, Blue);
    Draw_Line_Pen(dc, {0, 0}, {5, 5}, PS_SOLID, 2, Green);
    EXPECT_EQ(dc.Selected_Pen().style, PS_SOLID);
    EXPECT_EQ(dc.Selected_Pen().width, 1);
    EXPECT_EQ(dc.Selected_Pen().colour, Black);
    EXPECT_EQ(dc.Selected_Brush().style, BS_SOLID);
    EXPECT_EQ(dc.Selected_Brush().colour, RGB(255, 255, 255));
}

TEST_F(ApiDrawTest, HollowFrameWithAWidePenIsCentredOnTheBoxEdgeAndKeepsItsInside) {
    // The magnifier's frame: hollow brush, solid pen 4 pixels wide.
    image.fill(To_QColor(RGB(7, 7, 7)));
    // The box's own pixels run from 20 to 49 across and from 20 to 39 down. Four pixels of pen put
    // one outside and three inside on each side: 19 to 22 on the left, 47 to 50 on the right. The
    // brush colour given has no effect with BS_NULL.
    Draw_Rect_Brush_Pen(dc, {20, 20}, {50, 40}, RGB(255, 255, 255), 0, BS_NULL, PS_SOLID, 4, Yellow);
    for (int x = 19; x <= 22; ++x) EXPECT_EQ(at(x, 30), Yellow) << x;
    for (int x = 47; x <= 50; ++x) EXPECT_EQ(at(x, 30), Yellow) << x;
    for (int y = 19; y <= 22; ++y) EXPECT_EQ(at(35, y), Yellow) << y;
    for (int y = 37; y <= 40; ++y) EXPECT_EQ(at(35, y), Yellow) << y;
    for (auto [x, y] : {std::pair{18, 30}, {23, 30}, {46, 30}, {51, 30}, {35, 30}, {35, 18}, {35, 41}})
        EXPECT_EQ(at(x, y), RGB(7, 7, 7)) << x << "," << y;
}

TEST_F(ApiDrawTest, ASpanOfA24BitPictureIsFilledWholeAndNothingBesideIt) {
    for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_BGR888}) {
        // Starting at column 1, the longest span ends at column 62, so an untouched pixel remains
        // at both ends of the 64-pixel row.
        for (const int count : {1, 2, 3, 7, 62}) {
            QImage row(64, 1, format);
            row.fill(Qt::black);
            Image_Device_Context span_dc(row);
            // The first colour has three different channels, so it would show red and blue being
            // swapped between the two formats; the grey could not.
            for (const Colour_Ref colour : {RGB(10, 20, 30), Key}) {
                span_dc.Fill_Span(1, 0, count, colour);
                for (int x = 0; x < 64; ++x)
                    ASSERT_EQ(From_QColor(row.pixelColor(x, 0)), x >= 1 && x <= count ? colour : Black)
                        << format << " " << count << " " << x;
            }
        }
    }
}

TEST_F(ApiDrawTest, ClearingTheOverlayFillsEveryPixelWithTheKeyColour) {
    // Pen and brush share the key colour, so the outline and the inside together cover the whole
    // image.
    EXPECT_EQ(Draw_Rect_Brush_Pen(dc, {0, 0}, {64, 48}, Key, 0, BS_SOLID, PS_SOLID, 1, Key), 1);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(at(x, y), Key) << x << "," << y;
}

TEST_F(ApiDrawTest, LaneMarkerCircleFitsItsBox) {
    // A 25 x 25 circle, filled, outlined by a pen 2 pixels wide.
    EXPECT_EQ(Draw_Ellipse_Brush_Pen(dc, {10, 10}, {35, 35}, Green, 0, BS_SOLID, PS_SOLID, 2, Red), 1);
    EXPECT_EQ(at(22, 22), Green);
    for (auto [x, y] : {std::pair{10, 22}, {11, 22}, {34, 22}, {33, 22}, {22, 10}, {22, 11}, {22, 34}, {22, 33}})
        EXPECT_EQ(at(x, y), Red) << x << "," << y;
    for (auto [x, y] : {std::pair{12, 22}, {32, 22}, {22, 12}, {22, 32}}) EXPECT_EQ(at(x, y), Green) << x << "," << y;
    for (auto [x, y] : {std::pair{9, 22}, {35, 22}, {22, 9}, {22, 35}, {10, 10}, {34, 34}, {11, 11}})
        EXPECT_EQ(at(x, y), Black) << x << "," << y;
    // Symmetric about its centre.
    for (int y = 10; y < 35; ++y)
        for (int x = 10; x < 35; ++x) {
            // Column x mirrors to 44 - x, for example 10 to 34. Swapping x and y, possible because
            // the box starts at the same value in both directions, extends the symmetry to the
            // rows.
            ASSERT_EQ(at(x, y), at(44 - x, y)) << x << "," << y;
            ASSERT_EQ(at(x, y), at(y, x)) << x << "," << y;
        }
}

TEST_F(ApiDrawTest, WithoutAPenTheFilledShapeIsOnePixelSmaller) {
    // With a pen the box would cover 0 to 3; without one, the row and column at the far end are
    // dropped as well, leaving 3 x 3 pixels.
    EXPECT_EQ(Draw_Rect_Brush_Pen(dc, {0, 0}, {4, 4}, Red, 0, BS_SOLID, PS_NULL, 1, Blue), 1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(at(x, y), (x < 3 && y < 3) ? Red : Black) << x << "," << y;
}

TEST_F(ApiDrawTest, ABrushThatCannotBeCreatedLeavesTheCurrentOneInUse) {
    Gdi_Object previous;
    // Returns the new brush and stores the one it replaced in previous. Both are needed later by
    // Restore_Object, which ends the selection.
    const Gdi_Object green = Select_Brush(dc, Green, 0, BS_SOLID, previous);
    // A pattern brush would need a bitmap; hatch value 8 is none.
    Draw_Rect_Brush_Pen(dc, {2, 2}, {8, 8}, RGB(0, 0, 255), 8, BS_PATTERN, PS_SOLID, 1, RGB(255, 0, 255));
    // The failed brush does not stop the drawing: the inside takes the green brush still selected,
    // and the outline uses the new pen, which was created normally.
    EXPECT_EQ(at(4, 4), Green);
    EXPECT_EQ(at(2, 2), RGB(255, 0, 255));
    EXPECT_EQ(dc.Selected_Brush().colour, Green);
    Restore_Object(dc, green, previous);
    EXPECT_EQ(dc.Selected_Brush().colour, RGB(255, 255, 255));
}

TEST_F(ApiDrawTest, APenThatCannotBeCreatedLeavesTheCurrentOneInUse) {
    Gdi_Object previous;
    // 99 is no valid pen style. Both the result and previous stay empty, so there is no selection
    // to undo.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Select_Pen(dc, 99, 1, Red, previous)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(previous));
    EXPECT_EQ(dc.Selected_Pen().colour, Black);
}

TEST_F(ApiDrawTest, LinesStopBeforeTheirLastPoint) {
    EXPECT_EQ(Draw_Line_Pen(dc, {0, 5}, {10, 5}, PS_SOLID, 1, Red), 1);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(at(x, 5), Red) << x;
    EXPECT_EQ(at(10, 5), Black);
    // Drawn upward, the line still includes its start and leaves out its end: rows 20 to 11 are
    // set and row 10 is not.
    EXPECT_EQ(Draw_Line_Pen(dc, {20, 20}, {20, 10}, PS_SOLID, 1, Green), 1);
    for (int y = 11; y <= 20; ++y) EXPECT_EQ(at(20, y), Green) << y;
    EXPECT_EQ(at(20, 10), Black);
    EXPECT_EQ(Draw_Line_Pen(dc, {30, 0}, {35, 5}, PS_SOLID, 1, Blue), 1);
    for (int d = 0; d < 5; ++d) EXPECT_EQ(at(30 + d, d), Blue) << d;
    EXPECT_EQ(at(35, 5), Black);
}

TEST_F(ApiDrawTest, DottedLaneLineAlternatesThreePixelsOnAndOff) {
    // A new context is opaque: the gaps take the background colour.
    dc.Set_Background_Colour(Blue);
    EXPECT_EQ(Draw_Line_Pen(dc, {0, 1}, {20, 1}, PS_DOT, 1, Red), 1);
    // Columns 0 to 2 are red, 3 to 5 blue, and so on; the last run, 18 and 19, is cut short by the
    // end of the line.
    for (int x = 0; x < 20; ++x) EXPECT_EQ(at(x, 1), (x / 3) % 2 == 0 ? Red : Blue) << x;
    EXPECT_EQ(at(20, 1), Black);

    // Transparent: the gaps keep what was there, and the mode stays for later drawing.
    EXPECT_EQ(dc.Set_Background_Mode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(Draw_Line_Pen(dc, {0, 2}, {20, 2}, PS_DOT, 1, Red), 1);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(at(x, 2), (x / 3) % 2 == 0 ? Red : Black) << x;
    EXPECT_EQ(dc.Background_Mode(), TRANSPARENT);
}

TEST_F(ApiDrawTest, ADashedOutlineLeavesGaps) {
    dc.Set_Background_Mode(TRANSPARENT);
    Draw_Rect_Brush_Pen(dc, {0, 0}, {60, 40}, RGB(255, 255, 255), 8, BS_NULL, PS_DASH, 1, Red);
    int drawn = 0, gaps = 0;
    // Counts along the top edge without fixing the dash lengths; there must be some of both kinds.
    for (int x = 0; x < 60; ++x) (at(x, 0) == Red ? drawn : gaps)++;
    EXPECT_GT(drawn, 0);
    EXPECT_GT(gaps, 0);
    EXPECT_EQ(at(30, 20), Black);
}

TEST_F(ApiDrawTest, AHatchedBrushFillsItsGapsOnlyWhenOpaque) {
    Draw_Rect_Brush_Pen(dc, {0, 0}, {17, 17}, Green, HS_HORIZONTAL, BS_HATCHED, PS_NULL, 1, Red);
    // Row 8 is a hatch line and row 9 a gap. While the mode is opaque the gap takes the context's
    // background colour, which is white as long as no other is set.
    EXPECT_EQ(at(5, 8), Green);
    EXPECT_EQ(at(5, 9), RGB(255, 255, 255));
    EXPECT_EQ(at(5, 16), Black);  // outside: without a pen the shape is one pixel smaller

    dc.Set_Background_Mode(TRANSPARENT);
    Draw_Rect_Brush_Pen(dc, {20, 0}, {37, 17}, Green, HS_HORIZONTAL, BS_HATCHED, PS_NULL, 1, Red);
    EXPECT_EQ(at(25, 8), Green);
    // The same row in the second box keeps the image's black, since transparent mode leaves the
    // gaps unpainted.
    EXPECT_EQ(at(25, 9), Black);
}

TEST_F(ApiDrawTest, DrawingThroughAPainterGivesTheSamePixels) {
    QImage painted(64, 48, QImage::Format_RGB888);
    painted.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is compared, so the drawing is
        // complete by then.
        QPainter painter(&painted);
        Painter_Device_Context painter_dc(painter);
        Draw_Ellipse_Brush_Pen(painter_dc, {10, 10}, {35, 35}, Green, 0, BS_SOLID, PS_SOLID, 2, Red);
        Draw_Rect_Brush_Pen(painter_dc, {40, 5}, {60, 30}, Blue, 0, BS_SOLID, PS_SOLID, 1, Yellow);
    }
    Draw_Ellipse_Brush_Pen(dc, {10, 10}, {35, 35}, Green, 0, BS_SOLID, PS_SOLID, 2, Red);
    Draw_Rect_Brush_Pen(dc, {40, 5}, {60, 30}, Blue, 0, BS_SOLID, PS_SOLID, 1, Yellow);
    EXPECT_EQ(painted, image);
}

TEST_F(ApiDrawTest, ALineOnAContextThatCannotDrawShowsTheErrorNumber) {
    // A QImage without size or format has no pixels to draw on.
    QImage none;
    Image_Device_Context nothing(none);
    // One answer is queued, for the line, which reports the failure in a dialog with the error
    // number as its text. The rectangle and the ellipse tell the caller through their result of 0.
    dialogs.answer_message("6", platform::vbOK);
    EXPECT_EQ(Draw_Line_Pen(nothing, {0, 0}, {5, 5}, PS_SOLID, 1, Red), 0);
    EXPECT_EQ(Draw_Rect_Brush_Pen(nothing, {0, 0}, {5, 5}, Red, 0, BS_SOLID, PS_SOLID, 1, Red), 0);
    EXPECT_EQ(Draw_Ellipse(nothing, {0, 0}, {5, 5}), 0);
}

}  // namespace
}  // namespace kv::test
