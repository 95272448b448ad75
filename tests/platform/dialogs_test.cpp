/*
 * Checks how prompts are described, translated and answered when nobody sits at a window. One
 * group scripts answers into a ScriptedDialogs, raises prompts against it and then reads back its
 * log and its lists of unexpected and unanswered prompts. Another asks the real Dialogs object,
 * which in this program answers by itself. The rest covers the filter text and style word that
 * requests carry.
 */
#include "platform/dialogs.h"
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace kv::platform {
namespace {

// Classic filters alternate label and pattern between bars. A pattern already named in its label
// is not added twice, semicolons inside a pattern become spaces, and pairs are joined by two
// semicolons.
TEST(ConvertFileFilter, TurnsBarSeparatedFiltersIntoQtFilters) {
    const struct {
        const char* classic;
        const char* qt;
    } cases[] = {
        {"Kelvaron files|*.qd2", "Kelvaron files (*.qd2)"},
        {"Kelvaron files (*.qd2)|*.qd2|All files (*.*)|*.*", "Kelvaron files (*.qd2);;All files (*.*)"},
        {"Pictures|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Convert_File_Filter(c.classic), c.qt) << c.classic;
}

TEST(ScriptedDialogs, AnswersInOrderAndLogsEveryPrompt) {
    ScriptedDialogs dialogs;
    dialogs.answer_message("Override existing result?", vbCancel).answer_input("New filename?", "b.qd2");
    EXPECT_EQ(dialogs.message({"Override existing result?", "", vbOKCancel}), vbCancel);
    EXPECT_EQ(dialogs.input({"New filename?", "Name change", "a.qd2"}), "b.qd2");
    ASSERT_EQ(dialogs.log().size(), 2u);
    // Messages and text prompts share one log in call order, so index 1 is the text prompt, and
    // its extra is the proposed text.
    EXPECT_EQ(dialogs.log()[1].extra, "a.qd2");
    EXPECT_TRUE(dialogs.unexpected().empty());
    EXPECT_TRUE(dialogs.unanswered().empty());
}

TEST(ScriptedDialogs, UnexpectedPromptIsAnsweredAsCancelledAndListed) {
    ScriptedDialogs dialogs;
    // The two prompts that do not match leave this answer in place for the third, which uses it
    // up.
    dialogs.answer_message("Expected*", vbOK);
    EXPECT_EQ(dialogs.message({"Something else", "", vbYesNo}), vbNo);
    EXPECT_EQ(dialogs.message({"Something else", "", vbOKCancel}), vbCancel);
    EXPECT_EQ(dialogs.message({"Expected text, with more", "", vbOKCancel}), vbOK);  // prefix pattern
    EXPECT_EQ(dialogs.unexpected().size(), 2u);
    EXPECT_TRUE(dialogs.unanswered().empty());
}

TEST(Dialogs, WithoutWindowsEveryPromptIsAnsweredAsCancelled) {
    // The core's own form, for programs without windows: nobody can answer, so each box is
    // closed as its Escape key closes it and each text prompt is cancelled.
    Dialogs& console = Dialogs::real();
    // Icon and default-button flags are mixed in to show that only the button set decides the
    // answer.
    const struct {
        int style;
        MsgResult answer;
    } boxes[] = {
        {vbOKOnly, vbOK},         {vbOKCancel | vbDefaultButton1, vbCancel}, {vbYesNo, vbNo},
        {vbYesNoCancel, vbCancel}, {vbAbortRetryIgnore, vbAbort},            {vbRetryCancel | vbCritical, vbCancel},
    };
    for (const auto& box : boxes) EXPECT_EQ(console.message({"Overwrite?", "", box.style}), box.answer) << box.style;
    EXPECT_EQ(console.input({"New filename?", "Name change", "a.qd2"}), "");
    EXPECT_EQ(console.open_file({"Open recording", "Kelvaron files|*.qd2", "/"}), "");
    EXPECT_EQ(console.pick_folder({"Export folder", "/"}), "");
}

TEST(MessageRequest, SplitsTheStyleWord) {
    const MessageRequest request{"x", "", vbOKCancel | vbCritical | vbDefaultButton2};
    EXPECT_EQ(request.buttons(), vbOKCancel);
    EXPECT_EQ(request.icon(), vbCritical);
    // The default button is counted from zero, so the second button gives 1.
    EXPECT_EQ(request.default_button(), 1);
}

}  // namespace
}  // namespace kv::platform
