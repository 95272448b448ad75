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
#include <cstring>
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

// Makes the journal's file, new: a name the file system refuses (a recording's name near the
// longest a name may be leaves no room for the journal's) is said in words.
Binary_File Create_Journal_Part(const std::string& part, const std::string& journal_path) {
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOSPC || error == EDQUOT) Raise(61);
        Raise(errPathFileAccess, "The header journal could not be made beside the recording (" +
                                     std::string(std::strerror(error)) + "), so its header was not changed: " +
                                     journal_path);
    }
    ::close(fd);
    return Binary_File(part, Binary_File::Mode::Read_Write);
}

// Makes the journal whole under another name, then gives it its name: the journal that an
// open finds is always a whole one.
void Write_Journal(const std::string& journal_path, const Rewrite_Journal& journal) {
    const std::string part = Part_Path(journal_path);
    Remove_Quietly(part);
    bool named = false;
    try {
        const std::string bytes = Encode_Rewrite_Journal(journal);
        Binary_File out = Create_Journal_Part(part, journal_path);
        out.write_at(0, bytes.data(), bytes.size());
        out.flush();
        out.close();
        // Never over a file of the journal's name: one that could not be set aside stays as it
        // is, and the rewrite does not go ahead.
        const int moved = platform::file_moves().move_without_replacing(part, journal_path);
        if (moved != 0)
            Raise(errPathFileAccess, "The rewrite journal could not be made (" + std::string(std::strerror(moved)) +
                                         "), so the header was not changed: " + journal_path);
        named = true;
        Sync_Folder_Of(journal_path);
    } catch (...) {
        Remove_Quietly(part);
        if (named) Remove_Quietly(journal_path);
        throw;
    }
}

enum class Entry {
    Absent,  // nothing of that name
    File,
    Other,   // a link, a folder or anything else that is not a file
    Unknown  // the name could not be looked at (an I/O error, a permission refused)
};

struct Look {
    Entry entry = Entry::Absent;
    std::error_code error;  // why the name could not be looked at (Unknown)
};

// What lies at `path`, its name itself (a link is not followed). Only a name that is not there,
// or one too long for the file system to hold, holds nothing: any other failure to look leaves
// it unknown, never taken for "no journal".
Look Look_At(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory || error == std::errc::filename_too_long) return {};
        return {Entry::Unknown, error};
    }
    if (!std::filesystem::exists(status)) return {};
    return {std::filesystem::is_regular_file(status) ? Entry::File : Entry::Other, {}};
}

// The journal's bytes; none when it is larger than any journal or cannot be read whole.
std::optional<std::string> Read_Whole(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > Longest_Journal_File()) return std::nullopt;
    try {
        const Binary_File in(path);
        std::string bytes(static_cast<size_t>(size), '\0');
        bytes.resize(in.read_at(0, bytes.data(), bytes.size()));
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A journal whose job is done (or that can do none) goes. When it cannot be removed it stays
// harmless: the next open finds the header area as its checksums say and drops it.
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

// The bytes of `area` as the file holds them now.
std::string Area_Bytes(const Binary_File& file, const Byte_Range& area) {
    std::string bytes(static_cast<size_t>(area.end - area.begin), '\0');
    file.read_filled(area.begin, bytes.data(), bytes.size());
    return bytes;
}

// Puts `bytes`, meant for `offset` of the file, into the copy of the area, as far as they reach
// into it.
void Overlay(std::string& area_bytes, const Byte_Range& area, int64_t offset, std::string_view bytes) {
    const int64_t begin = std::max(area.begin, offset);
    const int64_t end = std::min(area.end, offset + static_cast<int64_t>(bytes.size()));
    if (begin < end)
        area_bytes.replace(static_cast<size_t>(begin - area.begin), static_cast<size_t>(end - begin),
                           bytes.substr(static_cast<size_t>(begin - offset), static_cast<size_t>(end - begin)));
}

std::string Range_Of(const std::string& area_bytes, const Byte_Range& area, int64_t offset, int64_t length) {
    return area_bytes.substr(static_cast<size_t>(offset - area.begin), static_cast<size_t>(length));
}

// The checksum of the bytes that follow the header area (Recording_Header_Area): another
// recording of the same length put into the same file differs there.
uint64_t Following_Bytes_Checksum(const Binary_File& file, const Byte_Range& header_area) {
    const std::vector<uint8_t> bytes = file.read_bytes(header_area.end, Following_Bytes_Checked);
    return Journal_Checksum(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Rewrite_Journal Make_Journal(const Binary_File& file, std::span<const Byte_Patch> patches) {
    const File_Identity identity = file.identity();
    const Byte_Range header_area = Recording_Header_Area(file);
    const Byte_Range area = Checked_Header_Area(header_area);
    const std::string before = Area_Bytes(file, area);
    std::string after = before;
    for (const Byte_Patch& patch : patches) Overlay(after, area, patch.offset, patch.bytes);
    Rewrite_Journal journal{.device = identity.device,
                            .inode = identity.inode,
                            .size_before = file.size(),
                            .size_after = file.size(),
                            .area = area,
                            .area_before_checksum = Journal_Checksum(before),
                            .area_after_checksum = Journal_Checksum(after),
                            .following_bytes_checksum = Following_Bytes_Checksum(file, header_area),
                            .ranges = {}};
    for (const Byte_Patch& patch : patches)
        journal.size_after = std::max(journal.size_after, patch.offset + static_cast<int64_t>(patch.bytes.size()));
    int64_t journaled = 0;
    for (const Byte_Range& range : Patched_Ranges(patches, journal.size_before)) {
        // A journal naming bytes outside the header area would never be applied at an open.
        const int64_t length = range.end - range.begin;
        if (!area.holds(range.begin, length))
            Raise(errInvalidCall, "A header rewrite outside the header area of " + file.path());
        journaled += length;
        if (journaled > Largest_Journaled_Bytes) Raise(errInvalidCall, "A rewrite this large is not journaled");
        journal.ranges.push_back({range.begin, Range_Of(before, area, range.begin, length),
                                  Range_Of(after, area, range.begin, length)});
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

enum class Verdict {
    Whole,         // the header area is as the rewrite found it or as it left it
    Torn,          // the rewrite broke off in this very header: its old bytes make it whole again
    Not_This_File  // another recording, or another header, than the one the journal was made for
};

// Judged by content alone, wherever the file lies now: a disk mounted again under another
// device number and a copy of recording and journal are the same recording. A header is torn
// when every byte of the journal's ranges holds its old or its new value, its old bytes give
// back exactly the header area the rewrite found, and the file's length and the bytes after the
// header are those of the recording.
Verdict Judge(const Rewrite_Journal& journal, const Binary_File& file, std::vector<std::string>& now) {
    const Byte_Range header_area = Recording_Header_Area(file);
    const Byte_Range area = Checked_Header_Area(header_area);
    if (area != journal.area) return Verdict::Not_This_File;
    for (const Journaled_Range& range : journal.ranges)
        if (!area.holds(range.offset, static_cast<int64_t>(range.old_bytes.size()))) return Verdict::Not_This_File;
    std::string area_bytes = Area_Bytes(file, area);
    const uint64_t checksum = Journal_Checksum(area_bytes);
    if (checksum == journal.area_before_checksum || checksum == journal.area_after_checksum) return Verdict::Whole;

    const int64_t size = file.size();
    if (size < journal.size_before || size > journal.size_after ||
        Following_Bytes_Checksum(file, header_area) != journal.following_bytes_checksum)
        return Verdict::Not_This_File;
    now.clear();
    for (const Journaled_Range& range : journal.ranges) {
        std::string& bytes = now.emplace_back(Range_Of(area_bytes, area, range.offset, static_cast<int64_t>(range.old_bytes.size())));
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] != range.old_bytes[i] && bytes[i] != range.new_bytes[i]) return Verdict::Not_This_File;
    }
    for (const Journaled_Range& range : journal.ranges) Overlay(area_bytes, area, range.offset, range.old_bytes);
    return Journal_Checksum(area_bytes) == journal.area_before_checksum ? Verdict::Torn : Verdict::Not_This_File;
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
    const Look look = Look_At(journal_path);
    if (look.entry == Entry::Absent) return Journal_Recovery::None;
    if (look.entry == Entry::Unknown) {
        Trace_Line("*Rewrite journal could not be looked at (" + look.error.message() + "): " + journal_path);
        return Journal_Recovery::Unknown;
    }
    try {
        // Something else under the journal's name (a link, a folder) is not a journal of ours.
        if (look.entry == Entry::Other) {
            Set_Aside(journal_path);
            return Journal_Recovery::Set_Aside;
        }
        const std::optional<std::string> bytes = Read_Whole(journal_path);
        const Decoded_Journal decoded = bytes ? Decode_Rewrite_Journal(*bytes) : Decoded_Journal{};
        std::vector<std::string> now;
        // A file that does not read as a whole journal of this program's form (junk, a form it
        // does not know, one above the size bound, one that could not be read) is not judged,
        // nor is a previous form, which cannot be judged by the file's content: none of them is
        // applied, and none is removed.
        if (decoded.form == Journal_Form::Damaged)
            Trace_Line("*Rewrite journal not readable as a whole journal: " + journal_path);
        const Verdict verdict =
            decoded.form != Journal_Form::Current ? Verdict::Not_This_File : Judge(decoded.journal, file, now);
        if (verdict == Verdict::Not_This_File) {
            Set_Aside(journal_path);
            return Journal_Recovery::Set_Aside;
        }
        if (verdict == Verdict::Whole) {
            Drop_Journal(journal_path);
            return Journal_Recovery::None;
        }
        Put_Back(writable(), decoded.journal, now);
        Drop_Journal(journal_path);
        Trace_Line("*Interrupted rewrite undone: " + file.path() + " (journal made on device " +
                   std::to_string(decoded.journal.device) + ", inode " + std::to_string(decoded.journal.inode) + ")");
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
    const std::string journal_path = Rewrite_Journal_Path(path);
    if (Look_At(journal_path).entry == Entry::Absent && Look_At(Part_Path(journal_path)).entry == Entry::Absent)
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
    const std::string journal_path = Rewrite_Journal_Path(file.path());
    const Journal_Recovery recovery = Recover_Interrupted_Rewrite(file);
    if (recovery == Journal_Recovery::Failed)
        Raise(57, "An interrupted rewrite of " + file.path() + " could not be undone");
    // A journal that may be there, unseen, may hold the only copy of a torn header's bytes.
    if (recovery == Journal_Recovery::Unknown)
        Raise(errPathFileAccess, "The header journal beside the recording could not be looked at (" +
                                     Look_At(journal_path).error.message() + "), so its header was not changed: " +
                                     journal_path);
    for (const Byte_Patch& patch : patches)
        if (patch.offset < 0) Raise(63);
    const Rewrite_Journal journal = Make_Journal(file, patches);
    // A full disk refuses the rewrite here, before any byte is written.
    for (const Byte_Patch& patch : patches) file.reserve(patch.offset, static_cast<int64_t>(patch.bytes.size()));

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
    // Done: should the journal stay, the header area is as the journal's after-checksum says and
    // the next open drops it.
    Drop_Journal(journal_path);
}

}  // namespace kv
