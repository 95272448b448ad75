/*
 * Checks the arithmetic of the magnifier with plain numbers, without a window or a picture.
 * Zoom_Rects turns a press and the picture's size into the corner of the part read and the corner
 * of the zoom window, and Inside_Zoom_Window tests a point against such a window.
 */
#include "finish_window/magnifier_geometry.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct Zoom_Case {
    float x, y;
    Zoom_Geometry expected;
    const char* what;
};

class ZoomRectsTest : public ::testing::TestWithParam<Zoom_Case> {};

TEST_P(ZoomRectsTest, TheWindowIsCentredAndThePartReadStaysInThePicture) {
    const Zoom_Case& c = GetParam();
    // The window's corner is the press less (150, 100) and may leave the picture. The part's
    // corner is the press less (75, 50), held between 0 and 720 - 150 = 570 across and 576 - 100 =
    // 476 down.
    EXPECT_EQ(Zoom_Rects(c.x, c.y, 720, 576), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Centres, ZoomRectsTest,
    ::testing::Values(Zoom_Case{100, 80, {25, 30, -50, -20}, "the window over the top-left edges, the part whole"},
                      Zoom_Case{360, 288, {285, 238, 210, 188}, "in the middle"},
                      Zoom_Case{0, 0, {0, 0, -150, -100}, "before any press: three quarters outside"},
                      Zoom_Case{10.5f, 20.5f, {0, 0, -140, -80}, "halves round to even"},
                      Zoom_Case{700, 560, {570, 476, 550, 460}, "near the right and bottom edges the part stays inside"},
                      Zoom_Case{719, 575, {570, 476, 569, 475}, "on the last pixel"}));

TEST(ZoomRectsTest, AnUprightAndATurnedPictureEachKeepThePartInside) {
    // With the sides swapped the limits become 426 and 620.
    EXPECT_EQ(Zoom_Rects(570, 700, 576, 720), (Zoom_Geometry{426, 620, 420, 600}));
}

TEST(InsideZoomWindowTest, EdgesAreOutside) {
    // The window of a press at 100, 80: -50, -20 to 250, 180.
    EXPECT_TRUE(Inside_Zoom_Window(100, 80, -50, -20, 300, 200));
    EXPECT_TRUE(Inside_Zoom_Window(-49.5f, 179.5f, -50, -20, 300, 200));
    EXPECT_FALSE(Inside_Zoom_Window(-50, 80, -50, -20, 300, 200));
    EXPECT_FALSE(Inside_Zoom_Window(250, 80, -50, -20, 300, 200));
    EXPECT_FALSE(Inside_Zoom_Window(100, -20, -50, -20, 300, 200));
    EXPECT_FALSE(Inside_Zoom_Window(100, 180, -50, -20, 300, 200));
    // Before the magnifier was drawn its window has no size.
    EXPECT_FALSE(Inside_Zoom_Window(0, 0, 0, 0, 0, 0));
}

}  // namespace
}  // namespace kv
