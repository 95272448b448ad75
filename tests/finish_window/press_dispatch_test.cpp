/*
 * Checks the decision about a mouse press separately from carrying it out: a Press describes the
 * situation, and Plan_Press answers with a Press_Plan of flags. Each table row compares the two
 * plans as text. The last test covers the keyboard's way to a place, where a key code and a
 * modifier mask give a place number, or 0 for no jump.
 */
#include "finish_window/press_dispatch.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::test {
namespace {

struct Press_Case {
    const char* name;
    // Filled by position in the table, so swapping two flags in the struct would still compile
    // while the rows tested something else.
    Press press;
    Press_Plan plan;
};

// attach, jump, magnifier, menu, drag
constexpr Press_Plan Nothing{};
constexpr Press_Plan Attach{true, false, false, false, false};
constexpr Press_Plan Jump{false, true, false, false, false};
// Two flags at once, for S held with the left button. The plan carries no order between them; only
// the constant's name does.
constexpr Press_Plan Attach_Then_Jump{true, true, false, false, false};
constexpr Press_Plan Magnifier{false, false, true, false, false};
constexpr Press_Plan Menu{false, false, false, true, false};
constexpr Press_Plan Attach_Then_Menu{true, false, false, true, false};
constexpr Press_Plan Drag{false, false, false, false, true};

// locked, button, S held, marker hit, magnifier on
const Press_Case Press_Cases[] = {
    {"locked, left on a marker", {true, vbLeftButton, false, true, false}, Jump},
    {"locked, left on a marker, magnifier on", {true, vbLeftButton, false, true, true}, Jump},
    {"locked, left off the markers", {true, vbLeftButton, false, false, false}, Nothing},
    {"locked, left off the markers, magnifier on", {true, vbLeftButton, false, false, true}, Magnifier},
    {"locked, right on a marker", {true, vbRightButton, false, true, false}, Menu},
    {"locked, right off the markers", {true, vbRightButton, false, false, true}, Nothing},
    {"locked, middle on a marker", {true, vbMiddleButton, false, true, false}, Nothing},
    {"locked, S and left on a marker", {true, vbLeftButton, true, true, false}, Attach_Then_Jump},
    {"locked, S and right on a marker", {true, vbRightButton, true, true, false}, Attach_Then_Menu},
    {"locked, S and middle on a marker", {true, vbMiddleButton, true, true, false}, Attach},
    {"locked, S and left off the markers, magnifier on", {true, vbLeftButton, true, false, true}, Magnifier},
    {"locked, S and right off the markers", {true, vbRightButton, true, false, false}, Nothing},
    {"unlocked, left on a marker", {false, vbLeftButton, false, true, false}, Drag},
    {"unlocked, S and left on a marker", {false, vbLeftButton, true, true, true}, Drag},
    {"unlocked, right on a marker", {false, vbRightButton, false, true, false}, Nothing},
    {"unlocked, S and right on a marker", {false, vbRightButton, true, true, false}, Nothing},
    {"unlocked, left off the markers, magnifier on", {false, vbLeftButton, false, false, true}, Nothing},
};

// Text needs neither an equality operator nor a printer for Press_Plan, and a failed row reads
// like "attach 1 jump 1 magnifier 0 menu 0 drag 0". A flag added to the plan must be added here
// too, or a difference in it goes unnoticed.
std::string Describe(const Press_Plan& plan) {
    return std::string("attach ") + (plan.attach_time ? "1" : "0") + " jump " + (plan.jump_to_place ? "1" : "0") +
           " magnifier " + (plan.move_magnifier ? "1" : "0") + " menu " + (plan.popup_result_menu ? "1" : "0") +
           " drag " + (plan.start_drag ? "1" : "0");
}

TEST(PressDispatch, EveryPressDoesWhatItsLanesButtonKeysAndHitSay) {
    // With the lanes locked, a marker hit wins over the magnifier, and S counts only on a marker.
    // Unlocked, the left button on a marker drags, whatever S and the magnifier say.
    for (const Press_Case& c : Press_Cases) EXPECT_EQ(Describe(Plan_Press(c.press)), Describe(c.plan)) << c.name;
}

TEST(PressDispatch, CtrlAndADigitJumpToPlacesOneToNine) {
    for (int16_t digit = 1; digit <= 9; ++digit)
        EXPECT_EQ(Place_Of_Jump_Key(static_cast<int16_t>('0' + digit), vbCtrlMask), digit);
    // Ctrl is looked for among the modifiers, not as the whole mask, so Shift held with it changes
    // nothing.
    EXPECT_EQ(Place_Of_Jump_Key('5', vbCtrlMask | vbShiftMask), 5);
    EXPECT_EQ(Place_Of_Jump_Key('5', 0), 0);             // without Ctrl
    EXPECT_EQ(Place_Of_Jump_Key('5', vbShiftMask), 0);
    EXPECT_EQ(Place_Of_Jump_Key('0', vbCtrlMask), 0);    // no place 0
    EXPECT_EQ(Place_Of_Jump_Key(0x27, vbCtrlMask), 0);   // Ctrl and the right arrow keep the slider's step
    EXPECT_EQ(Place_Of_Jump_Key(0x61, vbCtrlMask), 0);   // the keypad's 1 is another key
}

}  // namespace
}  // namespace kv::test
