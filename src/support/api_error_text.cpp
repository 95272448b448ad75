/*
 * Joins the system's message for a code with the code in decimal and hexadecimal.
 */
#include "support/api_error_text.h"

#include "platform/system_error_text.h"

#include <cstdio>

namespace kv {

std::string Api_Error_Text(int32_t code) {
    char hex[16];
    // %X takes an unsigned value, so -1 prints as FFFFFFFF.
    std::snprintf(hex, sizeof hex, "%X", static_cast<uint32_t>(code));
    const std::string code_part = "Dec: " + std::to_string(code) + "\tHex: " + hex;
    if (const auto message = platform::System_Error_Message(code)) return *message + "\r\n" + code_part;
    return "(No such error)\r\n\r\n" + code_part;
}

}  // namespace kv
