#include "platform/instance_guard.h"

#include "platform/runtime_folder.h"
#include "platform/seam.h"

#include <QDir>
#include <QLockFile>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace kv::platform {

LockFileInstanceGuard::LockFileInstanceGuard(std::string lock_path) : lock_path_(std::move(lock_path)) {
    if (lock_path_.empty()) {
        QString folder = QString::fromStdString(Private_Runtime_Folder());
        if (folder.isEmpty()) folder = QDir::tempPath();
        lock_path_ = QDir(folder).filePath("kelvaron.lock").toStdString();
    }
}

LockFileInstanceGuard::~LockFileInstanceGuard() {
    if (folder_fd_ >= 0) ::close(folder_fd_);
}

bool LockFileInstanceGuard::claim_single_instance() {
    if (lock_ && lock_->isLocked()) return true;
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(lock_path_));
    lock_->setStaleLockTime(0);  // a lock left by a crashed run is recognised by its process id
    return lock_->tryLock(0);
}

bool LockFileInstanceGuard::claim_data_folder(const std::string& folder) {
    if (folder_fd_ >= 0) return true;
    // The lock belongs to the folder, not to the path: another path to it (a link, another
    // mount of it) meets the same lock.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // A folder not there yet is made now: the program makes its data folder in it later,
        // and a second program started then must meet the claim of this one.
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error != EWOULDBLOCK;
    }
    folder_fd_ = fd;
    return true;
}

InstanceGuard& InstanceGuard::real() {
    static LockFileInstanceGuard instance;
    return instance;
}

InstanceGuard& instance_guard() { return Seam<InstanceGuard>::get(); }

}  // namespace kv::platform
