/*
 * Classifies a file suffix without regard to case and packs text into a 32-bit code.
 */
#include "recording/recording_kind.h"

#include <cctype>

namespace kv {

Recording_Kind Kind_Of_Suffix(std::string_view suffix) {
    std::string upper(suffix);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "QD2" || upper == "QD1") return Recording_Kind::QD;
    if (upper == "VDV") return Recording_Kind::VDV;
    if (upper == "AVI") return Recording_Kind::AVI;
    if (upper == "DV") return Recording_Kind::Raw_DV;
    return Recording_Kind::None;
}

uint32_t FourCC_Of(std::string_view text) {
    uint32_t code = 0;
    for (size_t i = 0; i < 4; ++i) {
        const auto c = static_cast<uint8_t>(i < text.size() ? text[i] : ' ');
        // Widened before the shift, since a signed int could not hold a top byte of 128 or more;
        // "DV" gives 0x20205644.
        code |= static_cast<uint32_t>(c) << (8 * i);
    }
    return code;
}

}  // namespace kv
