#pragma once
// A recording file opened for binary access at 64-bit offsets (pread/pwrite): no shared file
// position, offsets counted from 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// Which file an open file is: its device and inode, whatever name it has now.
struct File_Identity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const File_Identity&) const = default;
};

// The identity of the file that `path` names now; none when it names no file.
std::optional<File_Identity> Identity_At(const std::string& path);

class Binary_File {
public:
    // Create_New makes a new file for reading and writing and never opens one that exists
    // (error 58 then): a new recording is never written over an old one.
    enum class Mode { Read, Read_Write, Create_New };

    Binary_File() = default;
    // Opens an existing file (or makes a new one, Create_New); error 53 when it is missing, 58
    // when Create_New finds one, 70 when access is denied, 75 else.
    explicit Binary_File(const std::string& path, Mode mode = Mode::Read);
    ~Binary_File();
    Binary_File(Binary_File&& other) noexcept;
    Binary_File& operator=(Binary_File&& other) noexcept;
    Binary_File(const Binary_File&) = delete;
    Binary_File& operator=(const Binary_File&) = delete;

    bool is_open() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // The file's length now.
    int64_t size() const;
    File_Identity identity() const;
    // True when `path` names this open file now. A file renamed over that name, or the name
    // removed, leaves the open file without it: false.
    bool is_file_at(const std::string& path) const;

    // Reads up to `count` bytes at `offset`; the number read, short at the end of the file.
    size_t read_at(int64_t offset, void* buffer, size_t count) const;
    // Reads `count` bytes at `offset`; bytes beyond the end of the file read as `fill`. The
    // number of bytes that came from the file.
    size_t read_filled(int64_t offset, void* buffer, size_t count, uint8_t fill = 0) const;
    // At most `count` bytes at `offset`, as many as the file holds there.
    std::vector<uint8_t> read_bytes(int64_t offset, size_t count) const;
    // Writes all of `count` bytes at `offset`; error 75 when that fails (61 when the disk is full
    // or the file would grow beyond the size limit).
    void write_at(int64_t offset, const void* buffer, size_t count);
    // Allocates disk room for `count` bytes at `offset` without changing the file's length, so
    // that writing there later cannot find the disk full: error 61 when the disk has no room.
    // False (and nothing reserved) where the file system cannot reserve.
    bool reserve(int64_t offset, int64_t count);
    // Pushes written bytes to the disk.
    void flush();
    void close();

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace kv
