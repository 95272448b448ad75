#pragma once
// A platform error code as text for a message box.
#include <cstdint>
#include <string>

namespace kv {

// The system's message for the code, CR LF, then "Dec: " and the code in decimal, a tab,
// "Hex: " and the code in upper-case hexadecimal (a negative code as eight digits). A code the
// system has no message for gives "(No such error)" and two line ends before the code part.
std::string Api_Error_Text(int32_t code);

}  // namespace kv
