#include "platform/instance_guard.h"

#include "platform/runtime_folder.h"
#include "platform/seam.h"

#include <QDir>
#include <QLockFile>
#include <string>

namespace kv::platform {

LockFileInstanceGuard::LockFileInstanceGuard(std::string lock_path) : lock_path_(std::move(lock_path)) {
    if (lock_path_.empty()) {
        QString folder = QString::fromStdString(Private_Runtime_Folder());
        if (folder.isEmpty()) folder = QDir::tempPath();
        lock_path_ = QDir(folder).filePath("kelvaron.lock").toStdString();
    }
}

LockFileInstanceGuard::~LockFileInstanceGuard() = default;

bool LockFileInstanceGuard::claim_single_instance() {
    if (lock_ && lock_->isLocked()) return true;
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(lock_path_));
    lock_->setStaleLockTime(0);  // a lock left by a crashed run is recognised by its process id
    return lock_->tryLock(0);
}

InstanceGuard& InstanceGuard::real() {
    static LockFileInstanceGuard instance;
    return instance;
}

InstanceGuard& instance_guard() { return Seam<InstanceGuard>::get(); }

}  // namespace kv::platform
