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
// with its elements in another order or with further elements reads the same. The file is
// written in the encoding its declaration names: ISO-8859-1 for every file this program makes.
#include "header/xml_text.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

inline constexpr int16_t Marathon_Heat_Count = 30;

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
    // Replaces the content by the file's; false, with the document empty, when the file cannot
    // be read or is not one well-formed document.
    bool Load(const std::string& path);
    // The same from the file's bytes (decoded by the encoding the declaration names).
    bool Load_Bytes(std::string_view bytes);
    // The document's text as it is saved, as UTF-8; empty for an empty document.
    std::string Text() const;
    // Saves the document whole as `path` (written beside it, then put in its place), in the
    // encoding the declaration names; a failure is the write's error and leaves the file as it was.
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
    pugi::xml_node Heat_Child(int16_t heat, const char* child) const;

    pugi::xml_document document_;
    header::Open_Close_Elements open_close_;
};

}  // namespace kv
