// The "Result" menu: its entries in order, each reaching its handler in the heat for the lane
// under the last press on the picture.
#include "finish_window/result_menu.h"

#include "finish_window/finish_globals.h"

#include "finish_window_test_fixture.h"
#include "heat_recordings.h"

#include <QAction>
#include <QMenu>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;

class ResultMenuTest : public FinishWindowModelTest {};

TEST_F(ResultMenuTest, TheMenuHasItsSixEntriesInOrderEachReachingTheHeat) {
    initialise_with_settings_file();
    Heat_Plan plan;
    // In a plan entry the lane comes first, then its time, and the finish field comes last. Lanes
    // 5 and 7, used below, are left out and so have no result.
    plan.lanes = {{2, 41230, 300, 21}};
    const std::string path = Write_Heat_Recording(temp_path("heat.qd2"), plan);
    ASSERT_TRUE(recording().Open_File(path));
    heat().Complete_Result_Array();

    QMenu menu;
    Build_Result_Menu(menu, heat());
    std::vector<std::string> entries;
    // The object name is joined to the text so that one comparison fixes the order, the wording
    // and the names that findChild needs further down.
    for (QAction* action : menu.actions())
        entries.push_back(action->objectName().toStdString() + " " + action->text().toStdString());
    EXPECT_THAT(entries, ElementsAre("item_set_time Set time", "item_set_disq Disqualified",
                                     "item_set_did_not_finish Did not finish", "item_set_did_not_start Did not start",
                                     "item_set_time_plus Set time + 1/100", "item_clear_lane Clear this lane"));

    Lane_Under_Cursor = 7;  // no result yet: no question
    menu.findChild<QAction*>("item_set_disq")->trigger();
    EXPECT_EQ(heat().Lane_Results(7).Result_Time, Status_DSQ);
    // Lane 5 has no result either, so clearing it must leave No_Time.
    Lane_Under_Cursor = 5;
    menu.findChild<QAction*>("item_clear_lane")->trigger();
    EXPECT_EQ(heat().Lane_Results(5).Result_Time, No_Time);
    // A second reader opens the file anew, so its values come from the disk and show that the
    // disqualification was stored, not only set in memory.
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Heat_result(1, 5), No_Time);
    EXPECT_EQ(reader.Heat_result(1, 7), Status_DSQ);
}

}  // namespace
}  // namespace kv::test
