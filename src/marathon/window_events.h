#pragma once
// The marathon windows' event handlers: a failure that a handler's body lets through is reported
// under the handler's location and never leaves the event.
#include "support/errors.h"

#include <functional>
#include <string>

namespace kv {

inline void Run_Event(const std::string& location, const std::function<void()>& body) {
    guarded_always(location, body);
}

}  // namespace kv
