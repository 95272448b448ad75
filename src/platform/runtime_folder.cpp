#include "platform/runtime_folder.h"

#include <QStandardPaths>

namespace kv::platform {

// Qt's runtime location follows the rule above: it accepts only a real folder (no link) owned by
// this user with access for this user alone.
std::string Private_Runtime_Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
}

}  // namespace kv::platform
