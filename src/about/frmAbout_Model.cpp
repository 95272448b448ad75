/*
 * Decides what the about box says and does, while the window behind frmAbout_Shell only displays
 * it. Each setter first makes sure the form is loaded, because loading blanks or fills the labels
 * and would otherwise wipe a value set earlier. Show_About_Box fills everything and shows the
 * window last. Hiding with OK leaves the form loaded; Unload also drops its registration.
 */
#include "about/frmAbout_Model.h"

#include "about/About_Box_Main_Window.h"
#include "about/frmAbout_Shell.h"
#include "platform/picture_ops.h"
#include "platform/resources.h"
#include "platform/url_opener.h"
#include "results/page_frame.h"
#include "results/print_on_target.h"
#include "results/print_state.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/system_queries.h"
#include "support/twips_canvas.h"

#include <QUrl>

namespace kv {

const char* const About_Notice_Text =
    "This program is provided as it is, without warranty of any kind. Check every result against the "
    "finish pictures before it is published.";

namespace {
constexpr int32_t errResourceNotFound = 326;

// A null image becomes an error here, so the window's picture setters are never called with an
// empty picture from a resource.
QImage Bitmap_Resource(const std::string& name) {
    QImage picture = platform::Load_Bitmap_Resource(name);
    if (picture.isNull()) Raise(errResourceNotFound, "Resource with identifier '" + name + "' not found");
    return picture;
}
}  // namespace

frmAbout_Model::frmAbout_Model(frmAbout_Shell& window, About_Box_Main_Window& main_window, Print_State& print)
    : window_(window), main_window_(main_window), print_(print) {}

// The first call in here loads the form. A missing product picture raises its error before
// Show_Modeless, so the box is then not brought up by this call.
void frmAbout_Model::Show_About_Box() {
    Display_VornGraphics();
    Description(Program_Title);
    Display_VornGraphics();
    Load_Product_Picture(Product_Logo_Resource);
    Display_Local_IP();
    AppData(AppUserData_Folder);
    window_.Show_Modeless();
}

void frmAbout_Model::Load_If_Needed() {
    if (!Loaded()) Form_Load();
}

void frmAbout_Model::Description(const std::string& text) {
    Load_If_Needed();
    description_ = text;
}

void frmAbout_Model::Company_Logo(int16_t logo) {
    Load_If_Needed();
    company_logo_ = logo;
}

void frmAbout_Model::Product_Logo(int16_t logo) {
    Load_If_Needed();
    product_logo_ = logo;
}

void frmAbout_Model::AppData(const std::string& folder) {
    Load_If_Needed();
    window_.Set_Label("Label_userapp", "User appdata at: " + folder);
}

void frmAbout_Model::Display_VornGraphics() {
    Load_If_Needed();
    window_.Set_Label("Lbl_VOrnGraphics", "VornGraphics: " + std::string(platform::BlendVersion()));
}

void frmAbout_Model::Display_Local_IP() {
    Load_If_Needed();
    window_.Set_Label("Lbl_IP", "Local IP address = " + Get_IP_Address());
}

void frmAbout_Model::Load_Product_Picture(const std::string& resource) {
    Load_If_Needed();
    window_.Show_Product_Picture(Bitmap_Resource(resource));
}

void frmAbout_Model::Load_Company_Picture(const std::string& resource) {
    Load_If_Needed();
    window_.Show_Company_Picture(Bitmap_Resource(resource));
}

void frmAbout_Model::Form_Load() {
    // The registration receives Unload as a callback and is held until Unload drops it.
    registration_ = std::make_unique<Loaded_Form_Registration>(this, "frmAbout", [this] { Unload(); });
    window_.Set_Caption("About " + Program_Title);
    // Blanking comes first, so a label without a value shows nothing: Lbl_fourcc stays empty when
    // there is no DV codec name.
    for (const char* label : {"Lblversion", "Lbl_filedate", "Lbl_fourcc", "Lbl_vorncap", "Lbl_VOrnGraphics",
                              "Label_phidget_version"})
        window_.Set_Label(label, std::string());
    // Major 2, minor 1 and revision 7 read "Version 2.1.7, Compile date: " and then the date.
    window_.Set_Label("Lblversion", "Version " + std::to_string(Version_Major()) + "." + std::to_string(Version_Minor()) +
                                        "." + std::to_string(Version_Revision()) + ", Compile date: " + Compile_Date);
    window_.Set_Label("Lbldisclaimer", About_Notice_Text);
    if (!DV_Codec_Name.empty()) window_.Set_Label("Lbl_fourcc", "DV fourcc: " + DV_Codec_Name);
    window_.Set_Label("Lbldescription", Program_Title);
    window_.Set_Label("Lbl_filedate", ".exe Filedate = " + Exe_File_Date());
}

void frmAbout_Model::Form_Activate() { window_.Focus_OK(); }

void frmAbout_Model::Command_OK_Click() { window_.Hide_Window(); }

void frmAbout_Model::item_print_Click() {
    // A printer that fails is reported; the about box stays.
    guarded("item_print_Click of Form frmAbout", [&] {
        // The picture is taken once, before printing begins, and the page callback draws that
        // copy. The margins are read when the callback runs.
        const QImage picture = window_.Window_Image();
        Print_On_Target(print_, [&](Twips_Canvas& page) {
            Print_Picture(page, picture, print_.Print_Margin_Left, print_.Print_Margin_Top);
        });
    });
}

void frmAbout_Model::Label_userapp_Click() {
    // The folder is taken back out of the label's caption, so the wording here and in AppData must
    // change together. In "User appdata at: /home/race" the mark is found at 13, and the folder
    // starts at 13 + 4 = 17, past the colon and the space.
    const std::string caption = window_.Label_Text("Label_userapp");
    const size_t at = caption.find("at:");
    // substr throws when its start lies beyond the end. A start exactly at the end gives an empty
    // folder, which the next test turns away.
    if (at == std::string::npos || at + 4 > caption.size()) return;
    const std::string folder = caption.substr(at + 4);
    if (folder.empty()) return;
    // fromLocalFile builds a proper file URL, so spaces or a # in the path are not taken for URL
    // syntax.
    platform::url_opener().open(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

void frmAbout_Model::Picture_company_Click() {
    // A click without Ctrl does nothing.
    if (Ctrl_Down()) main_window_.Show_Specials_Menu();
}

void frmAbout_Model::Unload() {
    window_.Hide_Window();
    registration_.reset();
}

}  // namespace kv
