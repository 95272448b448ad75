// The lane markers, the default markers of the settings file, the hit test and the overlay's
// markers, lane lines and goal line, checked at probe pixels of the overlay.
#include "finish_window/Cls_lane.h"
#include "finish_window/Module_canoe.h"
#include "finish_window/finish_globals.h"
#include "finish_window/lane_marks.h"
#include "finish_window/overlay_context.h"
#include "finish_window_test_fixture.h"
#include "marker_places.h"
#include "support/Ulmex_WuLines.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/settings.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A probe that reads Key found nothing drawn there, because Clear_Graphics fills the overlay with
// this colour before each drawing.
constexpr Colour_Ref Key = RGB(128, 128, 128);
constexpr Colour_Ref White = RGB(255, 255, 255);
constexpr Colour_Ref Red = RGB(255, 0, 0);
constexpr Colour_Ref Blue = RGB(0, 0, 255);
constexpr Colour_Ref Black = RGB(0, 0, 0);
constexpr Colour_Ref Grey_Fill = RGB(200, 200, 200);
constexpr Colour_Ref Grey_Outline = RGB(120, 120, 120);

// The default time of 0 means a marker without a result, which is drawn grey and makes the gaps of
// its lane line transparent.
Cls_lane Marker(int16_t lane, int32_t x, int32_t y, int32_t time = 0) {
    Cls_lane marker;
    marker.Lane_number(lane);
    marker.Lane_pos_X(x);
    marker.Lane_pos_Y(y);
    marker.time(time);
    return marker;
}

// Gives each test a new 720 x 576 overlay filled with the key colour. The key colour has to be set
// before Clear_Graphics, which fills with it, and a new overlay also resets the background mode
// that an earlier marker may have changed.
class OverlayTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        Overlay_Key_Color = Key;
        ASSERT_TRUE(Make_Overlay_DIB(720, 576));
        Clear_Graphics();
    }
    // The overlay's pixel (x, y), y from the top.
    static Colour_Ref At(int x, int y) { return Overlay_Context().Get_Pixel(x, y); }
    static void Draw(Cls_lane marker, bool flipped = false) { marker.Draw_lane(Overlay_Context(), flipped); }
};

TEST_F(OverlayTest, ClearingFillsTheWholeOverlayWithTheKeyColour) {
    Overlay_Context().Set_Pixel(300, 300, White);
    Clear_Graphics();
    for (const auto& [x, y] : {std::pair{0, 0}, {719, 0}, {300, 300}, {0, 575}, {719, 575}}) EXPECT_EQ(At(x, y), Key) << x << "," << y;
    // And so the layer holds it in its own memory.
    EXPECT_EQ(From_QColor(QColor(Overlay_DIB().Picture().pixel(719, 575))), Key);
}

TEST_F(OverlayTest, AMarkerWithoutResultIsGreyWithItsDottedLaneLineToTheRight) {
    Draw(Marker(3, 100, 200));
    EXPECT_EQ(At(88, 200), Grey_Outline);   // left edge of the circle box (88, 188)-(113, 213)
    EXPECT_EQ(At(100, 188), Grey_Outline);  // top edge
    EXPECT_EQ(At(90, 200), Grey_Fill);
    EXPECT_EQ(At(86, 200), Key);
    EXPECT_EQ(At(88, 188), Key);  // the box's corner lies outside the circle
    // The lane line: rows 213, 212 and 214, from x 400 towards the centre column 100, dotted
    // three on, three off; without a result the gaps are transparent.
    for (const int row : {212, 213, 214}) {
        // Counted from x 400 leftwards with a period of six, offsets 0 to 2 are red and 3 to 5 are
        // gaps. Column 398 has offset 2, 397 has offset 3, and 104 has offset 296, which leaves 2
        // and so is red.
        EXPECT_EQ(At(400, row), Red) << row;
        EXPECT_EQ(At(398, row), Red) << row;
        EXPECT_EQ(At(397, row), Key) << row;
        EXPECT_EQ(At(104, row), Red) << row;
        EXPECT_EQ(At(401, row), Key) << row;
    }
    EXPECT_EQ(At(103, 213), Key);
    // Offset 300 is a multiple of six, so this pixel would be red if the line reached it; the key
    // colour here shows the end and not a gap.
    EXPECT_EQ(At(100, 213), Key);  // the line stops before the centre column
}

TEST_F(OverlayTest, AnOddCentreGivesTheSameCircleBoxAsTheEvenOneBelowIt) {
    // The box is 25 pixels wide, so its left edge is 88.5 for centre 101 and 87.5 for centre 100.
    // Both give 88 when halves round to even.
    Draw(Marker(3, 101, 201));
    EXPECT_EQ(At(88, 200), Grey_Outline);
    EXPECT_EQ(At(87, 200), Key);
    EXPECT_EQ(At(112, 200), Grey_Outline);
    EXPECT_EQ(At(113, 200), Key);
    EXPECT_EQ(At(400, 213), Red);
}

// Zero and No_Time count as no result. Other values are sorted by size: positive times up to at
// least 100000000 get a blue outline, the status values and 999999998 a red one, and a negative
// value a black one.
TEST_F(OverlayTest, TheResultColoursTheMarker) {
    const struct {
        int32_t time;
        Colour_Ref fill, outline;
    } cases[] = {
        {0, Grey_Fill, Grey_Outline},
        {No_Time, Grey_Fill, Grey_Outline},
        {1, White, Blue},
        {100000000, White, Blue},
        {Status_DSQ, White, Red},
        {Status_DNF, White, Red},
        {999999998, White, Red},
        {-5, White, Black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        // Without clearing, the probes could see the colours of the case before.
        Clear_Graphics();
        Draw(Marker(3, 100, 200, c.time));
        EXPECT_EQ(At(90, 200), c.fill);
        EXPECT_EQ(At(88, 200), c.outline);
        EXPECT_EQ(At(112, 200), c.outline);
    }
}

TEST_F(OverlayTest, TheLaneLineGapsAreWhiteUntilAMarkerWithoutResultMakesThemTransparent) {
    // A new overlay starts opaque with a white background: the gaps of the dotted line are white.
    Draw(Marker(1, 100, 100, 5000));
    // Column 397 is the first gap pixel, at offset 3 from x 400, and row 113 is the middle row of
    // the line for a marker at y 100.
    EXPECT_EQ(At(397, 113), White);
    // A marker without a result switches the overlay's background mode for good.
    Draw(Marker(2, 100, 200, 0));
    // This marker has a result like the first one, yet its gaps come out transparent, because the
    // mode left by the marker before it still holds. The order in which markers are drawn
    // therefore changes the picture.
    Draw(Marker(3, 100, 300, 5000));
    EXPECT_EQ(At(397, 313), Key);
    EXPECT_EQ(Overlay_Context().Background_Mode(), TRANSPARENT);
    // A new overlay begins opaque again.
    ASSERT_TRUE(Make_Overlay_DIB(720, 576));
    EXPECT_EQ(Overlay_Context().Background_Mode(), OPAQUE);
}

TEST_F(OverlayTest, AFlippedMarkerDrawsItsLaneLineToTheLeft) {
    Draw(Marker(3, 100, 200), true);
    // From x -200 towards 100: the part on the overlay begins at 0, dotted from -200 on.
    EXPECT_EQ(At(0, 213), Red);
    EXPECT_EQ(At(1, 213), Key);
    EXPECT_EQ(At(99, 213), Key);
    EXPECT_EQ(At(96, 213), Red);
    // Offset 600 would be red if the line ran on, so this shows that nothing is drawn to the
    // right; offset 350 at x 150 shows the same closer to the marker.
    EXPECT_EQ(At(400, 213), Key);
    EXPECT_EQ(At(150, 213), Key);
}

TEST_F(OverlayTest, TheLaneMarkersAreDrawnOnlyWhenShownAndOnlyAsFarAsTheyExist) {
    // The markers stand at y 60, 160, 260 and 360, so the left outline pixel at x 88 in each of
    // these rows tells whether that marker was drawn.
    for (int16_t lane = 0; lane < 4; ++lane) Lane_Marks().Add(Marker(lane, 100, 60 + 100 * lane));
    Drawn_Lane_Count = 2;
    Show_Lane_Marks = false;
    Draw_lanes(false);
    EXPECT_EQ(At(88, 60), Key);

    Show_Lane_Marks = true;
    Draw_lanes(false);
    EXPECT_EQ(At(88, 60), Grey_Outline);
    EXPECT_EQ(At(88, 160), Grey_Outline);
    EXPECT_EQ(At(88, 260), Key);  // beyond the drawn count

    // More lanes than markers: every marker is drawn, nothing is read past the collection.
    Drawn_Lane_Count = 16;
    Draw_lanes(true);
    // The flipped lane line runs below the circle, so this outline probe holds for either
    // direction.
    EXPECT_EQ(At(88, 360), Grey_Outline);
    EXPECT_THAT(take_error_reports(), IsEmpty());

    // The drawn count is still 16 here, so this also covers an empty collection with a count above
    // zero.
    Lane_Marks().clear();
    Clear_Graphics();
    Draw_lanes(false);
    EXPECT_EQ(At(88, 60), Key);
}

TEST_F(OverlayTest, TheGoalLineIsTwoPixelsWideWhiteOrDark) {
    File_Goal_Line = {500, 40, 500, 540};
    Show_Goal_Line = true;
    Draw_Goal_line();
    // A vertical line has no fraction: the left edge pixel and the centre take the colour,
    // the right edge pixel keeps what was there.
    EXPECT_EQ(At(499, 300), White);
    EXPECT_EQ(At(500, 300), White);
    EXPECT_EQ(At(501, 300), Key);
    EXPECT_EQ(At(498, 300), Key);
    EXPECT_EQ(At(500, 40), White);
    EXPECT_EQ(At(500, 540), White);
    // Both end rows, 40 and 540, belong to the line, and row 541 is the first one past it.
    EXPECT_EQ(At(500, 541), Key);

    Invert_Goal_Line = true;
    Clear_Graphics();
    Draw_Goal_line();
    // The inverted line is a dark grey, not pure black.
    EXPECT_EQ(At(500, 300), RGB(25, 25, 25));

    Show_Goal_Line = false;
    Clear_Graphics();
    Draw_Goal_line();
    EXPECT_EQ(At(500, 300), Key);
}

TEST_F(OverlayTest, ASlopingGoalLineBlendsItsEdgePixelsWithTheKeyColour) {
    File_Goal_Line = {100, 100, 400, 300};
    Show_Goal_Line = true;
    Draw_Goal_line();
    // Shallow: one column per step; at step d the line stands frac below row 100 + Int(f).
    for (const int d : {1, 2, 150, 299}) {
        SCOPED_TRACE(d);
        // The line falls 200 rows over 300 columns, so step 1 gives f = 0.667: row 100, with the
        // row above blended by 0.667 and the row below by 0.333. Step 150 gives f = 100 with no
        // fraction, so the upper edge is full white and the lower edge keeps the key colour, as on
        // a vertical line.
        const auto f = static_cast<float>(static_cast<double>(d) / 300 * 200);
        const float frac = f - std::floor(f);
        const int x = 100 + d, y = 100 + static_cast<int>(std::floor(f));
        const uint8_t upper = Blend_Channel(255, 128, frac);
        const uint8_t lower = Blend_Channel(255, 128, 1 - frac);
        EXPECT_EQ(At(x, y - 1), RGB(upper, upper, upper));
        EXPECT_EQ(At(x, y), White);
        EXPECT_EQ(At(x, y + 1), RGB(lower, lower, lower));
        EXPECT_EQ(At(x, y - 2), Key);
        EXPECT_EQ(At(x, y + 2), Key);
    }
    // The loop takes its edge colours from Blend_Channel, so this fixed number checks that
    // function as well: 255 - 127 * 2/3 = 170.3, expected as 170.
    EXPECT_EQ(At(101, 99), RGB(170, 170, 170));  // two thirds of the way to the key colour
}

TEST_F(OverlayTest, NoGoalLineDrawsNothingAndAnOversizedOneIsReported) {
    Show_Goal_Line = true;
    // A line whose four coordinates are zero counts as no line, even while the goal line is
    // switched on; otherwise the corner pixels would be coloured.
    Draw_Goal_line();  // (0, 0, 0, 0)
    EXPECT_EQ(At(0, 0), Key);
    EXPECT_EQ(At(1, 0), Key);

    File_Goal_Line = {40000, 10, 40000, 500};
    Draw_Goal_line();
    // The failure does not reach the caller as an exception; it ends in one report that names the
    // procedure.
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Draw_Goal_line of Module Module_canoe"));
}

// The square reaches 12.5 to each side of the centre and its edges do not count. For centre x 100
// a click must lie between 87.5 and 112.5, so 112.4 hits and 112.5 misses.
TEST(ClsLaneTest, AClickHitsStrictlyInsideTheTwentyFivePixelSquare) {
    const Cls_lane marker = Marker(3, 100, 200);
    EXPECT_FALSE(marker.Within(112.5f, 200));
    EXPECT_TRUE(marker.Within(112.4f, 200));
    EXPECT_TRUE(marker.Within(87.6f, 212.4f));
    EXPECT_FALSE(marker.Within(87.5f, 200));
    EXPECT_FALSE(marker.Within(100, 187.5f));
}

// The change comes between 9 and 10: two digits get a font 14 high and 6 wide, where one digit
// gets 18 high, and 8 wide as checked for lane 9.
TEST(ClsLaneTest, OneDigitLaneNumbersUseTheLargerFont) {
    for (int16_t lane = 0; lane <= 9; ++lane) EXPECT_EQ(Lane_Number_Font(lane).height, 18) << lane;
    for (int16_t lane = 10; lane <= 15; ++lane) {
        EXPECT_EQ(Lane_Number_Font(lane).height, 14) << lane;
        EXPECT_EQ(Lane_Number_Font(lane).width, 6) << lane;
    }
    EXPECT_EQ(Lane_Number_Font(9).width, 8);
}

TEST(ClsLaneTest, ANewMarkerIsZeroAndClearRankKeepsItsPlace) {
    Cls_lane marker;
    EXPECT_EQ(marker.Lane_number(), 0);
    EXPECT_EQ(marker.X(), 0);
    EXPECT_EQ(marker.time(), 0);
    marker = Marker(4, 10, 20, 12345);
    marker.click_time(99);
    marker.Field(7);
    // Clear_Rank resets the time, the click time and the field together, unlike Clear_Lane_Times,
    // which resets only the time.
    marker.Clear_Rank();
    EXPECT_EQ(marker.time(), 0);
    EXPECT_EQ(marker.click_time(), 0);
    EXPECT_EQ(marker.Field(), 0);
    EXPECT_EQ(marker.Lane_number(), 4);
    EXPECT_EQ(marker.X(), 10);
}

// Starts each test with one marker already in the collection. The exact counts and lists expected
// after loading then also prove that loading replaces the old markers instead of adding to them.
class LoadLanesTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        initialise_with_settings_file();
        Lane_Marks().Add(Marker(9, 1, 1));  // what was there before
    }
    void use_lanes(const std::string& text) { Write_Ini("Canoe", "Lanes", text, Ini_file_path); }
};

TEST_F(LoadLanesTest, WithoutTheSettingSixteenMarkersStandOnADiagonal) {
    Load_Lanes_and_Goalline();
    ASSERT_EQ(Lane_Marks().Count(), 16);
    for (int16_t i = 0; i < 16; ++i) EXPECT_EQ(Markers()[static_cast<size_t>(i)], (Marker_Place{i, 15 * i, 20 * i}));
    EXPECT_EQ(Markers().back(), (Marker_Place{15, 225, 300}));
}

// Each group holds three characters for x and three for y, so "1234" reads as x 123 and y 4. A
// field past the end of the text takes its own default, x 20 or y 30: "100200110" gives the second
// marker x 110 and y 30. These defaults differ from the diagonal used when the setting is absent.
TEST_F(LoadLanesTest, TheSettingGivesSixCharacterGroupsAndDefaultsWhereItEnds) {
    const struct {
        std::string text;
        std::vector<Marker_Place> first_three;
    } cases[] = {
        {"100200110210", {{0, 100, 200}, {1, 110, 210}, {2, 20, 30}}},
        {"1234", {{0, 123, 4}, {1, 20, 30}, {2, 20, 30}}},
        {"100200110", {{0, 100, 200}, {1, 110, 30}, {2, 20, 30}}},
        {" 12 34", {{0, 12, 34}, {1, 20, 30}, {2, 20, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        use_lanes(c.text);
        Load_Lanes();
        ASSERT_EQ(Lane_Marks().Count(), 16);
        const std::vector<Marker_Place> markers = Markers();
        EXPECT_EQ(std::vector<Marker_Place>(markers.begin(), markers.begin() + 3), c.first_three);
        EXPECT_EQ(markers.back(), (Marker_Place{15, 20, 30}));
    }
}

TEST_F(LoadLanesTest, SixteenGroupsAreReadAndTheRestIgnored) {
    std::string text;
    // The two-digit numbers, 10 to 25 and 50 to 65, get one leading zero to fill their three
    // characters; the first group is "010050".
    for (int i = 0; i < 16; ++i) text += "0" + std::to_string(10 + i) + "0" + std::to_string(50 + i);
    // Letters in a field that is read cause a report, so the empty report list below proves that
    // this seventeenth group is not read.
    use_lanes(text + "zzzzzz");
    Load_Lanes();
    ASSERT_EQ(Lane_Marks().Count(), 16);
    EXPECT_EQ(Markers()[0], (Marker_Place{0, 10, 50}));
    EXPECT_EQ(Markers()[15], (Marker_Place{15, 25, 65}));
    EXPECT_THAT(take_error_reports(), IsEmpty());
}

TEST_F(LoadLanesTest, AFieldThatIsNoNumberIsReportedAndKeepsTheMarkersBeforeIt) {
    // The first group is complete, and the x of the second is not a number. Loading stops there,
    // so no defaults fill the remaining places and the old marker is gone too.
    use_lanes("100200abc210");
    Load_Lanes();
    EXPECT_THAT(Markers(), ElementsAre(Marker_Place{0, 100, 200}));
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Load_Lanes of Module Module_canoe"));
}

class HitTestTest : public FinishWindowTest {};

TEST_F(HitTestTest, TheFirstMarkerHitWinsAndAMissKeepsTheLastHitIndex) {
    Lane_Marks().Add(Marker(1, 300, 100));
    Lane_Marks().Add(Marker(3, 100, 200));
    Lane_Marks().Add(Marker(5, 110, 200));
    // x 105 lies 5 from both the marker at 100 and the one at 110, so the order in the collection
    // decides. Hit_Lane_Index counts from 1, so the second marker gives 2.
    Check_within_lanes(105, 200);
    EXPECT_EQ(Lane_Under_Cursor, 3);
    EXPECT_EQ(Hit_Lane_Index, 2);
    Check_within_lanes(121, 205);
    EXPECT_EQ(Lane_Under_Cursor, 5);
    EXPECT_EQ(Hit_Lane_Index, 3);
    Check_within_lanes(500, 500);
    // A miss shows only in Lane_Under_Cursor, which becomes -1. Hit_Lane_Index still names the
    // marker hit before, so it cannot be used alone to tell whether there was a hit.
    EXPECT_EQ(Lane_Under_Cursor, -1);
    EXPECT_EQ(Hit_Lane_Index, 3);
}

TEST_F(HitTestTest, ClearingTheTimesKeepsClickTimesAndFields) {
    Lane_Marks().Add(Marker(1, 300, 100, 12000));
    Lane_Marks().Add(Marker(2, 300, 200, Status_DNS));
    Lane_Marks().Item(2).click_time(44);
    Lane_Marks().Item(2).Field(12);
    Clear_Lane_Times();
    EXPECT_EQ(Lane_Marks().Item(1).time(), 0);
    EXPECT_EQ(Lane_Marks().Item(2).time(), 0);
    EXPECT_EQ(Lane_Marks().Item(2).click_time(), 44);
    EXPECT_EQ(Lane_Marks().Item(2).Field(), 12);
}

TEST_F(HitTestTest, APositionOutsideTheCollectionIsSubscriptOutOfRange) {
    Lane_Marks().Add(Marker(1, 300, 100));
    // Positions run from 1 to the count, so with one marker both 0 and 2 fall just outside.
    for (const int64_t position : {0, 2, -1}) {
        try {
            Lane_Marks().Item(position);
            ADD_FAILURE() << position;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), errSubscript);
        }
    }
}

}  // namespace
}  // namespace kv::test
