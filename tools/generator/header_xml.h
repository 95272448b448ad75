#pragma once
// The XML header text of a recording as the capture station writes it: the element tree of
// the workstation's default header (file data, two stream records, the regatta section with
// goal line, sixteen lane positions, thirty marathon classes, event, view flags and heats with
// sixteen lane records each, and the traces), with the CR LF text nodes between elements, and
// with the values that a test or the sample recording gives.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::tools {

struct Header_Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Stream_Spec {
    bool active = true;            // b_stream_active "t"/"f"
    bool rotated = false;          // b_stream_rotated "t"/"f"
    std::string camera_pos = "1";  // read as its leading number; the default header holds "xxxxx"
    int32_t selrect_top = 0, selrect_bottom = 576, selrect_left = 0, selrect_right = 720;
};

struct Lane_Result_Spec {
    int32_t heat_time_mill = 0;   // race time in ms or a status code; 0 reads as no time
    int32_t click_time_mill = 0;
    int32_t goal_field = 0;
};

struct Heat_Spec {
    std::string heat_id;
    std::string comment;
    int32_t start_local_mill = 0;  // heat start, ms since local midnight
    int32_t start_pc_mill = 0;     // heat start on the capture PC's millisecond clock
    int32_t correction_mill = 0;
    std::array<Lane_Result_Spec, 16> lanes{};  // lane_record id 0 to 15
};

struct Header_Spec {
    // file_data
    std::string update_program = "program name";
    std::string creation_date = "10-06-12 10:31:40";  // yy-mm-dd hh:mm:ss
    std::string update_date = "not updated";
    int32_t num_streams = 1;
    int64_t num_frames = 0;
    std::string comp_name = "CAPTURE-PC";
    std::string prog_id = "Kelvaron Capture";
    std::string prog_version = "Compiled";
    std::string prog_major = "1", prog_minor = "0", prog_revision = "0";
    std::string os_version = "5.1Service Pack 3";
    std::vector<Stream_Spec> streams{Stream_Spec{}, Stream_Spec{.active = false}};

    // The regatta section (element `kelvaron`). Without it the text does not hold the product
    // name, and the workstation refuses the recording.
    bool regatta_section = true;
    Header_Point goal_1, goal_2;                // goal_x_1, goal_y_1, goal_x_2, goal_y_2
    std::array<Header_Point, 16> lane_positions{};  // lane_x_N, lane_y_N for N = 0 to 15
    std::string event_name = "nnn";
    // Regatta flags as texts: the workstation writes "True" or "False" and reads only "True"
    // as true; the default header holds "t" and "f".
    std::string lanes_visible = "True";
    std::string lanes_flipped = "False";
    std::string lanes_locked = "False";
    std::string lanes_reversed = "False";
    std::string show_goalline = "True";
    int32_t num_lanes = 0;
    int32_t start_lane = 1;
    std::vector<Heat_Spec> heats = std::vector<Heat_Spec>(5);  // heat_record id 1, 2, ...
};

// The header text (UTF-8; the recording writer stores it as Latin-1), beginning with the xml
// declaration (encoding iso-8859-1) and the comment "XML file containing QDX DV header".
std::string Build_Header_XML(const Header_Spec& plan);

// Text with the XML markup characters escaped.
std::string Escape_XML_Text(const std::string& text);

}  // namespace kv::tools
