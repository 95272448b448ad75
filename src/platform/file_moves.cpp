#include "platform/file_moves.h"

#include "platform/seam.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// A hard link refuses an existing name, after which the old name goes: the refusing move on a
// file system whose rename has no such form.
int Link_Then_Unlink(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) {
        const int failure = errno;
        ::unlink(to.c_str());
        return failure;
    }
    return 0;
}

class Renaming_File_Moves final : public File_Moves {
public:
    int move_without_replacing(const std::string& from, const std::string& to) override {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
        const int failure = errno;
        if (failure != EINVAL && failure != ENOSYS && failure != ENOTSUP) return failure;
        const int linked = Link_Then_Unlink(from, to);
        if (linked != EPERM && linked != ENOTSUP) return linked;
        // Neither refusing form works here (no hard links either): look, then rename.
        if (!Exists(from)) return ENOENT;
        if (Exists(to)) return EEXIST;
        return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
};

}  // namespace

File_Moves& File_Moves::real() {
    static Renaming_File_Moves instance;
    return instance;
}

File_Moves& file_moves() { return Seam<File_Moves>::get(); }

}  // namespace kv::platform
