#pragma once
// The logic of the about box (frmAbout): the program's version and build stamp, the date of the
// program file, the DV decoder found at start-up, the version text of the picture routines, this
// computer's IPv4 address and the user data folder as a link; the company picture's hidden
// switch for the Specials menu, and a printout of the window. One for the program: loaded on
// first use, afterwards only hidden and shown again.
#include "support/loaded_forms.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kv {

class About_Box_Main_Window;
class frmAbout_Shell;
struct Print_State;

// The fixed notice of the about box.
extern const char* const About_Notice_Text;
// The bitmap resource of the company picture in the window's design.
inline constexpr const char* Company_Picture_Resource = "COMPANY";

class frmAbout_Model {
public:
    frmAbout_Model(frmAbout_Shell& window, About_Box_Main_Window& main_window, Print_State& print);

    // The Help menu's "About": the labels that change between showings refreshed, the product
    // picture loaded, the window shown modeless. The first call loads the window.
    void Show_About_Box();

    // ---- Public members of the window ----
    // Kept, never shown.
    void Description(const std::string& text);
    void Company_Logo(int16_t logo);
    void Product_Logo(int16_t logo);
    // Label_userapp: "User appdata at: " and the folder.
    void AppData(const std::string& folder);
    // Lbl_VOrnGraphics: "VornGraphics: " and all 64 characters of the picture routines' version.
    void Display_VornGraphics();
    // Nothing to show: the capture program's and the Phidgets' lines stay empty.
    void Display_VornCap() {}
    void Display_Phidgets() {}
    // Lbl_IP: "Local IP address = " and this computer's address (empty when there is none).
    void Display_Local_IP();
    // Starts the system information program that the registry names (its PATH value under
    // Shared Tools\MSINFO, else MSINFO32.EXE in the folder under Shared Tools Location), when that
    // file exists and may be run; otherwise, and when it fails to start, the message "System
    // Information Is Unavailable At This Time". The program starts directly, never through a
    // shell. Nothing in the workstation calls it.
    void StartSysInfo();
    // Reads the value `SubKeyRef` of the key `KeyName` under the root `KeyRoot` (read access
    // only). True when the value was read: a text value comes back as its text (without its
    // closing NUL), a number in decimal, any other kind as an empty text. A key or value that
    // cannot be read, or one longer than 1024 bytes, gives false and an empty text.
    bool GetKeyValue(int32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef, std::string& KeyVal);
    // The bitmap resource of that name in the picture box; error 326 when there is none.
    void Load_Product_Picture(const std::string& resource);
    void Load_Company_Picture(const std::string& resource);

    // ---- Events ----
    void Form_Load();
    void Form_Activate();
    // "Ok": hidden; it stays loaded.
    void Command_OK_Click();
    // Form > "Print": a picture of the window on the print target.
    void item_print_Click();
    // The folder of Label_userapp's caption opened by the desktop.
    void Label_userapp_Click();
    // With Ctrl held: the main window's Specials menu shows.
    void Picture_company_Click();

    // ---- Procedures that no control of the window raises ----
    // The system information program (StartSysInfo).
    void cmdSysInfo_Click();
    // The window unloads.
    void cmdOK_Click();
    // The company picture's switch once more: with Ctrl held the Specials menu shows.
    void Image_company_Click();

    bool Loaded() const { return registration_ != nullptr; }
    // The window goes away and leaves the list of loaded windows; the next showing loads it again.
    void Unload();
    const std::string& Description() const { return description_; }

private:
    void Load_If_Needed();

    frmAbout_Shell& window_;
    About_Box_Main_Window& main_window_;
    Print_State& print_;
    // In the list of loaded windows while loaded.
    std::unique_ptr<Loaded_Form_Registration> registration_;
    std::string description_;
    int16_t company_logo_ = 0;
    int16_t product_logo_ = 0;
};

}  // namespace kv
