/*
 * Builds a plain-text listing of a recording's properties, one CRLF-ended line per entry. The
 * general entries come first, then two lines for each of three heats: its start data and its lane
 * times. Nearly everything is asked of the recording, but the lane positions come from the marker
 * collection passed in. Nothing is caught here, so an exception from one entry leaves the caller
 * without any report.
 */
#include "finish_window/file_properties_report.h"

#include "finish_window/lane_marks.h"
#include "recording/cls_AVI_handler.h"
#include "support/text_helpers.h"
#include "support/time_helpers.h"

namespace kv {

namespace {
constexpr const char* CRLF = "\r\n";
constexpr int16_t Reported_Heats = 3;
constexpr int16_t Lanes_Per_Heat = 16;

std::string line(const std::string& text) { return text + CRLF; }
std::string flag(bool value) { return Bool_To_Text(value); }
}  // namespace

bool Rotated_In_File(cls_AVI_handler& recording) {
    // The kind is tested first, so an AVI recording is never asked for its stream's rotation and
    // counts as not rotated.
    return recording.Kind() != Recording_Kind::AVI && recording.Stream_rotated(1);
}

std::string File_Properties_Report(cls_AVI_handler& recording, const Lane_Marker_Collection& markers) {
    std::string report;
    report += line("File name = " + recording.File_name());
    report += line("Number of DV frames = " + std::to_string(recording.num_frames()));
    report += line("Read only  = " + flag(recording.Read_only()));
    report += line("Event name: " + recording.Event_name());
    report += line("Written by: " + recording.Program_ID() + ", Version " + recording.Program_Major() + "." +
                   recording.Program_Minor() + "." + recording.Program_Revision());
    report += line("Rotated = " + flag(Rotated_In_File(recording)));
    report += line("Lanes locked = " + flag(recording.Lanes_locked()));
    report += line("Lanes flipped = " + flag(recording.Lanes_flipped()));
    const int16_t lane_count = recording.Lane_count();
    report += line("Lane count = " + std::to_string(lane_count));
    std::string positions = "Lane positions: ";
    // The recording sets how many markers are listed, counted from position 1. Two lanes with
    // markers at (0, 0) and (15, 20) give "0,0  15,20  "; a count of 0 leaves the label alone.
    for (int16_t i = 1; i <= lane_count; ++i) {
        const Cls_lane& marker = markers.Item(i);
        positions += std::to_string(marker.X()) + "," + std::to_string(marker.Y()) + "  ";
    }
    report += line(positions);
    report += line("Lane zero = " + flag(recording.Start_Lane_Zero()));
    report += line("Show goalline = " + flag(recording.Show_goalline()));
    report += line("Show lanes = " + flag(recording.Lanes_Visible()));
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    recording.Get_Goalline(x1, y1, x2, y2);
    report += line("Goal positions = " + std::to_string(x1) + "," + std::to_string(y1) + "  " + std::to_string(x2) +
                   "," + std::to_string(y2));
    report += line("StartCam = " + flag(recording.is_Start_Cam()));
    // Heats count from 1 but lanes from 0.
    for (int16_t heat = 1; heat <= Reported_Heats; ++heat) {
        report += line("Heat_ID " + std::to_string(heat) + "=" + recording.Heat_ID(heat) +
                       " Start Local time = " + Display_Mill_Time(recording.Start_local_Mill_Time(heat), false) +
                       " Start mill time = " + Display_Mill_Time(recording.Start_PC_Mill_time(heat), false) +
                       " Time correction = " + Display_Mill_Time(recording.Heat_Start_Correction(heat), false));
        std::string times;
        // The times are written as raw numbers, unlike the formatted start times above, with a
        // comma after the last one too. The row has 16 entries whatever the lane count says, so an
        // entry's position gives its lane.
        for (int16_t lane = 0; lane < Lanes_Per_Heat; ++lane) times += std::to_string(recording.Heat_time(heat, lane)) + ",";
        report += line(times);
    }
    return report;
}

}  // namespace kv
