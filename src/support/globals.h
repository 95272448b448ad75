#pragma once
// Program-wide state set up at start and read everywhere.
#include <cstdint>
#include <string>

namespace kv {

// Error handlers are armed and the exit question is asked (true in every delivered run).
inline bool Trap_Errors = false;
// The exit routine has started; load handlers return at once while it is set.
inline bool Exiting = false;
inline bool Initialization_Done = false;
inline uint32_t Start_Tick = 0;

inline std::string AppUserData_Folder;
inline std::string Program_Title;
inline std::string Version_String;
inline std::string Local_Computer_Name;
inline std::string Ini_file_path;
inline std::string Data_Folder;
inline std::string Marathon_Results_CSV;
inline std::string Marathon_File;
inline std::string Marathon_Results_XML;
inline std::string Saved_App_Title;
// The version text of printed footers: major.minor.revision, then ".EXE cd: " and the build
// stamp in a delivered run (set by the main window's start-up).
inline std::string Build_Version;
inline int32_t Timing_Correction = 0;

// 0 at start, 10 once a recording has been opened; written into error reports.
inline int16_t Run_Mode = 0;
inline bool Taskbar_Hidden = false;
// Set by failures of DV frame and file handling; nothing reads it.
inline bool Error_Flag = false;

// The FourCC of the DV decoder found by the codec check ("dvsd" or "CDVC"), empty before it.
inline std::string DV_Codec_Name;

// Byte offset of the capture record inside a DV frame.
inline int32_t Extra_Data_Offset = 12000;

struct Folder_Settings_Record {
    std::string last_dir;          // the folder of the newest recordings (settings key last_dir)
    std::string copy_destination;  // where File_Copy puts the last captured heat
};
inline Folder_Settings_Record Folder_Settings;
inline std::string Last_Captured_File;

// The build stamp shown in error reports, the about box and printed footers.
inline constexpr const char* Compile_Date = "2010-04-18 11:11";

// The product title, the program's version and the name of its settings file.
inline constexpr const char* Product_Title = "Kelvaron";
std::string Program_Version();  // major.minor.revision
int Version_Major();
int Version_Minor();
int Version_Revision();

// Back to the values the program starts with (tests start every case from here).
void Reset_Startup_State();

}  // namespace kv
