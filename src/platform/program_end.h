#pragma once
// Ending the program at once, without closing any window (the error report's "Exit program",
// the start-up's refusals). The caller returns right after the call.
#include <vector>

namespace kv::platform {

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void end_now(int exit_code) = 0;

    static ProgramEnd& real();
};

ProgramEnd& program_end();

class RecordingProgramEnd final : public ProgramEnd {
public:
    void end_now(int exit_code) override { codes_.push_back(exit_code); }
    bool ended() const { return !codes_.empty(); }
    const std::vector<int>& codes() const { return codes_; }

private:
    std::vector<int> codes_;
};

}  // namespace kv::platform
