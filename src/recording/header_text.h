#pragma once
// The header text of a recording, as a qd file's header area and an AVI's "QDXM" chunk hold it:
// the XML header document, one Latin-1 byte per character, up to its first zero byte.
//
// A recording's header text has a bound. The default header is about 21 KB, and the room a
// header can take is far smaller than the bound: the recording writer's header area ends before
// the marker at 99999, and an appended "QDXM" chunk holds only its own text. 1 MiB is ten times
// that room and fifty times the default header, yet the 48 lane lookups that follow an open stay
// well under a tenth of a second on a header of that size built to make them slow (see
// bench/header_lookup_bench.cpp; they grow with the text, to seconds at tens of MB). A longer
// text is no header the program or the capture station wrote: the recording is refused at the
// open rather than made to wait on every lookup.
#include "recording/binary_file.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

inline constexpr int64_t Largest_Header_Text = 1048576;

// The text that `length` bytes at `offset` hold: up to its first zero byte and never beyond the
// end of the file. It is read in steps, so that a length however large takes no more than the
// text needs. Nothing when the text is longer than Largest_Header_Text (then no more than the
// bound and one step is read).
std::optional<std::string> Read_Header_Text(const Binary_File& file, int64_t offset, int64_t length);

// Refuses a recording whose header text is longer than Largest_Header_Text: error 5, with a text
// that says so.
[[noreturn]] void Refuse_Oversized_Header_Text();

}  // namespace kv
