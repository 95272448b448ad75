#pragma once
// The file association of recordings: the program registers itself as the one that opens ".qd2"
// files, with a file-type name, a description and an icon. The classic registration goes into
// the registry store (HKEY_CLASSES_ROOT); the same request registers the program with this
// platform's desktop (desktop_entry.h), which is what makes a double click on a recording open
// it in the program.
#include <string>

namespace kv {

// The Specials menu's "Associate_qd2": the recordings' association with this program. The
// confirmation "Associated the file extension .qd2 with this application!" is shown only when
// every key and file was written; after a failure the failure messages stand alone.
void Associate_Data_Files();

// Writes the registration: the six keys of the classic file association (each key created or
// opened, its default value set, the icon path as the file type's icon) and the desktop's entry,
// icon and MIME type. A key that cannot be made shows "Error: Creating Key!"; a default value
// that cannot be set shows "Error Setting String Value!" and ends the registry part; a desktop
// file that cannot be written, or a program path the desktop cannot start, shows its own
// message. True when everything was written.
bool Create_File_Association(const std::string& extension, const std::string& program_path,
                             const std::string& file_type_name, const std::string& description,
                             const std::string& icon_path);

// The program's own path and its icon's path, as the association names them (the build puts
// the icon, Kelvaron_free.ico, beside the program).
std::string Association_Program_Path();
std::string Association_Icon_Path();

}  // namespace kv
