/*
 * Pins the texts that Field_Number_Text and Race_Time_Labels return, without a window or a
 * recording. Times are in milliseconds and are shown with hundredths after a comma, and with hours
 * only when there are any.
 */
#include "finish_window/field_labels.h"

#include "support/errors.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(FieldLabels, TheFieldNumberHasFourDigitsAtLeast) {
    EXPECT_EQ(Field_Number_Text(1), "0001");
    EXPECT_EQ(Field_Number_Text(42), "0042");
    EXPECT_EQ(Field_Number_Text(9999), "9999");
    EXPECT_EQ(Field_Number_Text(16383 * 2), "32766");
    EXPECT_EQ(Field_Number_Text(0), "0000");
    // The sign comes on top of the four digits.
    EXPECT_EQ(Field_Number_Text(-7), "-0007");
}

TEST(FieldLabels, RaceAndDeltaTimes) {
    // The delta is race_time minus reference, and hundredths are cut off, not rounded: 3723456
    // ends in 45.
    const struct {
        int32_t race_time;
        int32_t reference;
        const char* elapsed;
        const char* delta;
    } cases[] = {
        {9990, 0, " 00:09,99", " 00:09,99"},
        {10010, 9990, " 00:10,01", " 00:00,02"},  // the second field of the frame, 20 ms later
        {3723456, 0, " 1:02:03,45", " 1:02:03,45"},
        {59999, 59999, " 00:59,99", " 00:00,00"},
        {-1200, -5000, "-00:01,20", " 00:03,80"},  // a field before the start
        {41000, 41010, " 00:41,00", "---"},        // a field before the reference
    };
    for (const auto& c : cases) {
        const Race_Time_Texts texts = Race_Time_Labels(c.race_time, c.reference);
        EXPECT_EQ(texts.elapsed, c.elapsed) << c.race_time;
        EXPECT_EQ(texts.delta, c.delta) << c.race_time;
    }
}

TEST(FieldLabels, AFieldWithoutACaptureRecordShowsNoRaceTime) {
    const Race_Time_Texts texts = Race_Time_Labels(std::nullopt, 1000);
    EXPECT_EQ(texts.elapsed, "");
    EXPECT_EQ(texts.delta, "");
}

TEST(FieldLabels, ADeltaBeyond32BitsIsAnOverflow) {
    try {
        // The difference is 4000000000, above the 32-bit limit of 2147483647, so it must raise an
        // error instead of wrapping round.
        Race_Time_Labels(2000000000, -2000000000);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errOverflow);
    }
}

}  // namespace
}  // namespace kv::test
