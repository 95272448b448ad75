// The Specials menu's "Convert file" action runs the converter.
#include "finish_window/convert_command.h"

#include "../recording/old_vdv_files.h"

#include <QAction>
#include <QObject>
#include <filesystem>

namespace kv::test {
namespace {

using ConvertCommandTest = KvTest;

TEST_F(ConvertCommandTest, ActionIsNamedAndConvertsWhenTriggered) {
    QObject owner;
    QAction* action = Make_item_convert(&owner);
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
    EXPECT_EQ(std::filesystem::file_size(temp_path("menu.qd2")), 100005u + 2 * 144000u);
}

}  // namespace
}  // namespace kv::test
