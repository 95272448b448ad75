#pragma once
// Starting another program. The program file is started directly, with no arguments and never
// through a shell, so nothing in its path can become a command. Tests record what would start.
#include <string>
#include <vector>

namespace kv::platform {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts the program file `program` on its own (it outlives this one); false when it could
    // not be started.
    virtual bool start(const std::string& program) = 0;

    static ProgramLauncher& real();
};

ProgramLauncher& program_launcher();

// Records the programs it is asked to start and starts none; `refuse` makes every start fail.
class RecordingProgramLauncher final : public ProgramLauncher {
public:
    bool start(const std::string& program) override {
        started_.push_back(program);
        return !refuse_;
    }
    const std::vector<std::string>& started() const { return started_; }
    void refuse(bool refuse) { refuse_ = refuse; }

private:
    std::vector<std::string> started_;
    bool refuse_ = false;
};

}  // namespace kv::platform
