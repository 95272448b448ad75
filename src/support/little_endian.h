/*
 * Reads and writes numbers byte by byte, lowest byte first, so neither the machine's byte order
 * nor the pointer's alignment matters. The caller provides two or four bytes at `p`.
 */
#pragma once
// Numbers stored little-endian in file and memory layouts.
#include <cstdint>

namespace kv {

inline uint16_t LE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened before shifting, since a plain int shifted by 24 could run into its sign
// bit.
inline uint32_t LE32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline void Put_LE16(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}
inline void Put_LE32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace kv
