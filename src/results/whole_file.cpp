#include "results/whole_file.h"

#include "support/errors.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kv {

void Write_File_Whole(const std::string& path, std::string_view bytes) {
    if (path.empty()) Raise(errBadFileName);
    const QFileInfo target(QString::fromStdString(path));
    if (!target.dir().exists()) Raise(errPathNotFound);
    if (target.exists() && !target.isFile()) Raise(errPathFileAccess);
    // QSaveFile refuses a file it may not write, but root may write anything: the permission
    // bits decide here, as they do for every write-protected file of the program.
    if (target.exists() && Is_Read_Only(path)) Raise(errPermissionDenied);

    QSaveFile file(target.filePath());
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size || !file.commit()) {
        const std::string reason = file.errorString().toStdString();
        Raise(errPathFileAccess, Error_Description(errPathFileAccess) + ": " + path + ": " + reason);
    }
}

}  // namespace kv
