#pragma once
// A real file system of a few kilobytes (tmpfs) mounted on a folder of the test's, for the tests
// that need a real full disk. Only where the test may mount one (root with the right to mount);
// elsewhere mounted() is false and the test skips, as the permission tests skip as root.
#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace kv::test {

class Small_File_System {
public:
    Small_File_System(const std::string& folder, int kilobytes) : folder_(folder) {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        mounted_ = ::mount("kelvaron-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~Small_File_System() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    Small_File_System(const Small_File_System&) = delete;
    Small_File_System& operator=(const Small_File_System&) = delete;

    bool mounted() const { return mounted_; }

    // Takes every byte of room that is left, with a file of its own.
    void Fill() {
        const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return;
        const std::string block(512, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    // Gives the room back.
    void Make_Room() {
        std::error_code ignored;
        std::filesystem::remove(Filler(), ignored);
    }

private:
    std::string Filler() const { return folder_ + "/filler"; }

    std::string folder_;
    bool mounted_ = false;
};

}  // namespace kv::test
