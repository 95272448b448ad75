#pragma once
// A flag set for as long as a procedure runs and cleared on every way out: the guards of the
// field display, the magnifier and playback against a second run started from a nested event.
namespace kv {

class Busy_While {
public:
    explicit Busy_While(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy_While() { flag_ = false; }
    Busy_While(const Busy_While&) = delete;
    Busy_While& operator=(const Busy_While&) = delete;

private:
    bool& flag_;
};

}  // namespace kv
