// Procedures of the window that the field display and the picture's events call but that
// belong to playback, marathon mode and marker dragging. They are built with those parts of
// the window; until then each does nothing.
#include "finish_window/Finish_Window_Model.h"

namespace kv {

// Playback from the slider's field.
void Finish_Window_Model::Cmd_play_Click() {}

// Marathon mode: the shown field's time of day, the selected marathon heat's start and the
// time between them, in the time-entry window.
void Finish_Window_Model::Update_Marathon_Time() {}

// Marker dragging and the magnifier following the mouse.
void Finish_Window_Model::Picture_large_MouseMove(int16_t, int16_t, float, float) {}

// The end of a drag.
void Finish_Window_Model::Picture_large_MouseUp(int16_t, int16_t, float, float) {}

// The file copy of the last captured heat.
void Finish_Window_Model::File_Copy() {}

}  // namespace kv
