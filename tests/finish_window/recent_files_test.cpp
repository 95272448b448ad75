/*
 * Exercises the menu list of the newest recordings at two levels. The first tests hand
 * Fill_Recent_Files entries already in order, each a time stamp with the file name joined on. The
 * others build a real folder, point last_dir in the settings at it and let the model fill
 * window.newest; a click then shows up in window.calls as the path to open.
 */
#include "finish_window/recent_files.h"

#include "finish_window/Finish_Window_Model.h"
#include "finish_window_test_fixture.h"
#include "support/globals.h"
#include "support/settings.h"
#include "support/startup.h"

#include <QDateTime>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// The size limit lies here: files of 2 MB are listed, one of exactly 1 MB is not.
constexpr uintmax_t MB = 1048576;

std::vector<std::string> Captions(const Newest_Items& items) {
    std::vector<std::string> captions;
    for (const auto& item : items) captions.push_back(item.caption);
    return captions;
}

TEST(FillRecentFilesTest, TheDesignItemsGetFileNamesFromTheTwentiethCharacter) {
    Newest_Items items;
    // Starting hidden, item 0 has to be shown again while item 3 has to stay hidden.
    items[0].visible = items[3].visible = false;
    // The stamp "2010-04-18 11:11:05" takes 19 characters and no separator follows, so the name
    // starts at the twentieth.
    Fill_Recent_Files(items, {"2010-04-18 11:11:05heat 2.qd2", "2010-04-18 10:00:00heat 1.qd2"});
    EXPECT_EQ(Captions(items), (std::vector<std::string>{"heat 2.qd2", "heat 1.qd2", "", ""}));
    EXPECT_TRUE(items[0].visible);
    EXPECT_TRUE(items[1].visible);
    // The items without a file are hidden: an empty entry would do nothing.
    EXPECT_FALSE(items[2].visible);
    EXPECT_FALSE(items[3].visible);
}

TEST(FillRecentFilesTest, NoEntryGivesNoFilesInTheFirstItem) {
    Newest_Items items;
    items[1].caption = "old.qd2";
    Fill_Recent_Files(items, {});
    EXPECT_EQ(Captions(items), (std::vector<std::string>{"[no files]", "", "", ""}));
    EXPECT_TRUE(items[0].visible);
    EXPECT_FALSE(items[1].visible || items[2].visible || items[3].visible);
}

class RecentFilesTest : public FinishWindowModelTest {
protected:
    void SetUp() override {
        FinishWindowModelTest::SetUp();
        folder = temp_path("root/heats");
        fs::create_directories(folder);
    }
    // The file must be written before the initialisation, which takes last_dir from it.
    void use_folder(const std::string& last_dir) {
        create_settings_file("[Canoe]\r\nlast_dir=" + last_dir + "\r\n");
        Kelvaron_Initialization();
    }
    void make_file(const std::string& name, uintmax_t size, int minute) {
        const std::string path = folder + "/" + name;
        { std::ofstream create(path, std::ios::binary); }
        // The stream above is closed by its own block before the file is stretched to size, which
        // saves writing megabytes of data. The time is set last, as a resize would renew it.
        fs::resize_file(path, size);
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2010, 4, 18), QTime(11, minute, 0)), QFileDevice::FileModificationTime));
    }

    std::string folder;
};

TEST_F(RecentFilesTest, SixRecordingsListTheFourNewestNewestFirst) {
    // File i is stamped 11:10 plus i minutes, so heat 6 is the newest and heats 1 and 2 drop out.
    for (int i = 1; i <= 6; ++i) make_file("heat " + std::to_string(i) + ".qd2", 2 * MB, 10 + i);
    use_folder(folder);
    // Opening the parent menu refreshes the list by itself.
    model().item_Open_Newest_Root_Click();
    EXPECT_EQ(Captions(window.newest), (std::vector<std::string>{"heat 6.qd2", "heat 5.qd2", "heat 4.qd2", "heat 3.qd2"}));
    EXPECT_EQ(Folder_Settings.last_dir, folder);
}

TEST_F(RecentFilesTest, TwoRecordingsLeaveTheLastTwoItemsEmpty) {
    make_file("a.qd2", 2 * MB, 1);
    make_file("b.qd2", 2 * MB, 2);
    window.newest[2].caption = "stale.qd2";
    use_folder(folder);
    model().Update_Recent_Files();
    EXPECT_EQ(Captions(window.newest), (std::vector<std::string>{"b.qd2", "a.qd2", "", ""}));
}

TEST_F(RecentFilesTest, OtherFilesAndSmallRecordingsGiveNoFiles) {
    // Each file fails on one point: the extension, the size, and the extension's upper case.
    make_file("notes.txt", 2 * MB, 1);
    make_file("short.qd2", MB, 2);
    make_file("upper.QD2", 2 * MB, 3);
    use_folder(folder);
    model().Update_Recent_Files();
    EXPECT_EQ(Captions(window.newest), (std::vector<std::string>{"[no files]", "", "", ""}));
}

TEST_F(RecentFilesTest, AFolderThatIsGoneGivesNoFiles) {
    use_folder(temp_path("root/gone"));
    model().Update_Recent_Files();
    EXPECT_EQ(window.newest[0].caption, "[no files]");
}

TEST_F(RecentFilesTest, AnItemOpensItsFileInTheFolderAndAnEmptyOneDoesNothing) {
    make_file("final A.qd2", 2 * MB, 1);
    use_folder(folder);
    model().Update_Recent_Files();
    // With one recording, item 1 has an empty caption. Clicking it first also proves that filling
    // the list logs no window call.
    model().item_Open_Newest_Click(1);
    EXPECT_TRUE(window.calls.empty());
    model().item_Open_Newest_Click(0);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Open_Recording(" + folder + "/final A.qd2)"}));
}

TEST_F(RecentFilesTest, TheNoFilesItemIsAnOrdinaryItem) {
    use_folder(folder);
    model().Update_Recent_Files();
    // Only an empty caption is ignored on a click; the placeholder is joined to the folder like
    // any file name.
    model().item_Open_Newest_Click(0);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Open_Recording(" + folder + "/[no files])"}));
}

}  // namespace
}  // namespace kv::test
