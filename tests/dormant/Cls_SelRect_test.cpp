/*
 * A selection rectangle is placed on a small grey picture, then pressed, dragged and drawn, with
 * results read from its coordinates, its handle boxes and the pixels. A press chooses what is
 * dragged, moves shift it from there, and releasing or deselecting ends the drag. Tables of cases
 * cover the presses and drags; single tests cover visibility, limits, drawing and 16-bit overflow.
 * The last test needs no rectangle and checks the choice of a font size from a table of widths.
 */
#include "dormant/Cls_SelRect.h"

#include "support/errors.h"
#include "support/globals.h"

#include "kv_test.h"

#include <QImage>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::HasSubstr;

constexpr Colour_Ref Grey = RGB(128, 128, 128);
constexpr Colour_Ref Yellow = RGB(255, 255, 0);
constexpr Colour_Ref Magenta = RGB(255, 0, 255);
constexpr Colour_Ref White = RGB(255, 255, 255);
constexpr Colour_Ref Black = RGB(0, 0, 0);

// A rectangle on a grey picture 400 wide and 300 high: (80, 60) to (320, 240).
class SelRectTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        image = QImage(400, 300, QImage::Format_RGB32);
        image.fill(To_QColor(Grey));
        // Initiate also draws, which is why the picture is filled again afterwards.
        sel.Initiate(picture, 0);
        image.fill(To_QColor(Grey));  // start the drawing cases from an empty picture
    }
    Colour_Ref At(int x, int y) const { return From_QColor(image.pixelColor(x, y)); }
    // Pixels of `colour` in the box from (x1, y1) up to, not including, (x2, y2).
    int Count(Colour_Ref colour, int x1, int y1, int x2, int y2) const {
        int count = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) count += At(x, y) == colour;
        return count;
    }

    // The order of these members matters: the picture control is built on the image and keeps
    // using it after SetUp assigns a new one, so the image has to be constructed first.
    QImage image;
    Image_Picture_Control picture{image};
    Cls_SelRect sel;
};

TEST_F(SelRectTest, InitiatePlacesTheRectangleFromTwentyToEightyPercentWithItsHandles) {
    // The text lists bottom, left, right, top: 80% of 300, 20% of 400, 80% of 400 and 20% of 300.
    EXPECT_EQ(sel.Rect_coords(), "240,80,320,60");
    // Handles reach 5 pixels to each side of their corner and are numbered clockwise from the top
    // right.
    EXPECT_EQ(sel.Selection_Box(1), (Rect_32{315, 55, 325, 65}));
    EXPECT_EQ(sel.Selection_Box(2), (Rect_32{315, 235, 325, 245}));
    EXPECT_EQ(sel.Selection_Box(3), (Rect_32{75, 235, 85, 245}));
    EXPECT_EQ(sel.Selection_Box(4), (Rect_32{75, 55, 85, 65}));
    EXPECT_TRUE(sel.Visible());
    EXPECT_FALSE(sel.Loaded());  // only Set_Rect loads it
    EXPECT_EQ(sel.Width(), 240);
    EXPECT_EQ(sel.Height(), 180);
}

TEST_F(SelRectTest, InitiateDrawsTheOutlineInYellowForColourZero) {
    Cls_SelRect fresh;
    fresh.Initiate(picture, 0);
    // The row is 240 pixels long; the dashes leave gaps, so only a lower bound is asked for.
    EXPECT_GT(Count(Yellow, 80, 60, 320, 61), 100);  // dashed along the top edge
    EXPECT_EQ(At(200, 150), Grey);                    // hollow
    EXPECT_EQ(Count(Magenta, 0, 0, 400, 300), 0);     // no handles without a drag
}

struct Press_Case {
    const char* name;
    float x, y;
    Sel_Rect_Drag mode;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of Press_Case.
void PrintTo(const Press_Case& c, std::ostream* out) {
    *out << c.name << ": press at (" << c.x << ", " << c.y << ") starts drag mode " << c.mode;
}

class SelRectPressTest : public SelRectTest, public ::testing::WithParamInterface<Press_Case> {};

TEST_P(SelRectPressTest, StartsTheDragOfWhatLiesStrictlyUnderThePointer) {
    const Press_Case& c = GetParam();
    sel.MouseDown(c.x, c.y);
    EXPECT_EQ(sel.Drag_Mode(), c.mode);
    EXPECT_EQ(sel.Mouse_Event_Taken(), c.mode != Drag_None);
}

// Handle one covers 315 to 325 across and 55 to 65 down, and a point on a border is outside: x =
// 316 grabs it, x = 315 does not. The rectangle's own edge works the same way, so 80 misses and
// 80.5 hits.
INSTANTIATE_TEST_SUITE_P(
    Presses, SelRectPressTest,
    ::testing::Values(Press_Case{"InsideHandleOne", 316, 58, Drag_Top_Right},
                      Press_Case{"OnHandleOnesLeftBorder", 315, 58, Drag_None},
                      Press_Case{"InsideHandleTwo", 324, 244, Drag_Bottom_Right},
                      Press_Case{"InsideHandleThree", 76, 236, Drag_Bottom_Left},
                      // Also inside the rectangle, but the handle wins.
                      Press_Case{"InsideHandleFourAndTheRectangle", 83, 63, Drag_Top_Left},
                      Press_Case{"OnTheLeftEdgeHalfwayDown", 80, 150, Drag_None},
                      Press_Case{"JustInsideTheLeftEdge", 80.5f, 150, Drag_Move},
                      Press_Case{"Outside", 10, 10, Drag_None}),
    [](const auto& info) { return std::string(info.param.name); });

struct Drag_Case {
    const char* name;
    float press_x, press_y;
    float to_x, to_y;
    // Height divided by width; 0 leaves both free.
    float proportion;
    Rect_32 result;  // left, top, right, bottom
};

void PrintTo(const Drag_Case& c, std::ostream* out) {
    *out << c.name << ": press at (" << c.press_x << ", " << c.press_y << "), move to (" << c.to_x << ", " << c.to_y
         << "), proportion " << c.proportion << " give left " << c.result.left << ", top " << c.result.top
         << ", right " << c.result.right << ", bottom " << c.result.bottom;
}

class SelRectDragTest : public SelRectTest, public ::testing::WithParamInterface<Drag_Case> {};

TEST_P(SelRectDragTest, MovesTheGrabbedCornerOrTheWholeRectangle) {
    const Drag_Case& c = GetParam();
    // Set before the press, so that it already applies to the one move that follows.
    sel.Set_Proportion(c.proportion);
    sel.MouseDown(c.press_x, c.press_y);
    ASSERT_TRUE(sel.Mouse_Event_Taken());
    sel.MouseMove(c.to_x, c.to_y);
    EXPECT_TRUE(sel.Mouse_Event_Taken());
    const Rect_32& r = c.result;
    EXPECT_EQ(sel.Rect_coords(), std::to_string(r.bottom) + "," + std::to_string(r.left) + "," +
                                     std::to_string(r.right) + "," + std::to_string(r.top));
    // The handles follow the corners.
    EXPECT_EQ(sel.Selection_Box(1), (Rect_32{r.right - 5, r.top - 5, r.right + 5, r.top + 5}));
    EXPECT_EQ(sel.Selection_Box(3), (Rect_32{r.left - 5, r.bottom - 5, r.left + 5, r.bottom + 5}));
}

// A corner moves by as much as the pointer does. In BottomRightHandle the press at (318, 242) is 2
// left of and 2 below the corner (320, 240), so a move to (300, 200) puts the corner at (302,
// 198). HalfPixelRoundsToEven reaches 302.5, which becomes 302. Moving 100 left against the limit
// would put the left edge at -20; it stops at 0 while the right edge still goes to 220.
INSTANTIATE_TEST_SUITE_P(
    Drags, SelRectDragTest,
    ::testing::Values(
        Drag_Case{"Move", 200, 150, 210, 160, 0, {90, 70, 330, 250}},
        // The grabbed corner keeps its offset from the pointer (2 right of and 2 above it here).
        Drag_Case{"TopRightHandle", 322, 58, 352, 38, 0, {80, 40, 350, 240}},
        Drag_Case{"BottomRightHandle", 318, 242, 300, 200, 0, {80, 60, 302, 198}},
        Drag_Case{"BottomLeftHandle", 78, 238, 50, 280, 0, {52, 60, 320, 282}},
        Drag_Case{"TopLeftHandle", 83, 63, 100, 100, 0, {97, 97, 320, 240}},
        Drag_Case{"HalfPixelRoundsToEven", 318, 242, 300.5f, 200, 0, {80, 60, 302, 198}},
        // A corner edge that would cross a printable limit stays where it was.
        Drag_Case{"CornerHeldAtTheLimits", 322, 58, 420, -10, 0, {80, 60, 320, 240}},
        Drag_Case{"CornerHeldOnOneSideOnly", 322, 58, 420, 30, 0, {80, 32, 320, 240}},
        // Moved against a limit, that edge stays at the limit and the rectangle narrows.
        Drag_Case{"MoveAgainstTheLeftLimitNarrows", 200, 150, 100, 150, 0, {0, 60, 220, 240}},
        Drag_Case{"MoveAgainstTheBottomLimitShortens", 200, 150, 200, 250, 0, {80, 160, 320, 300}},
        // Nothing keeps a corner from passing the opposite one.
        Drag_Case{"CornersCross", 83, 63, 400, 280, 0, {397, 277, 320, 240}},
        // With a proportion the bottom follows the width: 0.5 x 200 below the top.
        Drag_Case{"FixedProportion", 318, 242, 278, 200, 0.5f, {80, 60, 280, 160}},
        Drag_Case{"ProportionAlsoOnAMove", 200, 150, 210, 150, 0.5f, {90, 60, 330, 180}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelRectTest, MovesWithoutADragOnlyClearTheTakenFlag) {
    sel.MouseMove(200, 150);
    EXPECT_FALSE(sel.Mouse_Event_Taken());
    sel.MouseDown(200, 150);
    EXPECT_TRUE(sel.Mouse_Event_Taken());
    EXPECT_FALSE(sel.Mouse_Event_Taken());  // reading it cleared it
    sel.mouseup();
    sel.MouseMove(250, 150);
    EXPECT_FALSE(sel.Mouse_Event_Taken());
    EXPECT_EQ(sel.Rect_coords(), "240,80,320,60");

    sel.MouseDown(200, 150);
    // Deselecting ends the drag just as releasing the button does, so the next move changes
    // nothing.
    sel.DeSelect();
    sel.MouseMove(250, 150);
    EXPECT_EQ(sel.Rect_coords(), "240,80,320,60");
}

TEST_F(SelRectTest, AnInvisibleRectangleTakesNoPressAndNoMove) {
    sel.MouseDown(200, 150);
    // Hidden in the middle of a drag, the rectangle stops following the pointer.
    sel.Set_visible(false);
    sel.MouseMove(250, 150);
    EXPECT_EQ(sel.Rect_coords(), "240,80,320,60");
    sel.MouseDown(316, 58);
    EXPECT_FALSE(sel.Mouse_Event_Taken());
    sel.Display_all_items();
    EXPECT_EQ(Count(Grey, 0, 0, 400, 300), 400 * 300);
}

TEST_F(SelRectTest, SetRectLoadsItAndRectCoordsGiveBottomLeftRightTop) {
    // The arguments come as bottom, left, right, top, unlike the left, top, right, bottom of
    // Rect_32. These values lie partly outside the 400 by 300 picture and are taken as they are.
    sel.Set_Rect(460, 144, 576, 115);
    EXPECT_TRUE(sel.Loaded());
    EXPECT_EQ(sel.Rect_coords(), "460,144,576,115");
    EXPECT_EQ(sel.Top(), 115);
    EXPECT_EQ(sel.Bottom(), 460);
    EXPECT_EQ(sel.SelRect_left(), 144);
    EXPECT_EQ(sel.SelRect_right(), 576);
    EXPECT_EQ(sel.Selection_Box(2), (Rect_32{571, 455, 581, 465}));
}

TEST_F(SelRectTest, SetDimensionsMakesTheWholePictureThePrintableArea) {
    sel.Set_Dimensions(1000, 800);
    sel.MouseDown(200, 150);
    // Unlimited, the move would give left 780, right 1020, top 610 and bottom 790; only the right
    // edge passes its limit and is cut to 1000.
    sel.MouseMove(900, 700);  // 700 right and 550 down: the right edge is held at the new limit
    EXPECT_EQ(sel.Rect_coords(), "790,780,1000,610");
    sel.mouseup();
    sel.Printable_left(100);
    sel.MouseDown(900, 700);
    // 900 to the left would put the left edge at -120, so the limit just set holds it at 100.
    sel.MouseMove(0, 700);
    EXPECT_EQ(sel.Left(), 100);
}

TEST_F(SelRectTest, DisplayDrawsOutlineCaptionAndHandlesWhileDragging) {
    sel.Set_Caption("Start");
    // The button stays down, since the handles are drawn only during a drag or when forced.
    sel.MouseDown(200, 150);
    sel.Display_all_items();
    EXPECT_GT(Count(Yellow, 80, 60, 320, 61), 100);
    EXPECT_EQ(At(200, 150), Grey);
    // The caption: black on its white cell, centred at the rectangle's top.
    const int text_pixels = Count(Black, 80, 60, 320, 100);
    EXPECT_GT(text_pixels, 20);
    // No black lies outside the searched strip, so the caption accounts for all of it. The next
    // checks find it on both sides of the middle, x = 200, and not near the edges.
    EXPECT_EQ(Count(Black, 0, 0, 400, 300), text_pixels);
    EXPECT_GT(Count(Black, 150, 60, 200, 100), 0);
    EXPECT_GT(Count(Black, 200, 60, 250, 100), 0);
    EXPECT_EQ(Count(Black, 80, 60, 150, 300) + Count(Black, 250, 60, 320, 300), 0);
    // Handles: a magenta frame filled with the surface's brush (a new surface's is white).
    EXPECT_EQ(At(315, 55), Magenta);
    // The box ends before 325 and 65, so this is its last pixel at the lower right.
    EXPECT_EQ(At(324, 64), Magenta);
    EXPECT_EQ(At(318, 58), White);
    EXPECT_EQ(At(78, 238), White);

    image.fill(To_QColor(Grey));
    sel.Show_text(false);
    sel.mouseup();
    sel.Display_all_items();
    EXPECT_EQ(Count(Black, 0, 0, 400, 300), 0);
    EXPECT_EQ(Count(Magenta, 0, 0, 400, 300), 0);
    sel.Force_selection_boxes(true);
    sel.Display_all_items();
    EXPECT_EQ(At(315, 55), Magenta);
}

TEST_F(SelRectTest, AnOverflowInAMoveIsReportedAndBlocksMovesUntilTheButtonIsReleased) {
    // The limits are set as wide as 16 bits allow, so that the move fails on the size of the
    // number: 32760 + 50 = 32810 is above 32767.
    sel.Set_Dimensions(32767, 32767);
    sel.Set_Rect(240, 80, 32760, 60);
    sel.MouseDown(200, 150);
    sel.MouseMove(250, 150);  // the right edge would be 32810
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("MouseMove of Class Module Cls_SelRect"));
    // The left edge has not moved either, so a failed move leaves no half-changed rectangle.
    EXPECT_EQ(sel.Rect_coords(), "240,80,32760,60");

    sel.MouseMove(190, 150);  // still busy with the failed move
    EXPECT_EQ(sel.Rect_coords(), "240,80,32760,60");
    sel.mouseup();
    sel.MouseDown(200, 150);
    sel.MouseMove(190, 150);
    // Releasing the button cleared the block, and the new drag moves both sides 10 to the left.
    EXPECT_EQ(sel.Rect_coords(), "240,70,32750,60");

    Trap_Errors = false;  // without an armed handler the failure reaches the caller
    sel.mouseup();
    sel.MouseDown(200, 150);
    EXPECT_THROW(sel.MouseMove(300, 150), RuntimeError);
}

TEST_F(SelRectTest, SizesBeyondSixteenBitsFailOnReading) {
    // Left and right are each beyond 16 bits and the width would be 80000; top and bottom are both
    // 0, so the height still reads.
    sel.Set_Rect(0, -40000, 40000, 0);
    EXPECT_THROW((void)sel.Left(), RuntimeError);
    EXPECT_THROW((void)sel.Width(), RuntimeError);
    EXPECT_EQ(sel.Height(), 0);
}

TEST(FillingFontSizeTest, TakesTheLargestSizeNarrowerThanTheRectangle) {
    // One entry for each size from 8 to 72, found at index size - 8.
    std::array<int16_t, 65> widths{};
    EXPECT_EQ(Filling_Font_Size(widths, 1), 72);  // the table the class holds: all zero
    EXPECT_EQ(Filling_Font_Size(widths, 0), 6);
    for (int size = 8; size <= 72; ++size) widths[static_cast<size_t>(size - 8)] = static_cast<int16_t>(size * 10);
    // Size 30 is 300 wide and fits below 301. At 300 it no longer does, as equal is not narrower,
    // and the answer drops to 28 because sizes go in steps of two. At 80 even size 8 fails, which
    // leaves 6, the size used when none fits.
    EXPECT_EQ(Filling_Font_Size(widths, 301), 30);
    EXPECT_EQ(Filling_Font_Size(widths, 300), 28);
    EXPECT_EQ(Filling_Font_Size(widths, 80), 6);
}

}  // namespace
}  // namespace kv::test
