// Attaching a time or a status code to a lane. It is built with the picture's mouse handling,
// which calls it; until then the "Result" menu's entries attach nothing.
#include "finish_window/Heat_Results.h"

namespace kv {

void Heat_Results::Attach_Time(int16_t, int32_t, bool) {}

}  // namespace kv
