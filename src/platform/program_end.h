#pragma once
// Ending the program at once, without closing any window (the error report's "Exit program",
// the start-up's refusals). The caller returns right after the call.
#include <vector>

namespace kv::platform {

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void end_now(int exit_code) = 0;
    // Ends the program the ordinary way once every window has been unloaded (File > Exit): the
    // event loop returns, and whatever the program holds is released on the way out, the
    // single-instance lock included. Windows that only hid themselves do not keep it running.
    virtual void end_event_loop(int exit_code) = 0;

    static ProgramEnd& real();
};

ProgramEnd& program_end();

class RecordingProgramEnd final : public ProgramEnd {
public:
    void end_now(int exit_code) override { codes_.push_back(exit_code); }
    void end_event_loop(int exit_code) override { loop_codes_.push_back(exit_code); }
    bool ended() const { return !codes_.empty(); }
    const std::vector<int>& codes() const { return codes_; }
    bool event_loop_ended() const { return !loop_codes_.empty(); }
    const std::vector<int>& event_loop_codes() const { return loop_codes_; }

private:
    std::vector<int> codes_;
    std::vector<int> loop_codes_;
};

}  // namespace kv::platform
