#pragma once
// The heat's start-time correction, shared by the photo-finish window, which loads it from the
// recording whenever it ranks the results, and the results window, which shows and edits it.
#include <cstdint>

namespace kv {

// Milliseconds, signed: a later start makes every shown time shorter. Never added into the
// stored lane results; it only shifts what is displayed.
inline int32_t Compensate_Mill = 0;

}  // namespace kv
