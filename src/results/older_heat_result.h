#pragma once
// The older heat result file: one `heat_result` element with the event, the heat, the capture
// time and this computer's name, and a `result` element per filled row of the results window
// with the row's captions as they are shown. The race result document has taken its place;
// nothing in the workstation writes it.
//
//   <?xml version="1.0" encoding="iso-8859-1"?>CRLF
//   <!--XML file containing Kelvaron course race results - web address-->CRLF
//   <heat_result Event=".." heatID=".." CaptureTime=".." ComputerName="..">CRLF TAB
//   CRLF TAB<result pos=".." lane=".." elapsed_time=".." delta_time=".."/>  (per row)
//   CRLF</heat_result>CRLF
#include "heat/result_rows.h"
#include "results/result_xml_file_text.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace kv {

struct Older_Heat_Result {
    std::string event_name;     // the open recording's event name
    std::string heat_caption;   // the results window's heat label
    std::string capture_time;   // the open recording's capture time
    std::string computer_name;  // this computer's name
    std::vector<Result_Row> rows;  // the window's rows from the first; an empty place ends them
};

// The document of the older heat result file; a row's `delta_time` only when its gap caption
// is not empty.
void Build_Older_Heat_Result(const Older_Heat_Result& heat, pugi::xml_document& document);

}  // namespace kv
