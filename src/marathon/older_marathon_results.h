#pragma once
// The older marathon result files, which the marathon result document has replaced: a line of
// comma-separated values per entry appended to marathon_results.csv, and marathon_results.xml
// with a `Marathon_result` element per entry. Nothing in the workstation writes them; the
// time-entry window carries the members that would (Frm_Kelvaron_Marathon_settime_Model).
//
//   <?xml version="1.0" encoding="iso-8859-1"?>CRLF
//   <Marathon_results Event=".." File_initiated_at=".." Computer=".."><!--comment-->
//   CRLF TAB<Marathon_result heat_ID=".." heat_name=".." participant_nbr=".." elapsed_time=".."
//            video_file=".." video_frame=".." set_time=".."/>   (per entry)
//   </Marathon_results>CRLF
#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace kv {

// One entry of the time-entry window: the selected heat's number and name as the heat table
// shows them, the competitor's number, the elapsed time as shown, the open recording's file
// name, the field shown and the time of day ("hh:mm:ss").
struct Marathon_Entry {
    std::string heat_number;
    std::string heat_name;
    std::string competitor;
    std::string elapsed_time;
    std::string video_file;
    int32_t video_frame = 0;
    std::string time_of_day;
};

// The current time as an entry takes it: "hh:mm:ss" on 24 hours.
std::string Entry_Time_Of_Day();

// The entry's line without its line end: the seven fields joined by ",". A field that holds a
// comma, a double quote or a line end is put in double quotes (its quotes doubled), so every
// line has seven fields ("00:12:03,45" is one field).
std::string Marathon_Result_Line(const Marathon_Entry& entry);

// Appends the line and a carriage return and line feed to Marathon_Results_CSV, in Latin-1;
// the file is made when missing. Failures pass to the caller (76 for a missing folder, 75 with
// the system's reason otherwise).
void Append_Marathon_Result_Line(const std::string& line);

// The older marathon result document of a time-entry window.
class Older_Marathon_Result_Document {
public:
    // A new document (declaration, and the root with the event, the date and time now, this
    // computer's name and the comment), saved as Marathon_Results_XML in place of the file there.
    void Initiate_Marathon_DOM(const std::string& event_name);
    // Adds the entry and saves the file. A new file is initiated when there is none; a file that
    // is there when the document holds no entries yet (the first entry of a run) is loaded
    // first, so that its entries stay. A file that does not load, or holds no Marathon_results,
    // is not replaced: error 91, nothing added.
    void Add_Marathon_Result(const Marathon_Entry& entry, const std::string& event_name);
    // Saves the document whole as Marathon_Results_XML (error 91 when it is empty).
    void Serialize_Marathon_DOM() const;

    const pugi::xml_document& Document() const { return document_; }

private:
    pugi::xml_document document_;
};

}  // namespace kv
