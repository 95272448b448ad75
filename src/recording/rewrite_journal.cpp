#include "recording/rewrite_journal.h"

#include "platform/dialogs.h"
#include "platform/file_moves.h"
#include "platform/file_writes.h"
#include "recording/header_area.h"
#include "recording/rewrite_journal_format.h"
#include "support/errors.h"
#include "support/trace.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

// Every file system allocates at least this many bytes at a time, so a run of fewer bytes
// between two written bytes lies in blocks that hold written bytes: writing it needs no room.
constexpr int64_t Smallest_Block = 512;
// Names tried when setting a journal aside.
constexpr int Set_Aside_Names = 100;

std::string Part_Path(const std::string& journal_path) { return journal_path + ".part"; }

// Makes a rename or a removal in the folder of `path` last.
void Sync_Folder_Of(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Raise(errPathFileAccess);
    const int synced = platform::file_writes().sync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0 && error != EINVAL) Raise(57);
}

void Remove_Quietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Makes the journal whole under another name, then gives it its name: the journal that an
// open finds is always a whole one.
void Write_Journal(const std::string& journal_path, const Rewrite_Journal& journal) {
    const std::string part = Part_Path(journal_path);
    Remove_Quietly(part);
    try {
        const std::string bytes = Encode_Rewrite_Journal(journal);
        Binary_File out(part, Binary_File::Mode::Create_New);
        out.write_at(0, bytes.data(), bytes.size());
        out.flush();
        out.close();
        std::error_code error;
        std::filesystem::rename(part, journal_path, error);
        if (error) Raise(errPathFileAccess, "The rewrite journal could not be made: " + error.message());
        Sync_Folder_Of(journal_path);
    } catch (...) {
        Remove_Quietly(part);
        Remove_Quietly(journal_path);
        throw;
    }
}

std::optional<std::string> Read_Whole(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > Longest_Journal_File()) return std::nullopt;
    const Binary_File in(path);
    std::string bytes(static_cast<size_t>(size), '\0');
    bytes.resize(in.read_at(0, bytes.data(), bytes.size()));
    return bytes;
}

// A journal whose job is done (or that can do none) goes. When it cannot be removed it stays
// harmless: it still names the file, and its bytes show what the file holds.
void Drop_Journal(const std::string& journal_path) {
    if (platform::file_writes().remove(journal_path.c_str()) != 0) {
        Trace_Line("*Rewrite journal could not be removed: " + journal_path);
        return;
    }
    try {
        Sync_Folder_Of(journal_path);
    } catch (const std::exception&) {
        // The journal is gone for this run; should it come back after a power cut, the next
        // open finds the bytes it names old or new and drops it again.
    }
}

// ---- Making a journal ----

// The union of the patches' ranges, sorted and merged, cut at the file's end: bytes beyond it
// were never there to be lost.
std::vector<Byte_Range> Patched_Ranges(std::span<const Byte_Patch> patches, int64_t file_size) {
    std::vector<Byte_Range> ranges;
    for (const Byte_Patch& patch : patches) {
        const int64_t end = std::min(file_size, patch.offset + static_cast<int64_t>(patch.bytes.size()));
        if (end > patch.offset) ranges.push_back({patch.offset, end});
    }
    std::sort(ranges.begin(), ranges.end(), [](const Byte_Range& a, const Byte_Range& b) { return a.begin < b.begin; });
    std::vector<Byte_Range> merged;
    for (const Byte_Range& range : ranges) {
        if (!merged.empty() && range.begin <= merged.back().end)
            merged.back().end = std::max(merged.back().end, range.end);
        else
            merged.push_back(range);
    }
    return merged;
}

// The bytes `range` holds once the patches are written, in their order.
std::string New_Bytes(const Journaled_Range& range, std::span<const Byte_Patch> patches) {
    std::string bytes = range.old_bytes;
    for (const Byte_Patch& patch : patches) {
        const int64_t begin = std::max(range.offset, patch.offset);
        const int64_t end = std::min(range.end(), patch.offset + static_cast<int64_t>(patch.bytes.size()));
        if (begin < end)
            bytes.replace(static_cast<size_t>(begin - range.offset), static_cast<size_t>(end - begin),
                          patch.bytes.substr(static_cast<size_t>(begin - patch.offset), static_cast<size_t>(end - begin)));
    }
    return bytes;
}

// The checksum of the bytes that follow the header area: another recording of the same length
// put into the same file differs there.
uint64_t Following_Bytes_Checksum(const Binary_File& file, const Byte_Range& area) {
    const std::vector<uint8_t> bytes = file.read_bytes(area.end, Following_Bytes_Checked);
    return Journal_Checksum(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Rewrite_Journal Make_Journal(const Binary_File& file, std::span<const Byte_Patch> patches) {
    const File_Identity identity = file.identity();
    const Byte_Range area = Recording_Header_Area(file);
    Rewrite_Journal journal{identity.device, identity.inode, file.size(), file.size(),
                            Following_Bytes_Checksum(file, area), Checksum_Start, {}};
    for (const Byte_Patch& patch : patches)
        journal.size_after = std::max(journal.size_after, patch.offset + static_cast<int64_t>(patch.bytes.size()));
    int64_t journaled = 0;
    for (const Byte_Range& range : Patched_Ranges(patches, journal.size_before)) {
        // A journal naming bytes outside the header area would never be applied at an open.
        if (!area.holds(range.begin, range.end - range.begin))
            Raise(errInvalidCall, "A header rewrite outside the header area of " + file.path());
        journaled += range.end - range.begin;
        if (journaled > Largest_Journaled_Bytes) Raise(errInvalidCall, "A rewrite this large is not journaled");
        Journaled_Range& kept = journal.ranges.emplace_back(Journaled_Range{range.begin, {}});
        kept.old_bytes.resize(static_cast<size_t>(range.end - range.begin));
        file.read_filled(range.begin, kept.old_bytes.data(), kept.old_bytes.size());
        journal.new_bytes_checksum = Journal_Checksum(New_Bytes(kept, patches), journal.new_bytes_checksum);
    }
    return journal;
}

// ---- Looking at a journal ----

std::vector<std::string> Bytes_Now(const Binary_File& file, const Rewrite_Journal& journal) {
    std::vector<std::string> now;
    for (const Journaled_Range& range : journal.ranges) {
        std::string& bytes = now.emplace_back(range.old_bytes.size(), '\0');
        file.read_filled(range.offset, bytes.data(), bytes.size());
    }
    return now;
}

bool Holds_Old_Bytes(const Rewrite_Journal& journal, const std::vector<std::string>& now) {
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != journal.ranges[i].old_bytes) return false;
    return true;
}

bool Holds_New_Bytes(const Rewrite_Journal& journal, const std::vector<std::string>& now) {
    uint64_t checksum = Checksum_Start;
    for (const std::string& bytes : now) checksum = Journal_Checksum(bytes, checksum);
    return checksum == journal.new_bytes_checksum;
}

// Written for this file, by device and inode, at a length the rewrite left it (a rewrite can
// only make a file longer) and with the same bytes after the header, and naming only bytes of
// its header area.
bool Belongs_To(const Rewrite_Journal& journal, const Binary_File& file) {
    const File_Identity identity = file.identity();
    const int64_t size = file.size();
    if (identity != File_Identity{journal.device, journal.inode} || size < journal.size_before || size > journal.size_after)
        return false;
    const Byte_Range area = Recording_Header_Area(file);
    if (Following_Bytes_Checksum(file, area) != journal.following_bytes_checksum) return false;
    return std::all_of(journal.ranges.begin(), journal.ranges.end(), [&](const Journaled_Range& range) {
        return area.holds(range.offset, static_cast<int64_t>(range.old_bytes.size()));
    });
}

// Writes back the old bytes where the file holds others, run by run: bytes that hold their old
// value are not written, so never-written stretches need no room.
void Put_Back(Binary_File& file, const Rewrite_Journal& journal, const std::vector<std::string>& now) {
    bool written = false;
    for (size_t i = 0; i < now.size(); ++i) {
        const std::string& old_bytes = journal.ranges[i].old_bytes;
        const auto differs = [&](int64_t at) { return now[i][static_cast<size_t>(at)] != old_bytes[static_cast<size_t>(at)]; };
        const auto length = static_cast<int64_t>(old_bytes.size());
        for (int64_t at = 0; at < length;) {
            if (!differs(at)) {
                ++at;
                continue;
            }
            // The run goes on until a block's length of bytes in a row holds the old ones.
            int64_t end = at + 1;
            for (int64_t probe = end; probe < length && probe - end < Smallest_Block; ++probe)
                if (differs(probe)) end = probe + 1;
            file.write_at(journal.ranges[i].offset + at, old_bytes.data() + at, static_cast<size_t>(end - at));
            written = true;
            at = end;
        }
    }
    if (written) file.flush();
}

// ---- A journal that is not applied ----

void Set_Aside(const std::string& journal_path) {
    std::string aside;
    int moved = ENOENT;
    for (int attempt = 1; attempt <= Set_Aside_Names; ++attempt) {
        aside = Set_Aside_Journal_Path(journal_path, attempt);
        moved = platform::file_moves().move_without_replacing(journal_path, aside);
        if (moved != EEXIST) break;
    }
    Trace_Line("*Rewrite journal not applied: " + journal_path);
    MsgBox("A header journal found beside this recording does not belong to it and was not applied; the "
           "recording is left as it is. " +
               (moved == 0 ? "The journal was renamed to " + aside
                           : "The journal could not be renamed and stays as " + journal_path),
           platform::vbOKOnly | platform::vbExclamation);
}

// Looks at the journal of `file` (open for reading at least) and puts the old bytes back through
// `writable`, which gives the file open for writing.
template <class Writable_File>
Journal_Recovery Recover(const Binary_File& file, Writable_File&& writable) {
    const std::string journal_path = Rewrite_Journal_Path(file.path());
    Remove_Quietly(Part_Path(journal_path));  // a journal never finished: the file was not touched
    if (!std::filesystem::exists(journal_path)) return Journal_Recovery::None;
    try {
        const std::optional<std::string> bytes = Read_Whole(journal_path);
        const Decoded_Journal decoded = bytes ? Decode_Rewrite_Journal(*bytes) : Decoded_Journal{};
        if (decoded.form == Journal_Form::Damaged) {
            // Renamed only once whole, so it was damaged afterwards: nothing can be put back.
            Trace_Line("*Rewrite journal not readable, removed: " + journal_path);
            Drop_Journal(journal_path);
            return Journal_Recovery::None;
        }
        // The previous form does not say which file it was written for.
        if (decoded.form == Journal_Form::Previous || !Belongs_To(decoded.journal, file)) {
            Set_Aside(journal_path);
            return Journal_Recovery::Set_Aside;
        }
        const std::vector<std::string> now = Bytes_Now(file, decoded.journal);
        if (Holds_Old_Bytes(decoded.journal, now) || Holds_New_Bytes(decoded.journal, now)) {
            Drop_Journal(journal_path);
            return Journal_Recovery::None;
        }
        Put_Back(writable(), decoded.journal, now);
        Drop_Journal(journal_path);
        Trace_Line("*Interrupted rewrite undone: " + file.path());
        return Journal_Recovery::Restored;
    } catch (const std::exception&) {
        return Journal_Recovery::Failed;
    }
}

}  // namespace

std::string Rewrite_Journal_Path(const std::string& path) { return path + ".journal"; }

std::string Set_Aside_Journal_Path(const std::string& journal_path, int attempt) {
    return journal_path + ".not-applied" + (attempt > 1 ? "-" + std::to_string(attempt) : std::string());
}

Journal_Recovery Recover_Interrupted_Rewrite(const std::string& path) {
    if (!std::filesystem::exists(Rewrite_Journal_Path(path)) && !std::filesystem::exists(Part_Path(Rewrite_Journal_Path(path))))
        return Journal_Recovery::None;
    try {
        const Binary_File file(path);
        std::optional<Binary_File> for_writing;
        return Recover(file, [&]() -> Binary_File& {
            for_writing.emplace(path, Binary_File::Mode::Read_Write);
            return *for_writing;
        });
    } catch (const std::exception&) {
        return Journal_Recovery::Failed;
    }
}

Journal_Recovery Recover_Interrupted_Rewrite(Binary_File& file) {
    return Recover(file, [&]() -> Binary_File& { return file; });
}

void Rewrite_Failure_Atomic(Binary_File& file, std::span<const Byte_Patch> patches) {
    if (patches.empty()) return;
    // A rewrite interrupted before is undone first: its journal holds the only copy of the
    // bytes that the file held before it.
    if (Recover_Interrupted_Rewrite(file) == Journal_Recovery::Failed)
        Raise(57, "An interrupted rewrite of " + file.path() + " could not be undone");
    for (const Byte_Patch& patch : patches)
        if (patch.offset < 0) Raise(63);
    const Rewrite_Journal journal = Make_Journal(file, patches);
    // A full disk refuses the rewrite here, before any byte is written.
    for (const Byte_Patch& patch : patches) file.reserve(patch.offset, static_cast<int64_t>(patch.bytes.size()));

    const std::string journal_path = Rewrite_Journal_Path(file.path());
    Write_Journal(journal_path, journal);
    try {
        for (const Byte_Patch& patch : patches) file.write_at(patch.offset, patch.bytes.data(), patch.bytes.size());
        file.flush();
    } catch (...) {
        try {
            Put_Back(file, journal, Bytes_Now(file, journal));
            Drop_Journal(journal_path);
        } catch (const std::exception&) {
            // The journal stays: the next open puts the bytes back.
        }
        throw;
    }
    // Done: should the journal stay, its ranges hold its new bytes and the next open drops it.
    Drop_Journal(journal_path);
}

}  // namespace kv
