/*
 * Checks the pure arithmetic that places the picture, the column of five panels beside it and the
 * window's size. The picture's rectangle is computed first and handed to Arrange_Frames_Layout,
 * which keeps the panels' sizes and gives them new places. Panels are in pixels, the window's size
 * in twips.
 */
#include "finish_window/window_layout.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Panels of the window's design sizes, at some earlier place.
Side_Panels Design_Panels() {
    // No test expects a panel at 3, 3, so one that is not moved shows up as a failure.
    return {{3, 3, 230, 112}, {3, 3, 230, 130}, {3, 3, 230, 190}, {3, 3, 230, 80}, {3, 3, 121, 50}};
}

TEST(WindowLayoutTest, ThePictureIsTurnedOrUprightAtTheTopLeftCorner) {
    EXPECT_EQ(Arrange_Picture_Rect(true), (Layout_Rect{0, 0, 576, 720}));
    EXPECT_EQ(Arrange_Picture_Rect(false), (Layout_Rect{0, 0, 720, 576}));
}

TEST(WindowLayoutTest, TheTurnedLayoutHangsTimeAndPlayFromThePicturesBottom) {
    const Layout_Rect picture = Arrange_Picture_Rect(true);
    const Window_Layout layout = Arrange_Frames_Layout(true, picture, Design_Panels(), 15, 15);
    const Side_Panels& p = layout.panels;
    // The column starts at 576 + 10 = 586. Panels lie 5 pixels apart: options at 0 + 112 + 5 =
    // 117, logo at 117 + 130 + 5 = 252.
    EXPECT_EQ(p.dv_aux, (Layout_Rect{586, 0, 230, 112}));
    EXPECT_EQ(p.options, (Layout_Rect{586, 117, 230, 130}));
    EXPECT_EQ(p.logo, (Layout_Rect{586, 252, 121, 50}));
    // These two are placed upwards from the picture's bottom: play at 720 - 80 = 640, then time at
    // 640 - 5 - 190 = 445.
    EXPECT_EQ(p.play.bottom(), picture.bottom());
    EXPECT_EQ(p.play, (Layout_Rect{586, 640, 230, 80}));
    EXPECT_EQ(p.time, (Layout_Rect{586, 445, 230, 190}));
    ASSERT_TRUE(layout.window_height_twips.has_value());
    EXPECT_EQ(*layout.window_height_twips, (720 + 65) * 15);
    EXPECT_EQ(layout.window_width_twips, 816 * 15 + 250);
}

TEST(WindowLayoutTest, TheUprightLayoutStacksAllPanelsAndKeepsTheWindowsHeight) {
    const Layout_Rect picture = Arrange_Picture_Rect(false);
    const Window_Layout layout = Arrange_Frames_Layout(false, picture, Design_Panels(), 15, 15);
    const Side_Panels& p = layout.panels;
    EXPECT_EQ(p.dv_aux, (Layout_Rect{730, 0, 230, 112}));
    EXPECT_EQ(p.options, (Layout_Rect{730, 117, 230, 130}));
    EXPECT_EQ(p.logo, (Layout_Rect{730, 252, 121, 50}));
    // Here the stacking goes on downwards: 252 + 50 + 5 = 307, then 307 + 190 + 5 = 502. Play ends
    // at 582, just below the picture's 576.
    EXPECT_EQ(p.time, (Layout_Rect{730, 307, 230, 190}));
    EXPECT_EQ(p.play, (Layout_Rect{730, 502, 230, 80}));
    EXPECT_FALSE(layout.window_height_twips.has_value());
    EXPECT_EQ(layout.window_width_twips, 960 * 15 + 250);
}

TEST(WindowLayoutTest, TheColumnStartsTenPixelsRightOfThePictureInBothLayouts) {
    for (const bool rotated : {true, false}) {
        const Layout_Rect picture = Arrange_Picture_Rect(rotated);
        // Unequal twips per pixel reveal a mix-up of the two directions: turned, the width must be
        // 816 * 12 + 250 = 10042.
        const Window_Layout layout = Arrange_Frames_Layout(rotated, picture, Design_Panels(), 12, 15);
        EXPECT_EQ(layout.panels.dv_aux.left, picture.right() + 10);
        for (const Layout_Rect& panel :
             {layout.panels.options, layout.panels.time, layout.panels.play, layout.panels.logo})
            EXPECT_EQ(panel.left, layout.panels.dv_aux.left);
        // 250 twips beyond the column, in the horizontal twips per pixel.
        EXPECT_EQ(layout.window_width_twips, layout.panels.dv_aux.right() * 12 + 250);
    }
}

// The box's width and height come first, then the logo's. The smaller of the two ratios is the
// scale: for a 100 by 100 logo they are 1.21 and 0.5, so 0.5.
TEST(WindowLayoutTest, TheLogoScaleKeepsTheProportions) {
    // Twice the box's width-to-height ratio: full width, half the height.
    EXPECT_FLOAT_EQ(Logo_Scale(121, 50, 242, 50), 0.5f);
    // The box's own ratio, smaller than the box: enlarged to fill it.
    EXPECT_FLOAT_EQ(Logo_Scale(120, 50, 60, 25), 2.0f);
    // Taller than the box: the height decides.
    EXPECT_FLOAT_EQ(Logo_Scale(121, 50, 100, 100), 0.5f);
}

}  // namespace
}  // namespace kv::test
