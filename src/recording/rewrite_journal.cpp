#include "recording/rewrite_journal.h"

#include "platform/file_writes.h"
#include "support/errors.h"
#include "support/trace.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

// The journal: magic, offset (8 bytes), count (8 bytes), the old bytes, and a checksum (8 bytes)
// over everything before it, all little-endian.
constexpr std::string_view Journal_Magic = "KVJ1";
constexpr size_t Journal_Head = 4 + 8 + 8;
constexpr size_t Journal_Check = 8;
// Journals far beyond any header area are no journal of ours.
constexpr int64_t Largest_Journaled_Range = int64_t{64} << 20;

struct Journal {
    int64_t offset = 0;
    std::string bytes;
};

void Put_LE64(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>(value >> (8 * i));
}

uint64_t LE64(std::string_view in, size_t at) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= uint64_t{static_cast<uint8_t>(in[at + static_cast<size_t>(i)])} << (8 * i);
    return value;
}

// FNV-1a, 64 bits: a journal cut short or damaged does not pass for a whole one.
uint64_t Checksum(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string Encode(const Journal& journal) {
    std::string out(Journal_Magic);
    Put_LE64(out, static_cast<uint64_t>(journal.offset));
    Put_LE64(out, journal.bytes.size());
    out += journal.bytes;
    Put_LE64(out, Checksum(out));
    return out;
}

std::optional<Journal> Decode(std::string_view in) {
    if (in.size() < Journal_Head + Journal_Check || in.substr(0, Journal_Magic.size()) != Journal_Magic)
        return std::nullopt;
    const uint64_t offset = LE64(in, 4);
    const uint64_t count = LE64(in, 12);
    if (offset > static_cast<uint64_t>(INT64_MAX - Largest_Journaled_Range) || count != in.size() - Journal_Head - Journal_Check) return std::nullopt;
    const size_t body = in.size() - Journal_Check;
    if (count > static_cast<uint64_t>(Largest_Journaled_Range) || LE64(in, body) != Checksum(in.substr(0, body)))
        return std::nullopt;
    return Journal{static_cast<int64_t>(offset), std::string(in.substr(Journal_Head, count))};
}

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
void Write_Journal(const std::string& journal_path, const Journal& journal) {
    const std::string part = Part_Path(journal_path);
    Remove_Quietly(part);
    try {
        const std::string bytes = Encode(journal);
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
    if (error || size > static_cast<uintmax_t>(Largest_Journaled_Range) + Journal_Head + Journal_Check) return std::nullopt;
    const Binary_File in(path);
    std::string bytes(static_cast<size_t>(size), '\0');
    bytes.resize(in.read_at(0, bytes.data(), bytes.size()));
    return bytes;
}

void Put_Back(Binary_File& file, const Journal& journal) {
    file.write_at(journal.offset, journal.bytes.data(), journal.bytes.size());
    file.flush();
}

void Drop_Journal(const std::string& journal_path) {
    std::error_code error;
    std::filesystem::remove(journal_path, error);
    if (!error) {
        try {
            Sync_Folder_Of(journal_path);
        } catch (const std::exception&) {
            // The journal is gone for this run; should it come back after a power cut, the next
            // open writes back the bytes before the rewrite, which is one of the two allowed states.
        }
    }
}

// Restores from the journal of `file_path` through `open_file`, which gives the file open for
// writing when a journal is there.
template <class Open_File>
Journal_Recovery Recover(const std::string& file_path, Open_File&& open_file) {
    const std::string journal_path = Rewrite_Journal_Path(file_path);
    Remove_Quietly(Part_Path(journal_path));  // a journal never finished: the file was not touched
    if (!std::filesystem::exists(journal_path)) return Journal_Recovery::None;
    try {
        const std::optional<std::string> bytes = Read_Whole(journal_path);
        const std::optional<Journal> journal = bytes ? Decode(*bytes) : std::nullopt;
        if (!journal) {
            // Renamed only once whole, so it was damaged afterwards: nothing can be put back.
            Trace_Line("*Rewrite journal not readable, removed: " + journal_path);
            Drop_Journal(journal_path);
            return Journal_Recovery::None;
        }
        Put_Back(open_file(), *journal);
        Drop_Journal(journal_path);
        Trace_Line("*Interrupted rewrite undone: " + file_path);
        return Journal_Recovery::Restored;
    } catch (const std::exception&) {
        return Journal_Recovery::Failed;
    }
}

}  // namespace

std::string Rewrite_Journal_Path(const std::string& path) { return path + ".journal"; }

Journal_Recovery Recover_Interrupted_Rewrite(const std::string& path) {
    std::optional<Binary_File> file;
    return Recover(path, [&]() -> Binary_File& {
        file.emplace(path, Binary_File::Mode::Read_Write);
        return *file;
    });
}

Journal_Recovery Recover_Interrupted_Rewrite(Binary_File& file) {
    return Recover(file.path(), [&]() -> Binary_File& { return file; });
}

void Rewrite_Failure_Atomic(Binary_File& file, std::span<const Byte_Patch> patches) {
    if (patches.empty()) return;
    // A rewrite interrupted before is undone first: its journal holds the only copy of the
    // bytes that the file held before it.
    if (Recover_Interrupted_Rewrite(file) == Journal_Recovery::Failed)
        Raise(57, "An interrupted rewrite of " + file.path() + " could not be undone");

    int64_t begin = INT64_MAX;
    int64_t end = 0;
    for (const Byte_Patch& patch : patches) {
        if (patch.offset < 0) Raise(63);
        begin = std::min(begin, patch.offset);
        end = std::max(end, patch.offset + static_cast<int64_t>(patch.bytes.size()));
    }
    if (end - begin > Largest_Journaled_Range) Raise(errInvalidCall, "A rewrite this large is not journaled");
    // A full disk refuses the rewrite here, before any byte is written.
    for (const Byte_Patch& patch : patches) file.reserve(patch.offset, static_cast<int64_t>(patch.bytes.size()));

    Journal journal{begin, std::string(static_cast<size_t>(end - begin), '\0')};
    file.read_filled(begin, journal.bytes.data(), journal.bytes.size());
    const std::string journal_path = Rewrite_Journal_Path(file.path());
    Write_Journal(journal_path, journal);

    try {
        for (const Byte_Patch& patch : patches) file.write_at(patch.offset, patch.bytes.data(), patch.bytes.size());
        file.flush();
    } catch (...) {
        try {
            Put_Back(file, journal);
            Drop_Journal(journal_path);
        } catch (const std::exception&) {
            // The journal stays: the next open puts the bytes back.
        }
        throw;
    }
    Drop_Journal(journal_path);
}

}  // namespace kv
