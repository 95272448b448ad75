#pragma once
// Moving a file to a new name on the same file system in one step, never over an existing file. The
// real one renames and lets the file system refuse a name that exists; tests install one that
// fails, as a drive that cannot be written would.
#include <string>

namespace kv::platform {

class File_Moves {
public:
    virtual ~File_Moves() = default;
    // Moves `from` to `to`. 0 on success, else the system's error number (ENOENT: no `from`,
    // EEXIST: `to` exists); on failure `from` stays where it was and nothing is replaced.
    virtual int move_without_replacing(const std::string& from, const std::string& to) = 0;

    static File_Moves& real();
};

File_Moves& file_moves();

// Test stand-in: refuses every move with `error` and counts the attempts.
class FailingFileMoves final : public File_Moves {
public:
    explicit FailingFileMoves(int error) : error_(error) {}
    int move_without_replacing(const std::string&, const std::string&) override {
        ++attempts_;
        return error_;
    }
    int attempts() const { return attempts_; }

private:
    int error_;
    int attempts_ = 0;
};

}  // namespace kv::platform
