#pragma once
// The system's message for a classic platform error code (what FormatMessage gave for system
// messages in the default language), for the codes that the registry and file services answer.
#include <cstdint>
#include <optional>
#include <string>

namespace kv::platform {

// The message without a line end; nothing for a code the system has no message for.
std::optional<std::string> System_Error_Message(int32_t code);

}  // namespace kv::platform
