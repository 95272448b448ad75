/*
 * Reads a header text piece by piece until a zero byte, the given length or the end of the file
 * stops it, and gives nothing once the text passes the bound.
 */
#include "recording/header_text.h"

#include "support/errors.h"

#include <algorithm>
#include <vector>

namespace kv {
namespace {

constexpr int64_t Header_Read_Step = 65536;

}  // namespace

std::optional<std::string> Read_Header_Text(const Binary_File& file, int64_t offset, int64_t length) {
    // A negative length counts as 0 and gives an empty text.
    const int64_t end = std::min(offset + std::max<int64_t>(length, 0), file.size());
    std::string text;
    for (int64_t at = offset; at < end;) {
        const auto step = static_cast<size_t>(std::min(end - at, Header_Read_Step));
        const std::vector<uint8_t> part = file.read_bytes(at, step);
        const auto zero = std::find(part.begin(), part.end(), uint8_t{0});
        text.append(part.begin(), zero);
        if (static_cast<int64_t>(text.size()) > Largest_Header_Text) return std::nullopt;
        // A part shorter than asked for also ends the text. A length of 70000 takes steps of 65536
        // and 4464 bytes.
        if (zero != part.end() || part.size() < step) break;
        at += static_cast<int64_t>(step);
    }
    return text;
}

void Refuse_Oversized_Header_Text() {
    Raise(errInvalidCall, "The recording's header text is longer than " + std::to_string(Largest_Header_Text) +
                              " bytes: no recording's header is that long");
}

}  // namespace kv
