/*
 * Checks how the export folder and the export format pass between the settings file and the
 * program, and how the drive behind a folder is put into words. The settings tests change a key of
 * the ini file, directly or through the function under test, and then read it back from the other
 * side. The drive tests fill the fixture's table of mounts, so the expected texts do not depend on
 * the machine.
 */
#include "results/export_settings.h"

#include "results/drive_kind.h"
#include "support/paths.h"
#include "support/settings.h"

#include "export_test_fixture.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class ExportSettingsTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        initialise_with_settings_file();
    }
    std::string setting(const std::string& key) { return Read_Ini("Canoe", key, Ini_file_path, "absent"); }
};

TEST_F(ExportSettingsTest, TheExportFolderComesFromTheSettingsAndIsTraced) {
    trace.set_viewer_present(true);
    EXPECT_EQ(Load_Export_Folder_Setting(), Root_Folder());  // the stand-in for C:\ by default
    EXPECT_EQ(Export_Folder, Root_Folder());
    // Written after the first load: the second load must read the file again and carry the new
    // folder into both its return value and the global.
    Write_Ini("Canoe", "export_folder", export_folder, Ini_file_path);
    EXPECT_EQ(Load_Export_Folder_Setting(), export_folder);
    EXPECT_EQ(Export_Folder, export_folder);
    EXPECT_THAT(trace.lines(), Contains(HasSubstr("*Temp_folder = " + export_folder)));
}

TEST_F(ExportSettingsTest, TheFormatIsOneOrTwo) {
    EXPECT_EQ(Read_Export_Format_Setting(), Export_Format_CSV);
    Store_Export_Format_Setting(Export_Format_XML);
    EXPECT_EQ(setting("expformat"), "2");
    EXPECT_EQ(Read_Export_Format_Setting(), Export_Format_XML);

    // A number outside the two formats and a text that is no number fail with different errors.
    // Error_Of gives 0 when nothing is raised, so each expected number also shows that the call
    // failed.
    Write_Ini("Canoe", "expformat", "3", Ini_file_path);
    EXPECT_EQ(Error_Of([] { Read_Export_Format_Setting(); }), 340);
    Write_Ini("Canoe", "expformat", "xml", Ini_file_path);
    EXPECT_EQ(Error_Of([] { Read_Export_Format_Setting(); }), errTypeMismatch);
}

TEST_F(ExportSettingsTest, APickedFolderIsStoredAndCancelChangesNothing) {
    dialogs.answer_folder(export_folder);
    EXPECT_EQ(Pick_Export_Folder(Root_Folder()), export_folder);
    EXPECT_EQ(setting("export_folder"), export_folder);
    EXPECT_EQ(dialogs.log().back().extra, Root_Folder());  // where the picker starts

    // An empty answer is the cancelled dialog: the empty result tells the caller so, and the
    // folder stored by the first pick stays.
    dialogs.answer_folder("");
    EXPECT_EQ(Pick_Export_Folder(export_folder), "");
    EXPECT_EQ(setting("export_folder"), export_folder);
}

class DriveKindTest : public ExportTest {};

TEST_F(DriveKindTest, TheTextOfEachDriveKind) {
    // With a drive at "/", every absolute path has at least one match, and the more specific mount
    // point must win: "/media/stick/results" lies under both "/" and "/media/stick" and gives
    // "Removable".
    drives.mount("/", platform::Drive_Type::Fixed);
    drives.mount("/media/stick", platform::Drive_Type::Removable);
    drives.mount("/mnt/share", platform::Drive_Type::Network, "//server/results");
    drives.mount("/media/cdrom", platform::Drive_Type::CD_ROM);
    drives.mount("/run/ram", platform::Drive_Type::RAM_Disk);
    struct Case {
        const char* folder;
        const char* text;
    };
    // The second argument is the text already on show. CD-ROM and RAM drives hand it back
    // unchanged, a network drive gives its share name, and a path without a leading slash gives an
    // error text.
    const Case cases[] = {
        {"/home/timing/results", "Local"},
        {"/media/stick/results", "Removable"},
        {"/media/sticky", "Local"},  // another mount point's name is no prefix of a folder
        {"/mnt/share/heats", "//server/results"},
        {"/media/cdrom/x", "shown before"},
        {"/run/ram", "shown before"},
        {"results", "Invalid procedure call or argument"},  // not a path with a drive
        {"", "Invalid procedure call or argument"},
    };
    for (const Case& c : cases) EXPECT_EQ(Drive_Kind_Text(c.folder, "shown before"), c.text) << c.folder;
}

TEST_F(DriveKindTest, APathNoDriveHoldsGivesTheErrorsDescription) {
    // No drive at "/" here, so "/elsewhere" has no match at all. The error arrives as the returned
    // text, not as an exception, and replaces the "x" passed in.
    drives.mount("/media/stick", platform::Drive_Type::Removable);
    EXPECT_EQ(Drive_Kind_Text("/elsewhere", "x"), "Device unavailable");
}

}  // namespace
}  // namespace kv::test
