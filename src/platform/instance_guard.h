#pragma once
// Tells whether another instance of the program is already running.
#include <memory>

class QLockFile;

namespace kv::platform {

class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    // True when this is the only running instance; the claim holds until the program ends.
    virtual bool claim_single_instance() = 0;

    static InstanceGuard& real();
};

InstanceGuard& instance_guard();

// The real guard: a lock file in the user's runtime folder.
class LockFileInstanceGuard final : public InstanceGuard {
public:
    explicit LockFileInstanceGuard(std::string lock_path = {});
    ~LockFileInstanceGuard() override;
    bool claim_single_instance() override;

private:
    std::string lock_path_;
    std::unique_ptr<QLockFile> lock_;
};

class FakeInstanceGuard final : public InstanceGuard {
public:
    bool claim_single_instance() override { return !other_running_; }
    void set_other_instance_running(bool running) { other_running_ = running; }

private:
    bool other_running_ = false;
};

}  // namespace kv::platform
