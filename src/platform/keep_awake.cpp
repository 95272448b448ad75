#include "platform/keep_awake.h"

#include "platform/seam.h"

#include <QProcess>
#include <QStandardPaths>

namespace kv::platform {
namespace {
// Asks the desktop to reset its idle timer. xdg-screensaver knows each desktop's own way.
class DesktopKeepAwake final : public KeepAwake {
public:
    void poke() override {
        static const QString tool = QStandardPaths::findExecutable("xdg-screensaver");
        if (!tool.isEmpty()) QProcess::startDetached(tool, {"reset"});
    }
};
}  // namespace

KeepAwake& KeepAwake::real() {
    static DesktopKeepAwake instance;
    return instance;
}

KeepAwake& keep_awake() { return Seam<KeepAwake>::get(); }

}  // namespace kv::platform
