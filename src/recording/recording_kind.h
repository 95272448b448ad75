#pragma once
// Which container a recording file is, by its suffix, and the four-character codes of the
// decoding formats.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

enum class Recording_Kind {
    None,  // a suffix the recording object does not open
    QD,    // "qd2" and "qd1": the capture station's own format
    VDV,   // "vdv": the older format
    AVI,   // "avi"
    Raw_DV,  // "dv": consecutive DV frames, nothing else
};

// The kind of a file suffix in any letter case: a camera card's "QD2" is a qd recording.
Recording_Kind Kind_Of_Suffix(std::string_view suffix);

// A text as a four-character code, first character in the lowest byte, cut or padded with
// blanks to four characters (as the platform's FourCC conversion does).
uint32_t FourCC_Of(std::string_view text);

}  // namespace kv
