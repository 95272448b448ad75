/*
 * A rectangle's edges are set together or singly and read back, including one too large to read.
 */
#include "dormant/Cls_Rect.h"

#include "support/errors.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ClsRectTest, SetRectTakesTopLeftRightBottomAndTheLetsChangeOneEdge) {
    Cls_Rect r;
    r.Set_Rect(1, 2, 3, 4);
    EXPECT_EQ(r.Top(), 1);
    EXPECT_EQ(r.Left(), 2);
    EXPECT_EQ(r.Right(), 3);
    EXPECT_EQ(r.Bottom(), 4);
    r.Top(9);
    EXPECT_EQ(r.Top(), 9);
    EXPECT_EQ(r.Bottom(), 4);
}

TEST(ClsRectTest, AnEdgeBeyondSixteenBitsFailsOnReading) {
    Cls_Rect r;
    // The left edge is the lowest 16-bit value and still reads; the right is one above the
    // highest, and storing it raises nothing.
    r.Set_Rect(0, -32768, 32768, 0);
    EXPECT_EQ(r.Left(), -32768);
    try {
        (void)r.Right();
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errOverflow);
    }
}

}  // namespace
}  // namespace kv
