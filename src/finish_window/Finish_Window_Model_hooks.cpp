// Procedures of the window that the field display calls but that belong to marathon mode. They
// are built with that part of the window; until then each does nothing.
#include "finish_window/Finish_Window_Model.h"

namespace kv {

// Marathon mode: the shown field's time of day, the selected marathon heat's start and the
// time between them, in the time-entry window.
void Finish_Window_Model::Update_Marathon_Time() {}

}  // namespace kv
