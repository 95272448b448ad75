/*
 * Delivers trace lines as single datagrams to a local socket. Looking for the viewer also stores
 * the socket's path, and sending uses that stored path, so a search has to come before the first
 * send. Each send opens and closes its own socket, so no connection is kept between lines.
 */
#include "platform/trace_sink.h"

#include "platform/runtime_folder.h"
#include "platform/seam.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kv::platform {

std::string Trace_Socket_Path() {
    const std::string folder = Private_Runtime_Folder();
    if (folder.empty()) return {};
    return folder + "/kelvaron-trace.sock";
}

namespace {
class SocketTraceSink final : public TraceSink {
public:
    bool find_viewer() override {
        path_ = Trace_Socket_Path();
        if (path_.empty()) return false;
        struct stat st {};
        return ::stat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
    }

    void send(const std::string& bytes) override {
        sockaddr_un address{};
        // The path needs room for its closing NUL, which the copy below includes; one that fills
        // sun_path or exceeds it is dropped unsent.
        if (path_.size() >= sizeof(address.sun_path)) return;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        timeval timeout{5, 0};  // a viewer that does not take the line holds us 5 s at most
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        (void)::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::close(fd);
    }

private:
    std::string path_;
};
}  // namespace

TraceSink& TraceSink::real() {
    // Built on the first call and then shared, so the stored path lasts from one call to the next.
    static SocketTraceSink instance;
    return instance;
}

TraceSink& trace_sink() { return Seam<TraceSink>::get(); }

}  // namespace kv::platform
