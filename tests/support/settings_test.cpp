/*
 * Checks the settings layer above the INI file: defaults for single values, messages on failed
 * writes, and stored window positions. The tests share the file at Ini_file_path, which the
 * fixture sets up before each one. Positions are written as comma-separated numbers in the
 * windowpos section and are checked both when stored and when read back.
 */
#include "support/settings.h"

#include "support/globals.h"
#include "support/twips_canvas.h"

#include "kv_test.h"

namespace kv::test {
namespace {

class SettingsTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        initialise_with_settings_file();
    }
};

TEST_F(SettingsTest, AbsentOrEmptyValuesReadAsTheDefaultOrNA) {
    Write_File_Bytes(Ini_file_path, "[Canoe]\r\nexport_folder=\r\nexpformat=2\r\nlong=" + std::string(300, 'v') + "\r\n");
    // A key without a value is treated like an absent one, so the default applies; with an empty
    // default the answer is "N/A".
    EXPECT_EQ(Read_Ini("Canoe", "export_folder", Ini_file_path, "/exports"), "/exports");
    EXPECT_EQ(Read_Ini("Canoe", "last_dir", Ini_file_path, ""), "N/A");
    EXPECT_EQ(Read_Ini("Canoe", "expformat", Ini_file_path, "1"), "2");
    // Values are cut to 254 characters, here from 300.
    EXPECT_EQ(Read_Ini("Canoe", "long", Ini_file_path, ""), std::string(254, 'v'));
}

TEST_F(SettingsTest, WriteToAMissingFolderShowsTheFailure) {
    const std::string bad = temp_path("root/nowhere/Kelvaron.ini");
    dialogs.answer_message("Writing to INI file failed! Path = " + bad + "\r\n Error = 3 ", platform::vbOK);
    // The result is 0 for failure and 1 for success; the error number appears only in the message.
    EXPECT_EQ(Write_Ini("Canoe", "x", "y", bad), 0);
    EXPECT_EQ(dialogs.log().back().title, " QDX Error");
    EXPECT_EQ(dialogs.log().back().style, platform::vbCritical);
    EXPECT_EQ(Write_Ini("Canoe", "x", "y", Ini_file_path), 1);
}

TEST_F(SettingsTest, FormPositionsRoundTrip) {
    Store_Form_Pos("Frm_results", 1200, 0, 0, 0);
    EXPECT_EQ(Read_Ini("windowpos", "Frm_results", Ini_file_path, ""), "1200,0,0,0");
    Store_Form_Pos("Frm_results", -200, 5, 0, 0);  // off-screen positions are not kept
    EXPECT_EQ(Read_Ini("windowpos", "Frm_results", Ini_file_path, ""), "1200,0,0,0");
    Store_Form_Pos("Frm_results", -150, 30, 0, 0);
    EXPECT_EQ(Read_Ini("windowpos", "Frm_results", Ini_file_path, ""), "-150,30,0,0");
}

TEST_F(SettingsTest, StoredPositionsAreCheckedAgainstTheScreen) {
    // Taken from the running screen, so the cases on either side of the right edge hold for
    // different screen widths.
    const int32_t width = Screen_Width_Twips();
    const struct {
        std::string stored;
        int32_t left, top, third, fourth;
    } cases[] = {
        {"-151,20", 0, 20, 7, 7},
        {"-150,-150,1,2", -150, -150, 1, 2},
        {std::to_string(width) + ",0", width, 0, 7, 7},
        {std::to_string(width + 1) + ",0", 0, 0, 7, 7},
        {"99999,5,0,0", 0, 5, 0, 0},  // wider than the screen, no longer an overflow
        {"70000,1", 0, 1, 7, 7},
    };
    for (const auto& c : cases) {
        Write_Ini("windowpos", "Form_Kelvaron_marathon", c.stored, Ini_file_path);
        // The sevens show what was left untouched: with only two stored numbers, third and fourth
        // keep them. Left and top are judged apart, so "-151,20" gives 0 and 20.
        int32_t left = 7, top = 7, third = 7, fourth = 7;
        Get_Form_Pos("Form_Kelvaron_marathon", left, top, third, fourth);
        EXPECT_EQ(left, c.left) << c.stored;
        EXPECT_EQ(top, c.top) << c.stored;
        EXPECT_EQ(third, c.third) << c.stored;
        EXPECT_EQ(fourth, c.fourth) << c.stored;
    }
}

TEST_F(SettingsTest, AbsentPositionIsTheTopLeftCorner) {
    int32_t left = 9, top = 9, third = 9, fourth = 9;
    Get_Form_Pos("Frm_Kelvaron_Marathon_settime", left, top, third, fourth);
    // Without a stored position, left and top are set to 0 while the other two keep the caller's
    // values.
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(third, 9);
    EXPECT_EQ(fourth, 9);
}

TEST_F(SettingsTest, APositionThatIsNotANumberShowsTheBox) {
    Write_Ini("windowpos", "Frm_results", "left,top", Ini_file_path);
    dialogs.answer_message("Get_Form_Pos error *", platform::vbOK);
    int32_t left = 9, top = 9, third = 9, fourth = 9;
    Get_Form_Pos("Frm_results", left, top, third, fourth);
    // The text "left" cannot be converted, so the caller's value stays as it was.
    EXPECT_EQ(left, 9);
}

}  // namespace
}  // namespace kv::test
