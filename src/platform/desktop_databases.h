#pragma once
// The desktop's caches of file types and of the programs that open them. After the program
// registers itself for a file type (a desktop entry and a MIME type package under the user's
// data folder), the caches are rebuilt so that the desktop sees the change at once. The real
// one runs update-mime-database and update-desktop-database when they are installed and does
// nothing for a tool that is not; tests record the requests.
#include <string>
#include <vector>

namespace kv::platform {

class DesktopDatabases {
public:
    virtual ~DesktopDatabases() = default;
    // Rebuilds the MIME type cache of `mime_folder` (".../mime") and the desktop entry cache of
    // `applications_folder` (".../applications"). Never fails: a missing tool or a failed run
    // leaves the caches to be rebuilt by the desktop itself.
    virtual void refresh(const std::string& mime_folder, const std::string& applications_folder) = 0;

    static DesktopDatabases& real();
};

DesktopDatabases& desktop_databases();

class RecordingDesktopDatabases final : public DesktopDatabases {
public:
    void refresh(const std::string& mime_folder, const std::string& applications_folder) override {
        refreshed_.push_back(mime_folder + "|" + applications_folder);
    }
    // "mime folder|applications folder" for each request.
    const std::vector<std::string>& refreshed() const { return refreshed_; }

private:
    std::vector<std::string> refreshed_;
};

}  // namespace kv::platform
