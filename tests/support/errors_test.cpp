/*
 * Checks how numbers and texts become 32-bit and 16-bit integers, and how a failing routine body
 * is reported. The conversions are called directly and judged by their result or by the
 * RuntimeError they raise. The fixture tests run a lambda through guarded or boxed, let it fail,
 * and read the outcome from the collected error reports or the scripted dialogs. Trap_Errors is
 * shared state that decides between reporting an error and passing it on.
 */
#include "support/errors.h"
#include "support/globals.h"

#include "kv_test.h"

namespace kv::test {
namespace {

TEST(Narrowing, RoundsHalvesToEvenAndRaisesOverflow) {
    // Only exact halves go to the even neighbour: 1019.0 / 40 is 25.475 and goes to 25 as the
    // nearest number.
    const struct {
        double value;
        int32_t expected;
    } rounding[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {1019.0 / 40, 25}, {25.5, 26}, {26.5, 26}};
    for (const auto& c : rounding) EXPECT_EQ(CLng(c.value), c.expected) << c.value;

    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768), -32768);
    // The limit applies after rounding: 32767.4 still fits as 32767, but 32767.5 goes to the even
    // 32768, one too many.
    const double too_big_for_16[] = {32767.5, -32768.6, 40000};
    for (double v : too_big_for_16) {
        try {
            CInt(v);
            ADD_FAILURE() << v << " fitted 16 bits";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errOverflow);
            EXPECT_EQ(e.description(), "Overflow");
        }
    }
    EXPECT_THROW(CLng(2147483648.0), RuntimeError);
    // Cutting this to its low 32 bits would give 0 and hide the overflow.
    EXPECT_THROW(CLng(int64_t{1} << 40), RuntimeError);
    EXPECT_THROW(round_half_even(std::nan("")), RuntimeError);
}

TEST(TextToNumber, AcceptsNumbersAndRaisesTypeMismatchOtherwise) {
    EXPECT_EQ(CLng("  42 "), 42);
    EXPECT_EQ(CLng("-5"), -5);
    EXPECT_EQ(CLng("+7"), 7);
    EXPECT_EQ(CLng("2.5"), 2);
    EXPECT_EQ(CLng("3.5"), 4);
    EXPECT_EQ(CLng("1e3"), 1000);
    EXPECT_EQ(CInt("&H10"), 16);
    // Four hex digits are taken as a 16-bit pattern, so FFFF is -1 and not an overflowing 65535.
    EXPECT_EQ(CInt("&HFFFF"), -1);
    EXPECT_EQ(CInt("000"), 0);
    // The whole text must be a number, so "12abc" is not read as 12.
    for (const char* bad : {"", " ", "abc", "12abc", "--1", "inf", "nan", "1,5", "&H"}) {
        try {
            CLng(bad);
            ADD_FAILURE() << "'" << bad << "' read as a number";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errTypeMismatch) << bad;
        }
    }
    EXPECT_THROW(CInt("40000"), RuntimeError);
}

class GuardedTest : public KvTest {};

TEST_F(GuardedTest, ReportsWithLocationAndReturnsTheDefault) {
    initialise_with_settings_file();
    // The body only raises, so without the written return type the lambda would return void and
    // there would be no int to default to 0.
    const int result = guarded("Attach_Time of Form frm_kanot_2", [] () -> int {
        Raise(errSubscript);
    });
    EXPECT_EQ(result, 0);
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("Location of error: Attach_Time of Form frm_kanot_2 line: ", 0), 0u);
    EXPECT_NE(reports[0].find("error description: 9, Subscript out of range\r\n"), std::string::npos);
}

TEST_F(GuardedTest, CarriesTheExtraTextAsItStandsAtTheFailure) {
    initialise_with_settings_file();
    std::string extra;
    // The text is handed over empty and changed inside the body; the report has to show its value
    // at the failure.
    guarded("Load_Lanes of Form frm_kanot_2", extra, [&] {
        extra = "lane 7";
        Raise(errOverflow);
    });
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Extra information: lane 7program name: "), std::string::npos);
}

TEST_F(GuardedTest, PassesFailuresOnWhenTrappingIsOff) {
    Trap_Errors = false;
    EXPECT_THROW(guarded("x of Module y", [] { Raise(errOverflow); }), RuntimeError);
    // Other exceptions count as run-time errors too.
    Trap_Errors = true;
    initialise_with_settings_file();
    guarded("x of Module y", [] { throw std::out_of_range("index"); });
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("error description: 9, "), std::string::npos);
}

TEST_F(GuardedTest, BoxedShowsTheRoutinesOwnMessage) {
    dialogs.answer_message("Do_Sleep error", platform::vbOK);
    boxed([](const RuntimeError&) { return std::string("Do_Sleep error"); }, [] { Raise(errOverflow); });
}

}  // namespace
}  // namespace kv::test
