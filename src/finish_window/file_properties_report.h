#pragma once
// The Specials menu's file properties report: the header facts of the open recording as plain
// text, one fact per line (lines end in CR LF), as the file properties window shows and prints it.
#include <string>

namespace kv {

class cls_AVI_handler;
class Lane_Marker_Collection;

// The report of `recording`: file name, frame count, read-only state, event, the program that
// wrote it, the view flags, the lane count and the positions of the first Lane_count markers on
// screen (so a dragged marker shows where it was dragged), the goal line, the start camera, and
// heats 1 to 3 with their start times, correction and 16 lane times. A header field the
// recording lacks, or a lane count beyond the markers there are, fails to the caller.
std::string File_Properties_Report(cls_AVI_handler& recording, const Lane_Marker_Collection& markers);

// The rotated flag that the recording's file holds now (stream 1's flag in the header; never for
// an AVI recording). The recording's own `rotated` keeps the flag read at the open.
bool Rotated_In_File(cls_AVI_handler& recording);

}  // namespace kv
