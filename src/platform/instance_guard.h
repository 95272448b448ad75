#pragma once
// Tells whether another instance of the program is already running: in this session (the
// user's runtime folder), or with the same data folder from another session, where both would
// write their whole files over each other's.
#include <memory>
#include <string>

class QLockFile;

namespace kv::platform {

class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    // True when this is the only running instance; the claim holds until the program ends.
    virtual bool claim_single_instance() = 0;
    // True when no other running instance has claimed the folder `folder` (the one that holds
    // the program's data files), whatever path it was reached by; the claim holds until the
    // program ends. A missing folder is made and claimed; one that cannot be made or opened,
    // or is on a file system that cannot lock, is not refused.
    virtual bool claim_data_folder(const std::string& folder) = 0;

    static InstanceGuard& real();
};

InstanceGuard& instance_guard();

// The real guard: a lock file in the user's runtime folder, and a lock on the data folder itself
// (the system releases it when the program ends, however it ends).
class LockFileInstanceGuard final : public InstanceGuard {
public:
    explicit LockFileInstanceGuard(std::string lock_path = {});
    ~LockFileInstanceGuard() override;
    bool claim_single_instance() override;
    bool claim_data_folder(const std::string& folder) override;

private:
    std::string lock_path_;
    std::unique_ptr<QLockFile> lock_;
    int folder_fd_ = -1;  // the claimed data folder, open while claimed
};

class FakeInstanceGuard final : public InstanceGuard {
public:
    bool claim_single_instance() override { return !other_running_; }
    bool claim_data_folder(const std::string& folder) override {
        claimed_folder_ = folder;
        return !data_folder_in_use_;
    }
    void set_other_instance_running(bool running) { other_running_ = running; }
    void set_data_folder_in_use(bool in_use) { data_folder_in_use_ = in_use; }
    // The folder the last claim named.
    const std::string& claimed_folder() const { return claimed_folder_; }

private:
    bool other_running_ = false;
    bool data_folder_in_use_ = false;
    std::string claimed_folder_;
};

}  // namespace kv::platform
