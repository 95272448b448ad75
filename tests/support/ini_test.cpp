/*
 * Checks the reading and writing of INI settings, first on text in memory and then on files.
 * Ini_Text finds and replaces single keys while leaving the other lines alone. Ini_Get and Ini_Set
 * do the same for a path and also deal with the file's encoding. A failed write has to come back
 * as an error number with the old file unchanged.
 */
#include "support/ini_file.h"

#include "platform/file_writes.h"
#include "platform/seam.h"

#include "kv_test.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {
namespace {

TEST(IniText, ReadsByTheProfileRules) {
    const Ini_Text ini(
        "; settings\r\n"
        "[Canoe]\r\n"
        "  Last_Dir =  /data/heats  \r\n"
        "quoted=\"  spaced  \"\r\n"
        "single='x'\r\n"
        "empty=\r\n"
        "last_dir=second is ignored\r\n"
        "[windowpos]\n"
        "Frm_results=1200,0,0,0\n"
        "[canoe]\r\n"
        "export_folder=later section of the same name is ignored\r\n");
    // Section and key names match in any case, blanks around the value are dropped, and the first
    // of two equal keys wins.
    EXPECT_EQ(ini.get("CANOE", "last_dir"), "/data/heats");
    // Quotes are removed, but the blanks inside them stay; blanks around the requested section
    // name do not matter.
    EXPECT_EQ(ini.get(" canoe ", "quoted"), "  spaced  ");
    EXPECT_EQ(ini.get("Canoe", "single"), "x");
    // A key that is present without a value gives an empty text, which callers can tell from the
    // none of a missing key.
    EXPECT_EQ(ini.get("Canoe", "empty"), "");
    EXPECT_EQ(ini.get("windowpos", "frm_results"), "1200,0,0,0");
    EXPECT_EQ(ini.get("Canoe", "export_folder"), std::nullopt);
    EXPECT_EQ(ini.get("Missing", "x"), std::nullopt);
    EXPECT_EQ(ini.get("Canoe", "missing"), std::nullopt);
}

TEST(IniText, WritingOneKeyKeepsEveryOtherLine) {
    Ini_Text ini("; comment\r\n[Canoe]\r\nlast_dir=/a\r\nLanes=1,2\r\n\r\n[Other]\r\nx=1\r\n");
    // The line keeps its place but takes the spelling of this call, LAST_DIR; the section heading
    // keeps its own.
    ini.set("canoe", "LAST_DIR", "/b");
    // A new key goes after the last filled line of its section, before the blank line that
    // separates it from the next.
    ini.set("Canoe", "export_folder", "/exports");
    // A section that does not exist yet is added at the end with its heading.
    ini.set("windowpos", "Frm_results", "1,2,0,0");
    EXPECT_EQ(ini.text(),
              "; comment\r\n[Canoe]\r\nLAST_DIR=/b\r\nLanes=1,2\r\nexport_folder=/exports\r\n\r\n[Other]\r\nx=1\r\n"
              "[windowpos]\r\nFrm_results=1,2,0,0\r\n");
}

TEST(IniText, AValueCannotAddALine) {
    Ini_Text ini;
    // Each carriage return and line feed becomes a blank, so the heading inside the value stays
    // part of the value and opens no section.
    ini.set("Canoe", "event_name", "Final\r\n[Settings]\r\ntimingcorrection=5");
    EXPECT_EQ(ini.get("Settings", "timingcorrection"), std::nullopt);
    EXPECT_EQ(ini.get("Canoe", "event_name"), "Final  [Settings]  timingcorrection=5");
}

class IniFileTest : public KvTest {};

TEST_F(IniFileTest, WritesCreateTheFileAndKeepLatin1) {
    const std::string path = temp_path("root/Kelvaron.ini");
    EXPECT_EQ(Ini_Get(path, "Canoe", "x"), std::nullopt);
    EXPECT_TRUE(Ini_Set(path, "Canoe", "event_name", "Regatta på Årsta").ok);
    // The program works with UTF-8, but text that fits Latin-1 is stored with one byte per letter:
    // å as E5, Å as C5.
    EXPECT_EQ(Read_File_Bytes(path), "[Canoe]\r\nevent_name=Regatta p\xE5 \xC5rsta\r\n");
    EXPECT_EQ(Ini_Get(path, "Canoe", "event_name"), "Regatta på Årsta");
}

// Values as the program stores them: folders and files with letters of many languages, and a
// Latin-1 text whose Latin-1 bytes happen to form UTF-8.
const std::vector<std::string> Stored_Values = {
    "C:\\",
    "/home/timing desk/Regatta på Årsta",
    "/home/jiří/Závody/ř",
    "/home/michał/Łódź/wyniki",
    "/home/пользователь/Финиш 2026",
    "/home/用户/结果/标志.png",
    "/data/🛶 heats",
    "Ã¥ and Â£",
    "tab\there and \"quotes\" inside",
};

TEST_F(IniFileTest, EveryValueReadsBackAsItWasWrittenBesideAnyOther) {
    const std::string path = temp_path("root/Kelvaron.ini");
    for (const std::string& other : Stored_Values) {
        for (const std::string& value : Stored_Values) {
            // Every pair starts without a file, so the encoding chosen for the pair before has no
            // influence. A value that fits Latin-1 may then be joined by one that does not, and
            // the second write must not spoil the first.
            std::filesystem::remove(path);
            ASSERT_TRUE(Ini_Set(path, "Canoe", "export_folder", other).ok);
            ASSERT_TRUE(Ini_Set(path, "Canoe", "last_dir", value).ok);
            EXPECT_EQ(Ini_Get(path, "Canoe", "last_dir"), value) << "beside " << other;
            EXPECT_EQ(Ini_Get(path, "Canoe", "export_folder"), other) << "beside " << value;
        }
    }
}

TEST_F(IniFileTest, AFileInUtf8OrWithAByteOrderMarkReads) {
    const std::string path = temp_path("root/Kelvaron.ini");
    Write_File_Bytes(path, "\xEF\xBB\xBF[Canoe]\r\nfo_data_folder=/home/jiří/Závody\r\n");
    // The byte order mark stands directly before the first heading and must not hide that section.
    EXPECT_EQ(Ini_Get(path, "Canoe", "fo_data_folder"), "/home/jiří/Závody");
    ASSERT_TRUE(Ini_Set(path, "Canoe", "event_logo", "/home/用户/标志.png").ok);
    // Writing drops the byte order mark and keeps the text in UTF-8.
    EXPECT_EQ(Read_File_Bytes(path), "[Canoe]\r\nfo_data_folder=/home/jiří/Závody\r\nevent_logo=/home/用户/标志.png\r\n");
}

TEST_F(IniFileTest, FailuresGiveTheSystemErrorAndLeaveTheFileAlone) {
    // The numbers are not errno values: a missing folder gives 3, a read-only file 5, and ENOSPC
    // from the disk 112.
    EXPECT_EQ(Ini_Set(temp_path("root/missing/Kelvaron.ini"), "a", "b", "c").system_error, 3);
    const std::string path = temp_path("root/readonly.ini");
    Write_File_Bytes(path, "[a]\r\nb=1\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const Ini_Write_Result result = Ini_Set(path, "a", "b", "2");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.system_error, 5);
    EXPECT_EQ(Read_File_Bytes(path), "[a]\r\nb=1\r\n");

    // On a full disk the settings stay whole, every key of them.
    const std::string settings = temp_path("root/Kelvaron.ini");
    const std::string folders = "[Canoe]\r\nlast_dir=/heats\r\nexport_folder=/results\r\nfo_data_folder=/office\r\n";
    Write_File_Bytes(settings, folders);
    platform::FailingFileWrites full_disk(1, ENOSPC, platform::FailingFileWrites::Mode::Fail, true);
    platform::ScopedSeam<platform::FileWrites> seam(&full_disk);
    EXPECT_EQ(Ini_Set(settings, "Canoe", "event_logo", std::string(5000, 'x')).system_error, 112);
    // The old text must still be there in full; emptying the file before writing the new text
    // would have lost every key.
    EXPECT_EQ(Read_File_Bytes(settings), folders);
}

}  // namespace
}  // namespace kv::test
