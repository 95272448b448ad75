/*
 * Builds the program's version text from three version macros and puts the shared start-up
 * variables back to their initial values.
 */
#include "support/globals.h"

#include "support/version.h"

namespace kv {

int Version_Major() { return KV_VERSION_MAJOR; }
int Version_Minor() { return KV_VERSION_MINOR; }
int Version_Revision() { return KV_VERSION_REVISION; }

std::string Program_Version() {
    return std::to_string(Version_Major()) + "." + std::to_string(Version_Minor()) + "." +
           std::to_string(Version_Revision());
}

// The values assigned here repeat the initialisers in globals.h, so the two must change together.
// A variable added there keeps its old value across a reset until it gets a line here.
void Reset_Startup_State() {
    Trap_Errors = false;
    Exiting = false;
    Initialization_Done = false;
    Start_Tick = 0;
    AppUserData_Folder.clear();
    Program_Title.clear();
    Version_String.clear();
    Local_Computer_Name.clear();
    Ini_file_path.clear();
    Data_Folder.clear();
    Marathon_Results_CSV.clear();
    Marathon_File.clear();
    Marathon_Results_XML.clear();
    Saved_App_Title.clear();
    Build_Version.clear();
    Timing_Correction = 0;
    Run_Mode = 0;
    Taskbar_Hidden = false;
    Error_Flag = false;
    Extra_Data_Offset = 12000;
    DV_Codec_Name.clear();
    Folder_Settings = {};
    Last_Captured_File.clear();
}

}  // namespace kv
