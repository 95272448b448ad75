#include "platform/file_writes.h"

#include "platform/seam.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kv::platform {

int FileWrites::close(int fd) { return ::close(fd); }

int FileWrites::rename(const char* from, const char* to) { return std::rename(from, to); }

int FileWrites::exchange(const char* a, const char* b) {
    return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
}

namespace {

class SystemFileWrites final : public FileWrites {
public:
    ssize_t write_at(int fd, const void* bytes, size_t count, off_t offset) override {
        return ::pwrite(fd, bytes, count, offset);
    }
    int sync(int fd) override { return ::fsync(fd); }
    // Without the keep-size flag the file would grow at once and show zeros where nothing has been
    // written yet.
    int reserve(int fd, off_t offset, off_t count) override {
        return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, count);
    }
    int remove(const char* path) override { return ::unlink(path); }
};

}  // namespace

FileWrites& FileWrites::real() {
    static SystemFileWrites instance;
    return instance;
}

FileWrites& file_writes() { return Seam<FileWrites>::get(); }

void Report_Writes_Beyond_The_Size_Limit() { std::signal(SIGXFSZ, SIG_IGN); }

// With fail_at_ 3, calls 1 and 2 pass and call 3 fails; call 4 passes again unless every_later_ is
// set. A fail_at_ of 0 matches no call on its own, but with every_later_ it fails them all.
bool FailingFileWrites::fails_now() {
    ++calls_;
    if (calls_ < fail_at_ || (calls_ > fail_at_ && !every_later_)) return false;
    if (mode_ == Mode::Kill) ::raise(SIGKILL);
    ++failures_;
    errno = error_;
    return true;
}

ssize_t FailingFileWrites::write_at(int fd, const void* bytes, size_t count, off_t offset) {
    if (fails_now()) return -1;
    return FileWrites::real().write_at(fd, bytes, count, offset);
}

int FailingFileWrites::sync(int fd) {
    if (fails_now()) return -1;
    return FileWrites::real().sync(fd);
}

int FailingFileWrites::reserve(int fd, off_t offset, off_t count) {
    if (fails_now()) return -1;
    return FileWrites::real().reserve(fd, offset, count);
}

int FailingFileWrites::remove(const char* path) {
    if (fails_now()) return -1;
    return FileWrites::real().remove(path);
}

int FailingFileWrites::close(int fd) {
    if (fails_now()) {
        // The descriptor goes all the same, as the system releases it on a failed close.
        const int error = errno;
        FileWrites::real().close(fd);
        // The real close may change errno, so the chosen error is put back for the caller.
        errno = error;
        return -1;
    }
    return FileWrites::real().close(fd);
}

int FailingFileWrites::rename(const char* from, const char* to) {
    if (fails_now()) return -1;
    return FileWrites::real().rename(from, to);
}

int FailingFileWrites::exchange(const char* a, const char* b) {
    if (fails_now()) return -1;
    return FileWrites::real().exchange(a, b);
}

}  // namespace kv::platform
