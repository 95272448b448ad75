/*
 * Looks up the drive that holds a folder and turns its type into a text to show. Each
 * std::exception raised on the way is caught and becomes the returned text, so the caller needs no
 * handling of its own for them.
 */
#include "results/drive_kind.h"

#include "platform/drives.h"
#include "support/errors.h"

namespace kv {

namespace {

constexpr int32_t errDeviceUnavailable = 68;

}  // namespace

std::string Drive_Kind_Text(const std::string& folder, const std::string& shown_text) {
    try {
        // The empty test has to come first, since front() on an empty string is undefined.
        if (folder.empty() || folder.front() != '/') Raise(errInvalidCall);
        const platform::Drive_Info drive = platform::drives().drive_of(folder);
        if (!drive.found) Raise(errDeviceUnavailable);
        switch (drive.type) {
        case platform::Drive_Type::Removable: return "Removable";
        case platform::Drive_Type::Fixed: return "Local";
        case platform::Drive_Type::Network: return drive.share_name;
        default: return shown_text;
        }
    } catch (const std::exception&) {
        return As_Runtime_Error(std::current_exception()).description();
    }
}

}  // namespace kv
