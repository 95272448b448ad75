#include "platform/whole_file_write.h"

#include "platform/file_writes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kv::platform {
namespace {

// Names tried for the new file before giving up.
constexpr int New_File_Names = 100;

std::string Folder_Of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string Name_Of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link names; the path itself for anything else, and for a link that leads
// nowhere.
std::string Resolved(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// A hidden name beside the target, a new one at every attempt.
std::string New_File_Name(const std::string& target, std::random_device& random) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    return Folder_Of(target) + "/." + Name_Of(target) + "." + suffix;
}

// Pushes the folder's names to the disk; 0 or the system's error number. A file system that
// cannot push a folder (EINVAL) has nothing to push.
int Sync_Folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int synced = file_writes().sync(fd);
    const int error = errno;
    ::close(fd);
    return synced == 0 || error == EINVAL ? 0 : error;
}

bool Cannot_Swap(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace

Whole_File_Writer::Whole_File_Writer(const std::string& target) : target_(Resolved(target)) {
    if (target_.empty()) {
        fail(ENOENT);
        return;
    }
    mode_t mode = 0;
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            fail(EISDIR);
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            fail(EINVAL);
            return;
        }
        // The permission bits decide, also for root, who may write anything: a write-protected
        // file is never replaced behind its back.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target_.c_str(), W_OK) != 0) {
            fail(EACCES);
            return;
        }
        replaces_ = true;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        fail(errno);
        return;
    }
    std::random_device random;
    int error = EEXIST;
    for (int attempt = 0; attempt < New_File_Names && error == EEXIST; ++attempt) {
        const std::string name = New_File_Name(target_, random);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            new_file_ = name;
            break;
        }
        error = errno;
    }
    if (fd_ < 0) {
        fail(error);
        return;
    }
    // The file it replaces keeps its permissions; a new one has the user's default ones.
    if (replaces_) (void)::fchmod(fd_, mode);
}

Whole_File_Writer::~Whole_File_Writer() {
    if (fd_ >= 0) ::close(fd_);
    if (!done_) drop_new_file();
}

bool Whole_File_Writer::fail(int error) {
    if (error_ == 0) error_ = error != 0 ? error : EIO;
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    drop_new_file();
    return false;
}

void Whole_File_Writer::drop_new_file() {
    if (!new_file_.empty()) ::unlink(new_file_.c_str());
    new_file_.clear();
}

bool Whole_File_Writer::write(std::string_view bytes) {
    if (error_ != 0 || done_) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = file_writes().write_at(fd_, bytes.data() + done, bytes.size() - done, written_);
        if (put < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (put == 0) return fail(ENOSPC);
        done += static_cast<size_t>(put);
        written_ += put;
    }
    return true;
}

bool Whole_File_Writer::commit() {
    if (error_ != 0 || done_) return error_ == 0;
    if (file_writes().sync(fd_) != 0 && errno != EINVAL) return fail(errno);
    if (file_writes().close(std::exchange(fd_, -1)) != 0) return fail(errno);

    // Swapped, the new file's name holds the earlier file until the swap is known to last.
    bool swapped = false;
    if (replaces_) {
        if (file_writes().exchange(new_file_.c_str(), target_.c_str()) == 0)
            swapped = true;
        else if (!Cannot_Swap(errno))
            return fail(errno);
    }
    if (!swapped && file_writes().rename(new_file_.c_str(), target_.c_str()) != 0) return fail(errno);
    const std::string put_in_place = std::exchange(new_file_, {});

    if (const int error = Sync_Folder(Folder_Of(target_)); error != 0) {
        // The earlier file (or none) goes back under the target's name, and the new bytes go.
        if (swapped && file_writes().exchange(put_in_place.c_str(), target_.c_str()) == 0) new_file_ = put_in_place;
        if (!replaces_) file_writes().remove(target_.c_str());
        // Where that failed too, the earlier file stays under the new file's name, never removed.
        return fail(error);
    }
    done_ = true;
    if (swapped) ::unlink(put_in_place.c_str());
    return true;
}

int Write_Whole_File(const std::string& target, std::string_view bytes) {
    Whole_File_Writer writer(target);
    writer.write(bytes);
    writer.commit();
    return writer.error();
}

}  // namespace kv::platform
