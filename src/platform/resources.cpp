/*
 * Reads what Qt's resource system holds under ":/", either as raw bytes or as a picture, and
 * reports a missing resource by an empty result instead of an error.
 */
#include "platform/resources.h"

#include <QFile>
#include <QString>

namespace kv::platform {

std::optional<std::vector<std::uint8_t>> Load_Resource_Data(int32_t number, std::string_view type) {
    QFile resource(QStringLiteral(":/%1/%2").arg(QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())))
                       .arg(number));
    if (!resource.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = resource.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

QImage Load_Bitmap_Resource(std::string_view name) {
    const QString path = QStringLiteral(":/BITMAP/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // The order decides: a name that exists in both formats gives the .bmp, and the .png is looked
    // at only when there is no .bmp.
    for (const char* extension : {".bmp", ".png"}) {
        const QString file = path + QLatin1String(extension);
        if (QFile::exists(file)) return QImage(file);
    }
    return {};
}

}  // namespace kv::platform
