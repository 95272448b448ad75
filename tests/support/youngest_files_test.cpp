/*
 * Checks the listing of recordings in a folder and the sort for its texts. The fixture gives a
 * test its own folder, make_file puts files of a chosen size and time there, and
 * fso_Youngest_files returns one text per recording: the modification time followed directly by
 * the file name. Because the time comes first and runs from year to second, descending text order
 * is also newest first.
 */
#include "support/fso_functions.h"

#include "kv_test.h"

#include <QDateTime>
#include <QFile>
#include <filesystem>
#include <fstream>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr uintmax_t MB = 1048576;

class YoungestFilesTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        folder = temp_path("recordings");
        fs::create_directories(folder);
    }

    // A file of `size` bytes (sparse, so large sizes cost nothing) modified at `when`.
    void make_file(const std::string& name, uintmax_t size,
                   const QDateTime& when = QDateTime(QDate(2010, 4, 18), QTime(11, 11, 0))) {
        // The order matters: the file must exist before it can be resized, and the time is set
        // last because creating and resizing would change it again.
        const std::string path = folder + "/" + name;
        { std::ofstream create(path, std::ios::binary); }
        fs::resize_file(path, size);
        QFile file(QString::fromStdString(path));
        // QFile sets a file time only while the file is open. A failed ASSERT leaves this helper
        // alone, and the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }

    std::string folder;
};

// The older recording is made first, so the order of creation cannot pass for the expected order.
// c.qd2 has 512000 bytes and is too small, and notes.txt is large enough but has the wrong suffix.
TEST_F(YoungestFilesTest, ListsTheRecordingsOverOneMegabyteNewestFirst) {
    make_file("b.qd2", 3 * MB, QDateTime(QDate(2010, 4, 17), QTime(9, 0, 0)));
    make_file("a.qd2", 2 * MB, QDateTime(QDate(2010, 4, 18), QTime(11, 11, 0)));
    make_file("c.qd2", 500 * 1024);
    make_file("notes.txt", 4 * MB);
    const std::vector<std::string> expected{"2010-04-18 11:11:00a.qd2", "2010-04-17 09:00:00b.qd2"};
    EXPECT_EQ(fso_Youngest_files(folder), expected);
}

TEST_F(YoungestFilesTest, TheFileNameFollowsNineteenCharactersOfTime) {
    make_file("heat 12 final.qd2", 2 * MB, QDateTime(QDate(2009, 12, 31), QTime(23, 59, 58)));
    const std::vector<std::string> entries = fso_Youngest_files(folder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].substr(0, Youngest_File_Time_Length), "2009-12-31 23:59:58");
    EXPECT_EQ(entries[0].substr(Youngest_File_Time_Length), "heat 12 final.qd2");
}

// The limit itself is excluded: 1048576 bytes are not listed, 1048577 are.
TEST_F(YoungestFilesTest, OnlyTheExactLowerCaseSuffixAndMoreThanOneMegabyteCount) {
    const struct {
        const char* name;
        uintmax_t size;
        bool listed;
    } cases[] = {
        {"exact.qd2", MB, false},       {"above.qd2", MB + 1, true},   {"UPPER.QD2", 2 * MB, false},
        {"Mixed.Qd2", 2 * MB, false},   {"old.qd1", 2 * MB, false},    {"backup.qd2.bak", 2 * MB, false},
        {"longer.qd22", 2 * MB, false}, {"nodotqd2", 2 * MB, false},   {"two.dots.qd2", 2 * MB, true},
    };
    for (const auto& c : cases) make_file(c.name, c.size);
    // A folder with the right suffix must not be listed as a recording.
    fs::create_directories(folder + "/folder.qd2");
    std::vector<std::string> listed;
    for (const std::string& entry : fso_Youngest_files(folder)) listed.push_back(entry.substr(19));
    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (c.listed) expected.push_back(c.name);
    // The files share one modification time, so both lists are sorted and only their contents are
    // compared.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

// Goes through an empty folder name, a folder that does not exist, an empty folder, and one whose
// files fail on size or suffix.
TEST_F(YoungestFilesTest, NoRecordingGivesAnEmptyList) {
    EXPECT_TRUE(fso_Youngest_files("").empty());
    EXPECT_TRUE(fso_Youngest_files(temp_path("missing")).empty());
    EXPECT_TRUE(fso_Youngest_files(folder).empty());
    make_file("small.qd2", 1000);
    make_file("other.avi", 5 * MB);
    EXPECT_TRUE(fso_Youngest_files(folder).empty());
}

TEST_F(YoungestFilesTest, AFolderOfMoreThan32767FilesIsListed) {
    // Makes 32768 files, one more than a signed 16-bit counter can hold. Each temporary stream
    // closes at once, so the handles do not pile up.
    for (int i = 0; i < 32768; ++i) std::ofstream(folder + "/f" + std::to_string(i) + ".txt");
    make_file("big.qd2", 2 * MB);
    const std::vector<std::string> entries = fso_Youngest_files(folder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].substr(19), "big.qd2");
}

// Bytes compare as unsigned: 0xC3 (195) comes before 'c' (99), while 'B' (66) falls behind 'a'
// (97). The empty text is the smallest and ends the list.
TEST_F(YoungestFilesTest, BubbleSortOrdersTextsDescendingByCharacterCode) {
    std::vector<std::string> texts{"b", "", "a", "B", "c", "\xC3\xA9"};
    Bubble_Sort(texts);
    const std::vector<std::string> expected{"\xC3\xA9", "c", "b", "a", "B", ""};
    EXPECT_EQ(texts, expected);
    std::vector<std::string> none;
    Bubble_Sort(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace kv::test
