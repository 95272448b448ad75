#pragma once
// Saving a file whole: the one way every file the program writes as a whole (result and heat
// files, exports, settings, the registry store, desktop entries, copies) reaches the disk.
//
// The bytes go into a new file beside the target, every write checked; that file is pushed to
// the disk, closed (the result checked: some file systems report a failed write only there),
// takes the target's name in one step, and the folder is pushed to the disk so that the new name
// lasts. Every step goes through the file-writes seam (file_writes.h). When any step fails, the
// new file is removed, the target is left byte for byte as it was (or absent, when there was
// none) and the failure is given back: nothing is taken for saved that is not on the disk.
//
// The target's place is taken by swapping the two names, so that a folder that cannot be
// pushed to the disk after the swap gets the earlier file back; where the file system cannot
// swap, a plain rename replaces the target and that last step can no longer be undone.
//
// A target that is a symbolic link keeps its link: the file it names is the one replaced. An
// existing file without write permission is never replaced (EACCES), nor is anything that is not
// a file (EISDIR for a folder, EINVAL otherwise). A replaced file keeps its permission bits; a
// new one takes the user's default ones.
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kv::platform {

class Whole_File_Writer {
public:
    // Makes the new file beside `target`; a failure is kept in error().
    explicit Whole_File_Writer(const std::string& target);
    // A save not committed leaves nothing behind.
    ~Whole_File_Writer();
    Whole_File_Writer(const Whole_File_Writer&) = delete;
    Whole_File_Writer& operator=(const Whole_File_Writer&) = delete;

    // Appends the bytes; false once any step has failed.
    bool write(std::string_view bytes);
    // Puts the written file in the target's place; false (the target as it was) when any step
    // failed, now or before.
    bool commit();
    // The system's error number of the first step that failed; 0 while none has.
    int error() const { return error_; }

private:
    bool fail(int error);
    void drop_new_file();

    std::string target_;
    std::string new_file_;
    int fd_ = -1;
    off_t written_ = 0;
    int error_ = 0;
    bool replaces_ = false;  // a file of the target's name was there
    bool done_ = false;
};

// Saves `bytes` whole as `target`; 0, or the system's error number of the step that failed.
int Write_Whole_File(const std::string& target, std::string_view bytes);

}  // namespace kv::platform
