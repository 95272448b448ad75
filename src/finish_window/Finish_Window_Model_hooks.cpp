// Procedures of the window that opening and closing call but that belong to the result rows,
// the result store and ranking, playback and the field display. They are built with those
// parts of the window; until then each does nothing, so a recording opens and closes and shows
// its first field without results, playback or time labels.
#include "finish_window/Finish_Window_Model.h"

namespace kv {

// Result rows: blanks every row of the results window and its heat and capture-time labels.
void Finish_Window_Model::Clear_Results() {}

// Result store and ranking: reads heat 1's 16 lane results, ranks them, shows the correction,
// fills the results window and the markers' times, then New_graphics and Slider_play_Scroll.
void Finish_Window_Model::Complete_Result_Array() {}

// Result store: zeroes the 16 lane results, stores them while a file is open, recomputes them.
void Finish_Window_Model::Clear_All_Results() {}

// Field display: the delta time counts from the shown field.
void Finish_Window_Model::Lbl_delta_time_Click() {}

// Playback from the slider's field.
void Finish_Window_Model::Cmd_play_Click() {}

}  // namespace kv
