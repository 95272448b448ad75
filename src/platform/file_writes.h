#pragma once
// The system calls that change a file's content on disk: writing at an offset, pushing written
// bytes to the disk, reserving room for bytes still to be written, removing a file whose
// removal matters (a rewrite's journal), closing a written file, and giving a file its name.
// Tests put a stand-in here that fails (or kills the process at) the n-th of these calls, so
// that every point at which a write can break off is tried.
//
// Each call answers as the system call does: the count written or -1, 0 or -1, with errno set.
#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace kv::platform {

class FileWrites {
public:
    virtual ~FileWrites() = default;
    virtual ssize_t write_at(int fd, const void* bytes, size_t count, off_t offset) = 0;
    virtual int sync(int fd) = 0;
    // Allocates the range without changing the file's length (the length grows when bytes
    // are written there); EOPNOTSUPP where the file system cannot.
    virtual int reserve(int fd, off_t offset, off_t count) = 0;
    virtual int remove(const char* path) = 0;
    // Closes a file that was written: some file systems report a failed write only here. The
    // descriptor is released whatever the answer.
    virtual int close(int fd);
    // Renames `from` to `to`, replacing a file of that name.
    virtual int rename(const char* from, const char* to);
    // Swaps the files of two existing names in one step; EINVAL (or ENOSYS, EOPNOTSUPP) where
    // the file system cannot.
    virtual int exchange(const char* a, const char* b);

    static FileWrites& real();
};

FileWrites& file_writes();

// A write beyond the process's file-size limit (ulimit -f) fails with EFBIG from here on, to be
// reported like any other failed write, instead of ending the program with SIGXFSZ in the
// middle of appending frames. Programs call it once at start.
void Report_Writes_Beyond_The_Size_Limit();

// Passes every call to the system, except the n-th (counted from 1 since the stand-in was
// made): that one and, when `every_later` is set, all after it fail with `error` or, in the
// kill mode, end the process with SIGKILL before the call is made, as a power cut or a killed
// program would stop it.
class FailingFileWrites final : public FileWrites {
public:
    enum class Mode { Fail, Kill };
    explicit FailingFileWrites(int64_t fail_at, int error = 5 /* EIO */, Mode mode = Mode::Fail,
                               bool every_later = false)
        : fail_at_(fail_at), error_(error), mode_(mode), every_later_(every_later) {}

    ssize_t write_at(int fd, const void* bytes, size_t count, off_t offset) override;
    int sync(int fd) override;
    int reserve(int fd, off_t offset, off_t count) override;
    int remove(const char* path) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int exchange(const char* a, const char* b) override;
    // Calls made so far, the failed ones included.
    int64_t calls() const { return calls_; }
    bool failed() const { return failures_ > 0; }

private:
    // True when this call is to fail (errno set).
    bool fails_now();

    int64_t fail_at_;
    int error_;
    Mode mode_;
    bool every_later_;
    int64_t calls_ = 0;
    int64_t failures_ = 0;
};

}  // namespace kv::platform
