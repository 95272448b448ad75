#pragma once
// The system's message for a classic platform error code (what FormatMessage gave for system
// messages in the default language), for the codes that the registry and file services answer.
#include <cstdint>
#include <optional>
#include <string>

namespace kv::platform {

// The message without a line end; nothing for a code the system has no message for.
std::optional<std::string> System_Error_Message(int32_t code);

// The classic platform code of a failure that this system reports as an errno value (a file
// that cannot be made: 3 for a missing folder, 5 for denied access, 112 for a full disk, ...).
int32_t System_Error_Code_Of_Errno(int errno_value);

}  // namespace kv::platform
