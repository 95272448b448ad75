#pragma once
// The desktop's side of a file association on this platform: a desktop entry that starts the
// program with the file (freedesktop.org Desktop Entry format), the program's icon in the user's
// icon theme folder for the entry to name, and a MIME type package that names the file type by
// its extension (shared-mime-info format), all under the user's data folder, then the desktop's
// caches rebuilt.
#include <string>

namespace kv {

// One argument of a desktop entry's Exec key: in double quotes, with ", `, $ and \ escaped by
// a backslash, and "%" written "%%" so that it is not taken for a field code.
std::string Desktop_Exec_Argument(const std::string& argument);
// A value of the string type in a desktop entry: "\" written "\\", line breaks, tabs and
// carriage returns written "\n", "\t" and "\r", and a leading blank "\s".
std::string Desktop_Entry_Value(const std::string& value);
// A text inside an XML element, with &, < and > escaped.
std::string Xml_Element_Text(const std::string& text);

// Whether the desktop's launcher can start a program at this path. It cannot when the path is
// empty or not absolute (as Qt gives the program's own path where it cannot tell it), holds
// "%" (the launcher looks the program up before it turns "%%" back into "%"), a control
// character that a desktop entry has no escape for (all but tab, line feed and carriage return),
// or bytes that are not UTF-8 (a desktop entry is UTF-8 text).
bool Desktop_Can_Start(const std::string& program_path);

// The MIME type of a file extension (".qd2" -> "application/x-kelvaron-qd2").
std::string Mime_Type_Of_Extension(const std::string& extension);

struct Desktop_File_Type {
    std::string extension;     // ".qd2"
    std::string program_path;  // the program that opens the files
    std::string program_name;  // the entry's name
    std::string description;   // the file type's description
};

// The name of the program's icon in the icon theme, and the picture (PNG) put there under it.
inline constexpr const char* Desktop_Icon_Name = "kelvaron";
inline constexpr int Desktop_Icon_Size = 256;

// The desktop entry: the program, started with the file ("%f"), for the file type's MIME type,
// with the program's icon; not listed in the desktop's menus.
std::string Desktop_Entry_Text(const Desktop_File_Type& type);
// The MIME type package: the file type's MIME type, its description and its glob.
std::string Mime_Package_Text(const Desktop_File_Type& type);

// Where the files go under a data folder.
std::string Desktop_Entry_Path(const std::string& data_home);
std::string Mime_Package_Path(const std::string& data_home);
std::string Desktop_Icon_Path(const std::string& data_home);

// Writes the three files under $XDG_DATA_HOME (each whole or not at all) and has the desktop's
// caches rebuilt. A file that cannot be written is shown in a message box ("Error: Writing
// File! " and its path); a program path the desktop cannot start (Desktop_Can_Start) is shown in
// one ("Error: The desktop cannot start a program at this path! " and the path) and nothing is
// written. True when all three were written.
bool Register_Desktop_File_Type(const Desktop_File_Type& type);

}  // namespace kv
