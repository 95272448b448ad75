#pragma once
// Where trace lines go: an outside trace viewer listening on a datagram socket in the
// user's private runtime folder (runtime_folder.h), never in a folder other users can reach,
// since the lines carry file paths. The viewer counts as found when its socket is there.
#include <string>
#include <vector>

namespace kv::platform {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual bool find_viewer() = 0;
    // Sends one line (bytes as they go on the wire, no terminating zero). Failures are ignored.
    virtual void send(const std::string& bytes) = 0;

    static TraceSink& real();
};

TraceSink& trace_sink();

// The socket path the viewer listens on: kelvaron-trace.sock in the private runtime folder;
// empty when the user has no such folder (then no viewer is found).
std::string Trace_Socket_Path();

class RecordingTraceSink final : public TraceSink {
public:
    bool find_viewer() override {
        ++searches_;
        return viewer_present_;
    }
    void send(const std::string& bytes) override { lines_.push_back(bytes); }

    void set_viewer_present(bool present) { viewer_present_ = present; }
    int searches() const { return searches_; }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    bool viewer_present_ = true;
    int searches_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace kv::platform
