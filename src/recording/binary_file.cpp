/*
 * Wraps one file descriptor that a Binary_File owns alone: the constructor opens and checks it, a
 * move hands it on, and close() or the destructor gives it back. Reads and writes carry their own
 * offset and loop until the whole count is done, so they share no position. Failures become
 * numbered errors through Raise. Writing, reserving and syncing go through
 * platform::file_writes(), while opening and reading call the system directly. File_Identity
 * compares device and inode, which tells whether a path still leads to the open file.
 */
#include "recording/binary_file.h"

#include "platform/file_writes.h"
#include "support/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kv {
namespace {

[[noreturn]] void Raise_Write_Error(int error) {
    // A file beyond the size limit is reported like a full disk: no more bytes fit.
    if (error == ENOSPC || error == EDQUOT || error == EFBIG) Raise(61);
    // EBADF also comes from writing through a descriptor opened with Mode::Read, so that ends as a
    // path/file access error.
    if (error == EBADF || error == EACCES || error == EPERM || error == EROFS) Raise(errPathFileAccess);
    Raise(57);
}

}  // namespace

// stat follows symbolic links, so a link gives the identity of its target. Any failure of stat,
// not just a missing file, gives none.
std::optional<File_Identity> Identity_At(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return File_Identity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

Binary_File::Binary_File(const std::string& path, Mode mode) : path_(path) {
    int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    // O_EXCL makes the check and the creation one step, so a file that appears in between is not
    // opened by mistake.
    if (mode == Mode::Create_New) flags |= O_CREAT | O_EXCL;
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) {
        const int error = errno;
        if (error == EEXIST) Raise(errFileExists);
        if (error == ENOENT || error == ENOTDIR) Raise(errFileNotFound);
        if (error == EACCES || error == EPERM || error == EROFS) Raise(errPermissionDenied);
        Raise(errPathFileAccess);
    }
    struct stat st {};
    // A directory can be opened read-only without an error, so the type is checked here. The
    // explicit close is needed because the destructor does not run when a constructor is left by
    // an exception.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        close();
        Raise(errPathFileAccess);
    }
}

Binary_File::~Binary_File() { close(); }

// The source is left with -1, so its destructor closes nothing.
Binary_File::Binary_File(Binary_File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

Binary_File& Binary_File::operator=(Binary_File&& other) noexcept {
    // Without this test a self-assignment would close the descriptor it is about to keep.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

int64_t Binary_File::size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) Raise(errPathFileAccess);
    return static_cast<int64_t>(st.st_size);
}

File_Identity Binary_File::identity() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) Raise(errPathFileAccess);
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

bool Binary_File::is_file_at(const std::string& path) const {
    const std::optional<File_Identity> at_path = Identity_At(path);
    return at_path && *at_path == identity();
}

// pread may deliver less than asked, so the loop goes on from `done`. Reading 480 bytes at offset
// 100 of a 500-byte file gets 400, then 0 at the end, and returns 400.
size_t Binary_File::read_at(int64_t offset, void* buffer, size_t count) const {
    if (fd_ < 0) Raise(52);  // bad file name or number
    if (offset < 0) Raise(63);  // bad record number
    if (count == 0) return 0;
    size_t done = 0;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (done < count) {
        const ssize_t got = ::pread(fd_, bytes + done, count - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (got < 0) {
            if (errno == EINTR) continue;
            Raise(57);  // device I/O error
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t Binary_File::read_filled(int64_t offset, void* buffer, size_t count, uint8_t fill) const {
    const size_t got = read_at(offset, buffer, count);
    if (got == count) return got;
    std::memset(static_cast<uint8_t*>(buffer) + got, fill, count - got);
    return got;
}

std::vector<uint8_t> Binary_File::read_bytes(int64_t offset, size_t count) const {
    // Never more than the file holds there, whatever a size field asked for.
    const int64_t available = std::max<int64_t>(0, size() - offset);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<int64_t>(available, static_cast<int64_t>(count))));
    // The file may shrink between size() and the read, so the vector is cut to what really
    // arrived.
    bytes.resize(read_at(offset, bytes.data(), bytes.size()));
    return bytes;
}

// Repeats partial writes until all bytes are out. When a later round fails, the bytes of earlier
// rounds stay in the file.
void Binary_File::write_at(int64_t offset, const void* buffer, size_t count) {
    if (fd_ < 0) Raise(52);
    if (offset < 0) Raise(63);
    if (count == 0) return;
    size_t done = 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    while (done < count) {
        const ssize_t put = platform::file_writes().write_at(fd_, bytes + done, count - done,
                                                             static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (put < 0) {
            if (errno == EINTR) continue;
            Raise_Write_Error(errno);
        }
        done += static_cast<size_t>(put);
    }
}

bool Binary_File::reserve(int64_t offset, int64_t count) {
    if (fd_ < 0) Raise(52);
    if (offset < 0 || count < 0) Raise(63);
    if (count == 0) return true;
    // An interrupted call is repeated. Errors that mean "not supported here" give false, and the
    // rest, such as a full disk, raise.
    while (platform::file_writes().reserve(fd_, static_cast<off_t>(offset), static_cast<off_t>(count)) != 0) {
        if (errno == EINTR) continue;
        // A file system that cannot reserve leaves the writes to find out.
        if (errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL) return false;
        Raise_Write_Error(errno);
    }
    return true;
}

void Binary_File::flush() {
    // EINVAL means that the descriptor cannot be synced, which is not counted as a failure. A
    // closed file is passed over.
    if (fd_ >= 0 && platform::file_writes().sync(fd_) != 0 && errno != EINVAL) Raise(57);
}

void Binary_File::close() {
    if (fd_ >= 0) ::close(fd_);
    // Resetting to -1 makes a second close harmless; otherwise it could close an unrelated file
    // that was given the same number since.
    fd_ = -1;
}

}  // namespace kv
