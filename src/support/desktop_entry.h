#pragma once
// The desktop's side of a file association on this platform: a desktop entry that starts the
// program with the file (freedesktop.org Desktop Entry format) and a MIME type package that
// names the file type by its extension (shared-mime-info format), both under the user's data
// folder, then the desktop's caches rebuilt.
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

// The MIME type of a file extension (".qd2" -> "application/x-kelvaron-qd2").
std::string Mime_Type_Of_Extension(const std::string& extension);

struct Desktop_File_Type {
    std::string extension;     // ".qd2"
    std::string program_path;  // the program that opens the files
    std::string program_name;  // the entry's name
    std::string description;   // the file type's description
    std::string icon_path;
};

// The desktop entry: the program, started with the file ("%f"), for the file type's MIME type;
// not listed in the desktop's menus.
std::string Desktop_Entry_Text(const Desktop_File_Type& type);
// The MIME type package: the file type's MIME type, its description and its glob.
std::string Mime_Package_Text(const Desktop_File_Type& type);

// Where the two files go under a data folder.
std::string Desktop_Entry_Path(const std::string& data_home);
std::string Mime_Package_Path(const std::string& data_home);

// Writes both files under $XDG_DATA_HOME (each whole or not at all) and has the desktop's caches
// rebuilt. A file that cannot be written is shown in a message box ("Error: Writing File! " and
// its path); true when both were written.
bool Register_Desktop_File_Type(const Desktop_File_Type& type);

}  // namespace kv
