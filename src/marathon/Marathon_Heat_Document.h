#pragma once
// The marathon heat file's document (Marathon_Doc of the heat table): the race name and the 30
// marathon heats of one event, each with its number, name, start time and running flag.
//
// Layout as Create_Kelvaron_Marathon_File builds it (CRLF is a text node of carriage return and
// line feed):
//
//   <?xml version="1.0" encoding="iso-8859-1"?>
//   <Kelvaron_marathon_file><!--XML file containing ... created at: date time-->CRLF
//     <event_name/>CRLF<event_date/>CRLF<event_day/>CRLF
//     <heat id="1"><heat_num/>CRLF<heat_name/>CRLF<heat_time/>CRLF<heat_running>t</heat_running>CRLF
//       <heat_start/>CRLF</heat>  ... <heat id="30">...</heat>
//   </Kelvaron_marathon_file>
//
// Every access selects its element by path ("//heat[@id=...]/child", "//event_name"), so a file
// with its elements in another order or with further elements reads the same. The file is read
// and written as result files are (result_xml_file_text.h): by its byte order mark when it has
// one, else by the encoding its declaration names (ISO-8859-1 in every file this program makes;
// a front-office program may write windows-1252, US-ASCII or UTF-8, kept when it is saved).
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

inline constexpr int16_t Marathon_Heat_Count = 30;

// No heat file is larger: 30 heats with their names take about 3 KB, and one with long names and
// elements of a front-office program's own stays far below 100 KB. A larger file is refused
// unread. The heat table saves and reads the whole file again at every keystroke in a start box,
// and once per filled start time as it fills its rows, so a file at the bound must still be
// quick to go through: 1 MB of the smallest elements takes a few tenths of a second per
// keystroke.
inline constexpr std::uintmax_t Largest_Heat_File = std::uintmax_t{1} << 20;

// How reading a heat file went. Not_Read: missing, unreadable or not one well-formed document;
// Not_Its_Encoding: its bytes are not in the encoding it names; Unsupported_Encoding: it names
// an encoding this program does not read; Not_Written_Back: it would not load again with the
// same heats once saved (its encoding is one this program does not write, or a name has no form
// in it).
enum class Heat_File_Reading { Loaded, Not_Read, Too_Large, Not_Its_Encoding, Unsupported_Encoding, Not_Written_Back };

// What the operator is told about the heat file `path` that was not loaded for `reading`.
std::string Heat_File_Refusal(Heat_File_Reading reading, const std::string& path);

class Marathon_Heat_Document {
public:
    Marathon_Heat_Document();
    Marathon_Heat_Document(const Marathon_Heat_Document&) = delete;
    Marathon_Heat_Document& operator=(const Marathon_Heat_Document&) = delete;

    // An empty document (as loading an empty text leaves it).
    void Clear();
    // Builds the new document above into this one, replacing its content; the comment ends with
    // `created_at`. Nothing is saved.
    void Create(const std::string& created_at);
    // Replaces the content by the file's; anything but Loaded leaves the document empty. The file
    // is never changed.
    Heat_File_Reading Load(const std::string& path);
    // The same from the file's bytes.
    Heat_File_Reading Load_Bytes(std::string_view bytes);
    // The document's text as it is saved, as UTF-8; empty for an empty document.
    std::string Text() const;
    // Saves the document whole as `path` (written beside it, then put in its place), in the
    // encoding the declaration names. A failure is the write's error and leaves the file as it
    // was, and so does error 5 for a text that would not load again with the same heats.
    void Save(const std::string& path) const;
    // The document is a marathon heat file: its root is Kelvaron_marathon_file, it has the race
    // name and every heat from 1 to 30 with its number, name, running flag and start time.
    bool Is_Marathon_File() const;

    // Texts of a heat's child (heat_num, heat_name, heat_time, heat_running, heat_start) and of
    // the race name; a missing element is error 91.
    std::string Heat_Text(int16_t heat, const char* child) const;
    void Set_Heat_Text(int16_t heat, const char* child, const std::string& text);
    std::string Event_Name() const;
    void Set_Event_Name(const std::string& text);

private:
    // The bytes a save writes, once they have been read back with the same heats.
    std::string Saved_Bytes() const;

    pugi::xml_document document_;
};

}  // namespace kv
