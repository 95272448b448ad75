#pragma once
// One entry of an AVI file's idx1 index: the chunk's id, its flags, its offset (from the base
// that the recording object finds for the file) and its length. The file stores the numbers
// as unsigned 32-bit values.
#include <cstdint>
#include <string>

namespace kv {

class cls_IDX {
public:
    std::string ckid;  // four characters
    uint32_t dwFlags = 0;
    uint32_t dwChunkOffset = 0;
    uint32_t dwChunkLength = 0;
};

}  // namespace kv
