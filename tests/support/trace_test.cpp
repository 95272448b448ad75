#include "support/trace.h"

#include "support/globals.h"

#include "kv_test.h"

#include <unistd.h>

namespace kv::test {
namespace {

class TraceTest : public KvTest {};

TEST_F(TraceTest, WithoutAViewerNothingIsSentAndTheSearchIsMadeOnce) {
    trace.set_viewer_present(false);
    Trace_Line("*one");
    Trace_Line("*two", 2);
    EXPECT_EQ(trace.searches(), 1);
    EXPECT_TRUE(trace.lines().empty());
}

TEST_F(TraceTest, LineHasTheProgramStampAndEachValueFollowedByATab) {
    trace.set_viewer_present(true);
    clock.set_now(QDateTime(QDate(2026, 12, 17), QTime(9, 8, 7)));
    Trace_Line("*Eval_Codecs");
    Trace_Line(1, "a", true);
    Trace_Line(std::string("x"), std::vector<int>{1, 2}, 2.5, std::string());
    Trace_Line();
    ASSERT_EQ(trace.lines().size(), 4u);

    const std::string stamp = ": " + std::to_string(::getpid()) + ": ";
    const std::string& first = trace.lines()[0];
    EXPECT_NE(first.find(" C" + stamp), std::string::npos) << first;
    EXPECT_NE(first.find(": 20261217 090807: *Eval_Codecs\t"), std::string::npos) << first;
    EXPECT_EQ(first.substr(first.size() - 15), ": *Eval_Codecs\t");
    EXPECT_EQ(first.back(), '\t');
    EXPECT_EQ(first.find('\0'), std::string::npos);

    EXPECT_EQ(trace.lines()[1].substr(trace.lines()[1].size() - 11), ": 1\ta\tTrue\t");
    EXPECT_EQ(trace.lines()[2].substr(trace.lines()[2].size() - 9), ": x\t2.5\t\t");  // the array is left out
    EXPECT_EQ(trace.lines()[3].substr(trace.lines()[3].size() - 8), "090807: ");
}

TEST_F(TraceTest, DevelopmentRunsAreMarkedI) {
    trace.set_viewer_present(true);
    Trap_Errors = false;
    Trace_Line("*x");
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_NE(trace.lines()[0].find(" I: "), std::string::npos);
}

TEST_F(TraceTest, ASlowClockSkipsTheLineWithoutSearching) {
    trace.set_viewer_present(true);
    clock.set_step_per_read(51);
    Trace_Line("*late");
    EXPECT_EQ(trace.searches(), 0);
    clock.set_step_per_read(50);
    Trace_Line("*in time");
    EXPECT_EQ(trace.searches(), 1);
    EXPECT_EQ(trace.lines().size(), 1u);
}

TEST_F(TraceTest, LineIsSentAsLatin1) {
    trace.set_viewer_present(true);
    Trace_Line("*Öppna å");
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_NE(trace.lines()[0].find("*\xD6ppna \xE5\t"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
