/*
 * Tests the calculation that turns a mouse position during a drag into a lane marker's new place
 * on a 720 by 576 picture. The press lies 3 right of the marker's centre and 2 above it, so a
 * mouse at (233, 218) gives (230, 220).
 */
#include "finish_window/marker_drag.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct Drag_Case {
    float x, y;
    bool markers_shown;
    std::optional<Marker_Position> expected;
    const char* what;
};

// A marker centred at (100, 140) pressed at (103, 138).
constexpr Drag_Press Press_On_Marker{100, 140, 103, 138};

class DraggedMarkerPositionTest : public ::testing::TestWithParam<Drag_Case> {};

TEST_P(DraggedMarkerPositionTest, TheMarkerKeepsItsOffsetToTheMouseInsideThePicture) {
    const Drag_Case& c = GetParam();
    // The edge is judged on the rounded place but the unrounded one is returned: 3.75 - 3 = 0.75
    // rounds to 1 and passes as 0.75, while 0.4 rounds to 0 and gives nullopt, meaning the marker
    // stays.
    EXPECT_EQ(Dragged_Marker_Position(Press_On_Marker, c.x, c.y, 720, 576, c.markers_shown), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DraggedMarkerPositionTest,
    ::testing::Values(Drag_Case{103, 138, true, Marker_Position{100, 140}, "not moved yet"},
                      Drag_Case{233, 218, true, Marker_Position{230, 220}, "moved right and down"},
                      Drag_Case{50.5f, 60.25f, true, Marker_Position{47.5f, 62.25f}, "unrounded"},
                      Drag_Case{3.75f, 100, true, Marker_Position{0.75f, 102}, "rounds to 1: still inside"},
                      Drag_Case{3.4f, 100, true, std::nullopt, "rounds to 0: on the edge, stays"},
                      Drag_Case{722, 100, true, Marker_Position{719, 102}, "the last column inside"},
                      Drag_Case{723, 100, true, std::nullopt, "the right edge"},
                      Drag_Case{200, 573, true, Marker_Position{197, 575}, "the last row inside"},
                      Drag_Case{200, 574, true, std::nullopt, "the bottom edge"},
                      Drag_Case{233, 218, false, std::nullopt, "markers not shown"}));

}  // namespace
}  // namespace kv
