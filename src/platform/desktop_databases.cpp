#include "platform/desktop_databases.h"

#include "platform/seam.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace kv::platform {
namespace {

// How long one cache rebuild may take before it is left to finish on its own.
constexpr int Tool_Timeout_ms = 30000;

// Runs an installed tool with its arguments (never through a shell); nothing when the tool is
// not installed.
void run_tool(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (process.waitForStarted()) process.waitForFinished(Tool_Timeout_ms);
}

class ToolDesktopDatabases final : public DesktopDatabases {
public:
    void refresh(const std::string& mime_folder, const std::string& applications_folder) override {
        run_tool(QStringLiteral("update-mime-database"), {QString::fromStdString(mime_folder)});
        run_tool(QStringLiteral("update-desktop-database"), {QString::fromStdString(applications_folder)});
    }
};

}  // namespace

DesktopDatabases& DesktopDatabases::real() {
    static ToolDesktopDatabases instance;
    return instance;
}

DesktopDatabases& desktop_databases() { return Seam<DesktopDatabases>::get(); }

}  // namespace kv::platform
