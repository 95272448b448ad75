/*
 * Starts another program as a detached process through Qt.
 */
#include "platform/program_launcher.h"

#include "platform/seam.h"

#include <QProcess>
#include <QString>

namespace kv::platform {
namespace {
class DetachedProgramLauncher final : public ProgramLauncher {
public:
    bool start(const std::string& program) override {
        // The whole path is the program and the argument list is empty, so spaces in the path do
        // not split it.
        return QProcess::startDetached(QString::fromStdString(program), {});
    }
};
}  // namespace

ProgramLauncher& ProgramLauncher::real() {
    static DetachedProgramLauncher instance;
    return instance;
}

ProgramLauncher& program_launcher() { return Seam<ProgramLauncher>::get(); }

}  // namespace kv::platform
