// The front-office folder where another computer prepares the heat file: the folder and the
// kind and readiness of its drive, and the copy of the heat file from there.
#include "marathon/Form_Kelvaron_marathon_Model.h"

#include "platform/dialogs.h"
#include "platform/drives.h"
#include "results/drive_kind.h"
#include "results/whole_file.h"
#include "support/error_report.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/paths.h"
#include "support/settings.h"
#include "support/trace.h"

#include <QFileInfo>

namespace kv {

namespace {

constexpr const char* Section = "Canoe";
constexpr const char* Folder_Key = "fo_data_folder";

}  // namespace

void Form_Kelvaron_marathon_Model::load_FO_data_folder() {
    // The default stands where drive C: stood.
    Front_Office_Folder = Read_Ini(Section, Folder_Key, Ini_file_path, Root_Folder());
    Trace_Line("*Temp_folder = " + Front_Office_Folder);
    window_.Set_Text("Label_fodf", Front_Office_Folder);
    window_.Set_Tool_Tip("Label_fodf", Front_Office_Folder);
}

void Form_Kelvaron_marathon_Model::Label_fodf_Click() {
    const std::string chosen = platform::dialogs().pick_folder({"Front office data folder", Front_Office_Folder});
    if (!chosen.empty()) {
        Front_Office_Folder = chosen;
        Write_Ini(Section, Folder_Key, chosen, Ini_file_path);
        load_FO_data_folder();
    }
    Update_FOD_folder_Remote();
}

void Form_Kelvaron_marathon_Model::Label_fodf_status_Click() {
    window_.Set_Text("Label_fodf_status", "Looking for folder....");
    window_.Repaint_Control("Label_fodf_status");
    Update_FOD_folder_Remote();
}

void Form_Kelvaron_marathon_Model::Update_FOD_folder_Remote() {
    const std::string folder = window_.Text("Label_fodf");
    std::string status = Drive_Kind_Text(folder, window_.Text("Label_fodf_status"));
    if (!folder.empty() && folder.front() == '/') {
        const platform::Drive_Info drive = platform::drives().drive_of(folder);
        if (drive.found && !drive.ready) status = "Not ready!";
    }
    window_.Set_Text("Label_fodf_status", status);
}

void Form_Kelvaron_marathon_Model::Copy_XML_file() {
    const std::string status = window_.Text("Label_fodf_status");
    try {
        if (status.empty() || status.find("Not ready") != std::string::npos) {
            MsgBox("Folder not ready");
            return;
        }
        // A folder from the folder picker ends without a separator.
        const std::string source = Join_Path(Front_Office_Folder, "marathon.xml");
        const QFileInfo source_file(QString::fromStdString(source));
        if (!source_file.isFile()) Raise(errFileNotFound);
        window_.Set_Text("Label_lastmodified", General_Date_Time(source_file.lastModified()));
        // The copy takes the local file's place only once it has been read as a heat file, by
        // the same rules and within the same bound as the local file.
        std::string bytes;
        const Whole_File_Reading read = Read_File_Whole(source, Largest_Heat_File, bytes);
        if (read == Whole_File_Reading::Not_Read)
            Raise(errPathFileAccess, Error_Description(errPathFileAccess) + ": " + source);
        Marathon_Heat_Document copy;
        const Heat_File_Reading reading =
            read == Whole_File_Reading::Too_Large ? Heat_File_Reading::Too_Large : copy.Load_Bytes(bytes);
        if (reading != Heat_File_Reading::Loaded && reading != Heat_File_Reading::Not_Read) {
            MsgBox(Heat_File_Refusal(reading, source) + "\r\nThe marathon file of this PC stays as it was.");
            return;
        }
        if (reading != Heat_File_Reading::Loaded || !copy.Is_Marathon_File()) {
            MsgBox("The file is not a valid marathon file and was not copied; the marathon file of this PC stays as "
                   "it was: " +
                   source);
            return;
        }
        Write_File_Whole(Marathon_File, bytes);
        // Said only of a copy that is the heat file now: the load has said why not.
        if (Take_Heat_File()) MsgBox("Marathon.xml copied into this PC!");
    } catch (const std::exception&) {
        const RuntimeError error = As_Runtime_Error(std::current_exception());
        if (error.number() == errFileNotFound) MsgBox("Marathon.xml not found in folder: " + status);
        else MsgBox(std::to_string(error.number()) + " " + error.description());
    }
}

}  // namespace kv
