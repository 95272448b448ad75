#pragma once
// Where a recording's header lies, the only bytes a header rewrite may change and so the only
// bytes its journal may put back: in a qd file everything before the data offset, in an AVI
// file the data of its "QDXM" chunk, in a vdv file the header record up to the first frame.
// Other files have no such area. Never beyond the file's end.
#include <cstdint>

namespace kv {

class Binary_File;

struct Byte_Range {
    int64_t begin = 0;
    int64_t end = 0;  // one past the last byte; begin when empty
    bool holds(int64_t offset, int64_t count) const {
        return count >= 0 && offset >= begin && offset <= end && count <= end - offset;
    }
    bool operator==(const Byte_Range&) const = default;
};

// The header area of the recording `file`, by the kind of its name's suffix; read failures pass.
Byte_Range Recording_Header_Area(const Binary_File& file);

// A header rewrite writes nowhere past this many bytes into the header area (a header text is
// far shorter), so the part of the area a rewrite's journal checks ends there: an AVI header
// chunk may claim far more.
inline constexpr int64_t Largest_Checked_Header_Area = int64_t{4} << 20;
// The header area `header_area` (Recording_Header_Area) up to that bound.
Byte_Range Checked_Header_Area(const Byte_Range& header_area);

}  // namespace kv
