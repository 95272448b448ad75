/*
 * Reads the source block by block into a Whole_File_Writer and commits it as the last step; a
 * failed read or write, or a cancel, returns before that commit.
 */
#include "platform/file_copy.h"

#include "platform/whole_file_write.h"

#include <QFile>
#include <string_view>
#include <vector>

namespace kv::platform {

namespace {
constexpr qint64 Block_Bytes = 1 << 20;
}  // namespace

bool Copy_File_With_Progress(const std::string& source, const std::string& destination,
                             const Copy_Progress_Routine& progress) {
    QFile from(QString::fromStdString(source));
    if (!from.open(QIODevice::ReadOnly)) return false;
    Whole_File_Writer to(destination);
    if (to.error() != 0) return false;
    const qint64 total = from.size();
    qint64 copied = 0;
    const auto go_on = [&] { return !progress || progress(total, copied) == Copy_Progress::Continue; };
    if (!go_on()) return false;
    std::vector<char> block(static_cast<size_t>(Block_Bytes));
    while (true) {
        const qint64 read = from.read(block.data(), Block_Bytes);
        if (read < 0) return false;
        // An empty source ends here at once: the routine has heard 0 of 0 bytes and an empty copy
        // is committed.
        if (read == 0) break;
        if (!to.write(std::string_view(block.data(), static_cast<size_t>(read)))) return false;
        copied += read;
        // A cancel after the last block still counts, although all bytes are written by then.
        if (!go_on()) return false;
    }
    return to.commit();
}

}  // namespace kv::platform
