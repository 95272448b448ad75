// The Specials menu's "Convert file" action runs the converter, which never replaces the
// recording open in the main window.
#include "finish_window/convert_command.h"
#include "recording/cls_AVI_handler.h"

#include "../recording/old_vdv_files.h"

#include <QAction>
#include <QObject>
#include <filesystem>

namespace kv::test {
namespace {

using ConvertCommandTest = KvTest;

TEST_F(ConvertCommandTest, ActionIsNamedAndConvertsWhenTriggered) {
    QObject owner;
    cls_AVI_handler open_recording;
    QAction* action = Make_item_convert(&owner, open_recording);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->parent(), &owner);
    EXPECT_EQ(action->objectName(), "item_convert");
    EXPECT_EQ(action->text(), "Convert file");

    dialogs.answer_open_file("");
    action->trigger();  // cancelled: nothing happens

    Old_VDV_Plan plan;
    plan.frames = 2;
    const std::string source = temp_path("menu.vdv");
    Write_Old_VDV(source, plan);
    dialogs.answer_open_file(source);
    dialogs.answer_message("2 frames converted!", platform::vbOK);
    action->trigger();
    const std::string target = temp_path("menu.qd2");
    EXPECT_EQ(std::filesystem::file_size(target), 100005u + 2 * 144000u);

    // Converted again while the main window has the result open: refused before any question.
    ASSERT_TRUE(open_recording.Open_File(target));
    dialogs.answer_open_file(source);
    dialogs.answer_message("Can't convert into " + target + ": it is the recording open in the main window. Close it first.",
                           platform::vbOK);
    action->trigger();
    EXPECT_TRUE(open_recording.Holds_File_At(target));
}

}  // namespace
}  // namespace kv::test
