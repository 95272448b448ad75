// The heat table's front-office folder: its drive, and the copy of the heat file from there.
#include "marathon/Marathon_Heat_Document.h"
#include "support/settings.h"

#include "marathon_test_fixture.h"

#include <gmock/gmock.h>
#include <filesystem>

namespace kv::test {
namespace {

using ::testing::HasSubstr;

// Runs the front-office commands of the heat table model against heat files on disk, with the
// dialog answers queued beforehand, and compares the view's texts, the ini entry and the bytes of
// this PC's heat file. SetUp leaves a loaded table showing "Local heat" and an empty front-office
// folder that has not been picked yet. A test then puts a source file there if it needs one, picks
// the folder and starts the copy. "Local heat" in row 0 is the sign that a refused copy changed
// nothing.
class FrontOfficeTest : public HeatTableFixture {
protected:
    void SetUp() override {
        HeatTableFixture::SetUp();
        // This PC's heat file, with one heat entered.
        std::filesystem::create_directories(data_folder());
        // Create comes first because Set_Heat_Text fills elements that exist already and raises
        // error 91 for one that is missing.
        Marathon_Heat_Document local;
        local.Create("yesterday");
        local.Set_Heat_Text(1, "heat_name", "Local heat");
        local.Save(heat_file());
        // The load has to follow the save, or the table would find no heat file.
        model->Form_Load();
        std::filesystem::create_directories(front_office());
    }
    // The front office's heat file, with heat 1 named as given.
    void write_front_office_file(const std::string& heat_name) {
        Marathon_Heat_Document document;
        document.Create("today");
        document.Set_Event_Name("Lake Marathon");
        document.Set_Heat_Text(1, "heat_name", heat_name);
        document.Save(front_office() + "/marathon.xml");
    }
    // The operator picks the front-office folder, as the picker gives it: without a separator.
    void pick_front_office() {
        // The answer is queued before the click, because the picker asks for it while
        // Label_fodf_Click runs.
        dialogs.answer_folder(front_office());
        model->Label_fodf_Click();
    }
};

TEST_F(FrontOfficeTest, RightAfterTheLoadTheCopyIsRefusedUntilTheFolderIsLookedAt) {
    write_front_office_file("Front office heat");
    // No folder has been picked here, so the file just written plays no part: the copy stops at
    // the folder's state, before any search for a file.
    dialogs.answer_message("Folder not ready", platform::vbOK);
    model->item_copy_xml_Click();
    EXPECT_EQ(view.rows[0].name, "Local heat");

    model->Label_fodf_status_Click();
    // The interim text is repainted before the drive is looked at, and by the time the click
    // returns the result has replaced it in the label.
    EXPECT_EQ(view.repainted.back(), "Label_fodf_status: Looking for folder....");
    EXPECT_EQ(view.Text("Label_fodf_status"), "Local");
}

TEST_F(FrontOfficeTest, AFolderFromThePickerIsStoredAndItsHeatFileCopiedIn) {
    write_front_office_file("Front office heat");
    pick_front_office();
    // The default is empty, so a path that was never stored could not pass for the picked one.
    EXPECT_EQ(Read_Ini("Canoe", "fo_data_folder", Ini_file_path, ""), front_office());
    EXPECT_EQ(view.Text("Label_fodf"), front_office());
    EXPECT_EQ(view.Text("Label_fodf tip"), front_office());
    EXPECT_EQ(view.Text("Label_fodf_status"), "Local");

    dialogs.answer_message("Marathon.xml copied into this PC!", platform::vbOK);
    model->item_copy_xml_Click();
    // The bytes are the same on both sides, so the copy takes the file over as it is and does not
    // write it anew from the document.
    EXPECT_EQ(Read_File_Bytes(heat_file()), Read_File_Bytes(front_office() + "/marathon.xml"));
    EXPECT_EQ(view.rows[0].name, "Front office heat");
    EXPECT_EQ(view.Text("Text_racename"), "Lake Marathon");
    EXPECT_FALSE(view.Text("Label_lastmodified").empty());
}

// Only a copy that loads as a heat file, and could be saved again as it is, takes the place of
// this PC's heat file; for any other the operator is told why, and nothing changes.
TEST_F(FrontOfficeTest, ACopyThatIsNoHeatFileLeavesThisPCsFileAsItWas) {
    pick_front_office();
    // Taken before the first attempt and compared after each one, so a change made by an earlier
    // refusal would still show in a later round.
    const std::string local = Read_File_Bytes(heat_file());
    const std::string source = front_office() + "/marathon.xml";
    const std::string not_valid =
        "The file is not a valid marathon file and was not copied; the marathon file of this PC stays as it was: ";
    const std::string stays = "\r\nThe marathon file of this PC stays as it was.";
    // The first two copies share one message: one breaks off inside a heat, the other is
    // well-formed XML under a different root. The last two are refused for their encoding, each
    // with its own reason.
    const struct {
        std::string copy;
        std::string message;
    } copies[] = {
        {"<Kelvaron_marathon_file><heat id=\"1\">", not_valid + source},
        {"<?xml version=\"1.0\"?><race><heats/></race>", not_valid + source},
        {Heat_File_Not_Written_Back(),
         "The marathon file could not be saved again as it is (its encoding, or a name in it, cannot be written) and "
         "was not loaded: " +
             source + stays},
        {Heat_File_Declaring("EBCDIC-CP-US"),
         "The marathon file declares an encoding that is not supported (UTF-8, ISO-8859-1, windows-1252 and US-ASCII "
         "are) and was not loaded: " +
             source + stays},
    };
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.message);
        Write_File_Bytes(source, copy.copy);
        dialogs.answer_message(copy.message, platform::vbOK);
        model->item_copy_xml_Click();
        EXPECT_EQ(Read_File_Bytes(heat_file()), local);
        EXPECT_EQ(view.rows[0].name, "Local heat");
    }
}

TEST_F(FrontOfficeTest, AMissingHeatFileIsNamedWithTheFoldersStatus) {
    pick_front_office();
    // "Local" is the text of the status label, not a path: the folder itself is ready and only
    // lacks the file.
    dialogs.answer_message("Marathon.xml not found in folder: Local", platform::vbOK);
    model->item_copy_xml_Click();
    EXPECT_EQ(view.rows[0].name, "Local heat");
}

TEST_F(FrontOfficeTest, TheStatusNamesTheDriveKindOrShareOrThatItIsNotReady) {
    struct Case {
        platform::Drive_Type type;
        std::string share;
        bool ready;
        std::string status;
    };
    // A ready network drive shows its share in place of its kind, and a drive that is not ready
    // shows neither. That case has to stay last, because the refused copy after the loop relies on
    // the state it leaves.
    const Case cases[] = {
        {platform::Drive_Type::Removable, "", true, "Removable"},
        {platform::Drive_Type::Network, "//office/races", true, "//office/races"},
        {platform::Drive_Type::Network, "//office/races", false, "Not ready!"},
    };
    for (const Case& drive : cases) {
        // The drive is mounted before the pick, since picking the folder is what looks at it.
        drives.mount(front_office(), drive.type, drive.share, drive.ready);
        pick_front_office();
        EXPECT_EQ(view.Text("Label_fodf_status"), drive.status);
    }
    // A folder that is not ready is not copied from.
    dialogs.answer_message("Folder not ready", platform::vbOK);
    model->item_copy_xml_Click();
}

TEST_F(FrontOfficeTest, CancellingThePickerKeepsTheFolder) {
    // An empty answer stands for a cancelled picker.
    dialogs.answer_folder("");
    model->Label_fodf_Click();
    EXPECT_EQ(view.Text("Label_fodf"), root_folder());
    EXPECT_EQ(view.Text("Label_fodf_status"), "Local");
    // Getting the default "none" back shows that cancelling stored no folder.
    EXPECT_EQ(Read_Ini("Canoe", "fo_data_folder", Ini_file_path, "none"), "none");
}

}  // namespace
}  // namespace kv::test
