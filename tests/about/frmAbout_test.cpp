// The about box: the facts it shows, showing it twice, the data folder link, the company
// picture's switch for the Specials menu, "Ok" and its printout.
#include "about/frmAbout.h"

#include "about/About_Box_Main_Window.h"
#include "finish_window/Frm_kanot_2.h"
#include "platform/picture_ops.h"
#include "recording/cls_AVI_handler.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "support/Form_LCS_preview.h"
#include "support/globals.h"
#include "support/system_queries.h"
#include "support/text_helpers.h"
#include "support/window_helpers.h"

#include "kv_test.h"
#include "mouse_clicks.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <filesystem>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The main window as a count of the times its Specials menu was shown.
class Counting_Main_Window final : public About_Box_Main_Window {
public:
    // Counts rather than flags, so a test can tell one showing from two.
    int specials_shown = 0;
    void Show_Specials_Menu() override { ++specials_shown; }
};

// Gives each test an initialised program and an about box that is wired up but not yet shown. The
// box works with print and main_window, so both are declared ahead of it and TearDown drops the
// box before them.
class FrmAboutTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        Reset_Print_Pages();
        // The print pages are state outside the fixture, so they are reset here and again in
        // TearDown; otherwise pages printed by one test could reach the next.
        initialise_with_settings_file();
        // Set before the first showing, because the load copies this name into the fourcc line.
        DV_Codec_Name = "CDVC";
        about.emplace(print);
        about->Connect(main_window);
    }
    void TearDown() override {
        // The box goes while the base fixture's fakes are still in their seams; KvTest::TearDown
        // takes those out.
        about.reset();
        Reset_Print_Pages();
        KvTest::TearDown();
    }
    // Looks the label up by its Qt object name. findChild gives null for an unknown name and the
    // result is used at once, so the name must belong to an existing label.
    std::string label(const char* name) const { return about->findChild<QLabel*>(name)->text().toStdString(); }
    // A left click on a control, as the operator gives it.
    static void click(QWidget* control) { Click_Control(control); }

    Print_State print;
    Counting_Main_Window main_window;
    std::optional<frmAbout> about;
};

TEST_F(FrmAboutTest, ShowsTheProgramsFacts) {
    about->Show_About_Box();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "About Kelvaron");
    EXPECT_EQ(label("Lbldescription"), "Kelvaron");
    // The version is asked from the program again, so this line follows a new version by itself,
    // while the compile date is fixed text.
    EXPECT_EQ(label("Lblversion"), "Version " + Program_Version() + ", Compile date: 2010-04-18 11:11");
    EXPECT_EQ(label("Lbl_filedate"), ".exe Filedate = " + Exe_File_Date());
    EXPECT_EQ(label("Lbl_fourcc"), "DV fourcc: CDVC");
    EXPECT_EQ(label("Lbl_vorncap"), "");
    EXPECT_EQ(label("Label_phidget_version"), "");
    // All 64 characters of the picture routines' version text, blanks included.
    EXPECT_EQ(label("Lbl_VOrnGraphics"), "VornGraphics: " + std::string(platform::BlendVersion()));
    // The prefix has 14 characters, so the whole line must have 78. The comparison above would
    // still hold if the version text itself became shorter; this one would not.
    EXPECT_EQ(label("Lbl_VOrnGraphics").size(), std::string("VornGraphics: ").size() + 64);
    EXPECT_EQ(label("Lbl_IP"), "Local IP address = " + Get_IP_Address());
    EXPECT_EQ(label("Label_userapp"), "User appdata at: " + data_home());
    EXPECT_EQ(label("Lbldisclaimer"), About_Notice_Text);
    EXPECT_EQ(about->Model().Description(), "Kelvaron");
    EXPECT_EQ(about->Label_userapp->toolTip(), "Click to open this folder!");
    EXPECT_EQ(about->menu_form->title(), "Form");
    EXPECT_EQ(about->item_print->text(), "Print");
    EXPECT_EQ(about->Command_OK->text(), "Ok");
}

TEST_F(FrmAboutTest, TheProductLogoIsCentredAboveAndTheCompanyPictureIsThere) {
    about->Show_About_Box();
    ASSERT_FALSE(about->Picture_product->pixmap().isNull());
    const int centre = about->Picture_product->x() + about->Picture_product->width() / 2;
    // Both halvings drop a remainder, so a centred picture can be one pixel off.
    EXPECT_NEAR(centre, about->centralWidget()->width() / 2, 1);
    EXPECT_FALSE(about->Picture_company->pixmap().isNull());
    // QRect's right() is the last column inside the rectangle, so "less than" means that the two
    // pictures share no column.
    EXPECT_LT(about->Picture_company->geometry().right(), about->Picture_product->x());
}

TEST_F(FrmAboutTest, WithoutADvDecoderNameTheFourccLineStaysEmpty) {
    // Undoes the name given in SetUp, before the showing that would read it.
    DV_Codec_Name.clear();
    about->Show_About_Box();
    EXPECT_EQ(label("Lbl_fourcc"), "");
}

TEST_F(FrmAboutTest, ASecondShowingRefreshesWhatItSetsAndKeepsTheRest) {
    about->Show_About_Box();
    // "Ok" only hides the box and leaves it loaded, so the next showing skips the load.
    about->Command_OK->click();
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(about->Model().Loaded());
    // Both values change between the showings, but only the folder line is written at each
    // showing. The fourcc line belongs to the load and still says CDVC, not dvsd.
    DV_Codec_Name = "dvsd";
    AppUserData_Folder = temp_path("root/other data");
    about->Show_About_Box();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(label("Label_userapp"), "User appdata at: " + temp_path("root/other data"));
    // The load ran once: its lines keep the first showing's text.
    EXPECT_EQ(label("Lbl_fourcc"), "DV fourcc: CDVC");
}

TEST_F(FrmAboutTest, TheDataFolderLinkOpensTheFolderThroughTheDesktop) {
    // The blank and the "#" are there on purpose: in a URL put together as plain text, "#1" would
    // become a fragment and the path would end before it. Reading the path back with toLocalFile
    // shows that it stayed whole.
    AppUserData_Folder = temp_path("root/timing data #1");
    about->Show_About_Box();
    click(about->Label_userapp);
    ASSERT_EQ(urls.opened().size(), 1u);
    EXPECT_EQ(urls.opened()[0], QUrl::fromLocalFile(QString::fromStdString(temp_path("root/timing data #1"))));
    EXPECT_TRUE(urls.opened()[0].isLocalFile());
    EXPECT_EQ(urls.opened()[0].toLocalFile().toStdString(), temp_path("root/timing data #1"));
}

TEST_F(FrmAboutTest, TheCompanyPictureShowsTheSpecialsMenuOnlyWithCtrlHeld) {
    about->Show_About_Box();
    // The plain click comes first, so the count of 1 at the end can only come from the click with
    // Ctrl.
    click(about->Picture_company);
    EXPECT_EQ(main_window.specials_shown, 0);
    // Ctrl is held in the fake key state. The mouse events themselves carry no modifier, so the
    // box has to ask the key state for it.
    keys.press(platform::VK_CONTROL);
    click(about->Picture_company);
    keys.release(platform::VK_CONTROL);
    EXPECT_EQ(main_window.specials_shown, 1);
}

TEST_F(FrmAboutTest, PrintPutsAPictureOfTheWindowOnThePrintTarget) {
    print.Get_Printer_Page_Size();
    print.Set_Print_Margins();
    about->Show_About_Box();
    about->item_print->trigger();
    ASSERT_TRUE(print.Print_Preview_Window().isVisible());
    const QImage shown = print.Print_Preview_Window().Drawn_Image();
    // The window's picture, grey and coloured, near the page's top left corner; white below it.
    bool ink = false;
    // Searches the left half of the top quarter and stops at the first pixel that is not white; in
    // an image 1000 pixels high that is rows 0 to 249.
    for (int y = 0; y < shown.height() / 4 && !ink; ++y)
        for (int x = 0; x < shown.width() / 2 && !ink; ++x) ink = shown.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(ink);
    // One probe at half the width and three quarters of the height, for example (400, 750) in an
    // image of 800 by 1000. It would catch a picture stretched over the whole page.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() * 3 / 4), QColor(Qt::white));
}

TEST_F(FrmAboutTest, PrintWithoutAPrinterSaysSo) {
    about->Show_About_Box();
    print.Opt_printer_Click(1);  // the printer, with none installed
    // The answer is queued before the trigger, because the message comes up during it. If the
    // message never came, TearDown would fail the test for the unanswered line.
    dialogs.answer_message("No printer availible", platform::vbOK);
    about->item_print->trigger();
    EXPECT_TRUE(about->isVisible());
}

TEST_F(FrmAboutTest, ActivationGivesOkTheFocus) {
    about->Show_About_Box();
    // Called directly, so the test does not wait for the desktop to activate the window.
    // focusWidget() names the child that has the focus within this window, whether or not the
    // window is active.
    about->Model().Form_Activate();
    EXPECT_EQ(about->focusWidget(), about->Command_OK);
}

TEST_F(FrmAboutTest, TheCompanyPictureLoadsByItsResourceName) {
    // The box is not shown in this test: the picture is already there after SetUp and serves as
    // the expected image.
    const QImage design = about->Picture_company->pixmap().toImage();
    // Without this the old picture would stay in the label and a load that did nothing would pass.
    about->Picture_company->clear();
    about->Model().Load_Company_Picture(Company_Picture_Resource);
    const QImage loaded = about->Picture_company->pixmap().toImage();
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(72, 72));
    EXPECT_EQ(loaded, design);
}

TEST_F(FrmAboutTest, AProductPictureThatIsNotThereIsError326) {
    // Error_Number_Of gives 0 when nothing is thrown, so a missing picture that went unnoticed
    // would fail here too.
    EXPECT_EQ(Error_Number_Of([&] { about->Model().Load_Product_Picture("NO_SUCH_PICTURE"); }), 326);
}

TEST_F(FrmAboutTest, UnloadedTheNextShowingLoadsItAgain) {
    about->Show_About_Box();
    EXPECT_TRUE(IsLoaded("frmAbout"));
    // Unlike "Ok", Unload also ends the loaded state and takes the box off the Loaded_Forms list
    // that IsLoaded searches. The next showing therefore loads again and picks up the new decoder
    // name.
    about->Model().Unload();
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(about->Model().Loaded());
    EXPECT_FALSE(IsLoaded("frmAbout"));
    DV_Codec_Name = "dvsd";
    about->Show_About_Box();
    EXPECT_EQ(label("Lbl_fourcc"), "DV fourcc: dvsd");
}

// The about box connected to the real photo-finish window, as the program connects them.
TEST_F(FrmAboutTest, InTheProgramACtrlClickOnTheCompanyPictureShowsTheSpecialsMenuAtOnce) {
    cls_AVI_handler recording;
    // Declared before the box that is connected to it, so the window is destroyed after the box.
    Frm_kanot_2 finish_window(recording, print);
    frmAbout connected(print);
    connected.Connect(finish_window);
    // Hidden first, so that only the click can have made it visible.
    finish_window.menu_specials->menuAction()->setVisible(false);
    connected.Show_About_Box();
    keys.press(platform::VK_CONTROL);
    click(connected.Picture_company);
    keys.release(platform::VK_CONTROL);
    EXPECT_TRUE(finish_window.menu_specials->menuAction()->isVisible());
}

// ---- The system information program and the registry reader ----

constexpr int32_t HKLM = platform::HKEY_LOCAL_MACHINE;
// The two places where the program is looked for. The PATH value under the first key names the
// program file itself; the MSINFO value under the second names a folder that holds MSINFO32.EXE.
const std::string Sysinfo_Key = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string Location_Key = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Every key's values of the registry store, to see that a read changed nothing.
std::vector<std::string> Registry_Contents(const platform::MemoryRegistry& store) {
    // Each value becomes one line of key path, name, type and bytes, so a value added, removed,
    // retyped or rewritten makes two listings differ. A key without values adds no line.
    std::vector<std::string> contents;
    for (const auto& [folded, key] : store.keys())
        for (const auto& [name, value] : key.values)
            contents.push_back(key.path + "|" + value.first + "|" + std::to_string(value.second.type) + "|" +
                               value.second.bytes);
    return contents;
}

TEST_F(FrmAboutTest, GetKeyValueReadsTextAndNumbersAndNothingElse) {
    // The two escaped bytes are one UTF-8 letter, so the case also shows that text beyond ASCII
    // comes back unchanged.
    registry.put_string(HKLM, Sysinfo_Key, "PATH", "C:\\Programme\\M\xC3\xA4nniska.exe");
    registry.set_value(HKLM, Sysinfo_Key, "Count", platform::Registry_Number(4096));
    // The length 3 is given because a string made from the bare literal would end before its NUL
    // byte. Data that is neither text nor a number still counts as read, but gives empty text.
    registry.set_value(HKLM, Sysinfo_Key, "Raw", {platform::REG_BINARY, std::string("\x01\x02\x00", 3)});
    // These two values stand on both sides of the limit: 1025 bytes are refused, while 1023
    // characters and a closing NUL, 1024 bytes together, are read.
    registry.set_value(HKLM, Sysinfo_Key, "Long", {platform::REG_SZ, std::string(1025, 'x')});
    registry.set_value(HKLM, Sysinfo_Key, "Full", {platform::REG_SZ, std::string(1023, 'y') + '\0'});
    const std::vector<std::string> before = Registry_Contents(registry);
    struct Case {
        int32_t root;
        std::string key, name;
        bool read;
        std::string text;
    };
    // The last two cases ask for an existing value name under a missing key and under the wrong
    // root, so neither part of the address may be ignored.
    const std::vector<Case> cases = {
        {HKLM, Sysinfo_Key, "PATH", true, "C:\\Programme\\M\xC3\xA4nniska.exe"},  // closing NUL dropped
        {HKLM, Sysinfo_Key, "Count", true, "4096"},
        {HKLM, Sysinfo_Key, "Raw", true, ""},
        {HKLM, Sysinfo_Key, "Full", true, std::string(1023, 'y')},  // just fits the reader's buffer
        {HKLM, Sysinfo_Key, "Long", false, ""},
        {HKLM, Sysinfo_Key, "Missing", false, ""},
        {HKLM, "SOFTWARE\\No such key", "PATH", false, ""},
        {platform::HKEY_CURRENT_USER, Sysinfo_Key, "PATH", false, ""},
    };
    for (const Case& c : cases) {
        // Starts with text in it, to show that a failed read empties the caller's string instead
        // of leaving it alone.
        std::string text = "left over";
        EXPECT_EQ(about->Model().GetKeyValue(c.root, c.key, c.name, text), c.read) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    EXPECT_EQ(Registry_Contents(registry), before);
}

TEST_F(FrmAboutTest, GetKeyValueOnAKeyThatCannotBeOpenedGivesFalseAndNoText) {
    // The value is stored before access is refused, so the refusal is the reason for the failure
    // and not a missing value.
    registry.put_string(HKLM, Sysinfo_Key, "PATH", "/opt/sysinfo");
    registry.refuse_access(platform::ERROR_ACCESS_DENIED);
    std::string text = "left over";
    EXPECT_FALSE(about->Model().GetKeyValue(HKLM, Sysinfo_Key, "PATH", text));
    EXPECT_EQ(text, "");
}

class FrmAboutSysInfoTest : public FrmAboutTest {
protected:
    // A file in the test's folder, runnable or not.
    std::string make_file(const std::string& name, bool runnable) {
        // The parent folders are made as well, because writing a file creates none;
        // "tools/sysinfo" needs "tools" first.
        const std::string path = temp_path("root/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        Write_File_Bytes(path, "#!/bin/sh\n");
        // Replaces the whole set of permissions, so the owner's execute bit is there exactly when
        // runnable is true.
        std::filesystem::permissions(path,
                                     runnable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read |
                                                                                        std::filesystem::perms::owner_write);
        return path;
    }
    // Expects one message and no start. The list of started programs must still be empty, so this
    // serves only before a test's first start; it may be called repeatedly, since each call queues
    // its own answer.
    void expect_unavailable() {
        dialogs.answer_message("System Information Is Unavailable At This Time", platform::vbOK);
        about->Model().StartSysInfo();
        EXPECT_THAT(programs.started(), IsEmpty());
    }
};

TEST_F(FrmAboutSysInfoTest, StartsTheProgramThatThePathValueNames) {
    // A shell would split this name at its blanks and take the part after the semicolon as a
    // second command. The single entry expected below shows that it was passed on whole. The
    // launcher is a recording fake.
    const std::string program = make_file("tools/sys info; rm -rf ~", true);
    registry.put_string(HKLM, Sysinfo_Key, "PATH", program);
    about->Model().cmdSysInfo_Click();
    // The file itself, its name taken as a name, never as a command line.
    EXPECT_THAT(programs.started(), ElementsAre(program));
}

TEST_F(FrmAboutSysInfoTest, WithoutThePathValueStartsMsinfo32InTheLocationFolder) {
    // Upper case matters on a file system that tells letter case apart: the file must have the
    // very name that is added to the folder.
    const std::string program = make_file("Shared Tools/MSINFO32.EXE", true);
    registry.put_string(HKLM, Location_Key, "MSINFO", temp_path("root/Shared Tools"));
    about->Model().StartSysInfo();
    EXPECT_THAT(programs.started(), ElementsAre(program));
}

TEST_F(FrmAboutSysInfoTest, APathThatNamesNoRunnableFileIsUnavailable) {
    // The location value is not tried once the path value is there.
    make_file("Shared Tools/MSINFO32.EXE", true);
    // A location that would work is laid out on purpose: falling back to it would start a program
    // and fail the check for no starts.
    registry.put_string(HKLM, Location_Key, "MSINFO", temp_path("root/Shared Tools"));
    make_file("sysinfo", true);
    // This path does lead to a runnable file from the current folder, so being relative is the
    // only thing that rules it out.
    const std::string relative = std::filesystem::relative(temp_path("root/sysinfo")).string();
    // The list is evaluated in order, so make_file has created the folder "tools" by the time it
    // is used as a path itself. A folder normally carries execute bits, so the permission alone
    // cannot decide what is runnable.
    for (const std::string& path : {make_file("tools/readme.txt", false), temp_path("root/tools/missing"),
                                    temp_path("root/tools"), std::string(), relative}) {
        registry.put_string(HKLM, Sysinfo_Key, "PATH", path);
        expect_unavailable();
    }
}

TEST_F(FrmAboutSysInfoTest, ALocationFolderWithoutARunnableMsinfo32IsUnavailable) {
    // No PATH value is stored, so the location decides. At first even the folder is missing;
    // afterwards the file is there but lacks the execute bit.
    registry.put_string(HKLM, Location_Key, "MSINFO", temp_path("root/Shared Tools"));
    expect_unavailable();
    make_file("Shared Tools/MSINFO32.EXE", false);
    expect_unavailable();
}

TEST_F(FrmAboutSysInfoTest, WithNeitherValueOrAFailedStartItIsUnavailable) {
    expect_unavailable();
    const std::string program = make_file("tools/sysinfo", true);
    registry.put_string(HKLM, Sysinfo_Key, "PATH", program);
    // The fake still records a start that it refuses, so the list is not empty here. That is why
    // the message is queued by hand instead of through expect_unavailable.
    programs.refuse(true);
    dialogs.answer_message("System Information Is Unavailable At This Time", platform::vbOK);
    about->Model().StartSysInfo();
    EXPECT_THAT(programs.started(), ElementsAre(program));
}

// Calls the model's procedures directly, without a click. The picture procedure follows the same
// Ctrl rule as a click on the picture, whereas cmdOK_Click unloads the box, which the Command_OK
// button does not.
TEST_F(FrmAboutTest, TheProceduresWithoutAControlUnloadAndShowTheSpecialsMenu) {
    about->Show_About_Box();
    about->Model().Image_company_Click();
    EXPECT_EQ(main_window.specials_shown, 0);
    keys.press(platform::VK_CONTROL);
    about->Model().Image_company_Click();
    keys.release(platform::VK_CONTROL);
    EXPECT_EQ(main_window.specials_shown, 1);
    about->Model().cmdOK_Click();
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(about->Model().Loaded());
}

}  // namespace
}  // namespace kv::test
