/*
 * Reads a byte range of a file into memory and picks little-endian numbers and texts out of it, so
 * that tests can check a large file without loading it whole.
 */
#pragma once
// Reading parts of generated files (some are sparse and several gigabytes long).
#include <cstdint>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace kv::test {

// A range that reaches past the end of the file gives a shorter vector, not an error.
inline std::vector<uint8_t> Read_Range(const std::string& path, int64_t offset, size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> bytes(size);
    const ssize_t n = ::pread(fd, bytes.data(), size, offset);
    ::close(fd);
    if (n < 0) throw std::runtime_error("cannot read " + path);
    bytes.resize(static_cast<size_t>(n));
    return bytes;
}

// The caller sees to it that at + 3 is inside the vector. Each byte is widened before its shift.
inline uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}
inline uint16_t Le16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
inline std::string Text(const std::vector<uint8_t>& bytes, size_t at, size_t size) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
}

}  // namespace kv::test
