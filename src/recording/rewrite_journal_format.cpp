/*
 * Turns a rewrite's journal into one string of bytes and back, refusing input that cannot be a
 * whole journal. Decoding first tests the trailing checksum over the whole input, then tries the
 * current form and only after that looks for an older magic. Encoder and decoder rely on the same
 * field order and sizes, so a change to one has to be made in the other. Nothing here touches a
 * file or keeps state between calls.
 */
#include "recording/rewrite_journal_format.h"

#include <optional>

namespace kv {
namespace {

constexpr std::string_view Current_Magic = "KVJ3";
constexpr std::string_view Previous_Magics[] = {"KVJ1", "KVJ2"};
// Magic, device, inode, the two lengths, the area's bounds, the three checksums and the range
// count.
constexpr size_t Current_Head = 4 + 10 * 8;
constexpr size_t Range_Entry = 2 * 8;
constexpr size_t Check = 8;

void Put_LE64(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>(value >> (8 * i));
}

// Needs at + 8 <= in.size(), which the callers establish first, as the index itself is unchecked.
// Each byte is widened to 64 bits before its shift, since shifting an int by up to 56 would be
// undefined.
uint64_t LE64(std::string_view in, size_t at) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= uint64_t{static_cast<uint8_t>(in[at + static_cast<size_t>(i)])} << (8 * i);
    return value;
}

// Whole: long enough for its magic and its check, which matches everything before it.
bool Whole(std::string_view in) {
    // The size test has to come first: with fewer than 8 bytes in.size() - Check would wrap round.
    return in.size() >= 4 + Check && LE64(in, in.size() - Check) == Journal_Checksum(in.substr(0, in.size() - Check));
}

bool Fits_Int64(uint64_t value) { return value <= static_cast<uint64_t>(INT64_MAX); }

std::optional<Rewrite_Journal> Decode_Current(std::string_view in) {
    if (in.size() < Current_Head + Check || in.substr(0, Current_Magic.size()) != Current_Magic) return std::nullopt;
    Rewrite_Journal journal;
    journal.device = LE64(in, 4);
    journal.inode = LE64(in, 12);
    const uint64_t size_before = LE64(in, 20);
    const uint64_t size_after = LE64(in, 28);
    const uint64_t area_begin = LE64(in, 36);
    const uint64_t area_end = LE64(in, 44);
    journal.area_before_checksum = LE64(in, 52);
    journal.area_after_checksum = LE64(in, 60);
    journal.following_bytes_checksum = LE64(in, 68);
    const uint64_t count = LE64(in, 76);
    // area_begin needs no INT64_MAX test of its own, being at most area_end. The cap on count also
    // keeps the table size computed below from overflowing.
    if (!Fits_Int64(size_before) || !Fits_Int64(size_after) || !Fits_Int64(area_end) || area_begin > area_end ||
        count > Most_Journaled_Ranges)
        return std::nullopt;
    journal.size_before = static_cast<int64_t>(size_before);
    journal.size_after = static_cast<int64_t>(size_after);
    journal.area = {static_cast<int64_t>(area_begin), static_cast<int64_t>(area_end)};
    const size_t bytes_at = Current_Head + static_cast<size_t>(count) * Range_Entry;
    if (bytes_at + Check > in.size()) return std::nullopt;
    // Each range's old bytes, then each range's new bytes, as long as its old ones.
    const size_t room = in.size() - Check - bytes_at;
    uint64_t total = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const size_t entry = Current_Head + static_cast<size_t>(i) * Range_Entry;
        const uint64_t offset = LE64(in, entry);
        const uint64_t length = LE64(in, entry + 8);
        // total never exceeds room / 2, so the subtraction cannot wrap. With room 10, a first
        // length of 3 leaves 2 for the next range; a 3 there is refused before memory of that
        // length is taken.
        if (offset > static_cast<uint64_t>(INT64_MAX - Largest_Journaled_Bytes) || length > room / 2 - total)
            return std::nullopt;
        journal.ranges.push_back({static_cast<int64_t>(offset), {}, {}});
        // Only the length is remembered here; the real bytes are filled in once the whole table
        // has proved right.
        journal.ranges.back().old_bytes.resize(static_cast<size_t>(length));
        total += length;
    }
    // Refuses bytes that no range accounts for, and with them an odd room.
    if (2 * total != room) return std::nullopt;
    size_t at = bytes_at;
    for (Journaled_Range& range : journal.ranges) {
        range.old_bytes = std::string(in.substr(at, range.old_bytes.size()));
        at += range.old_bytes.size();
    }
    for (Journaled_Range& range : journal.ranges) {
        range.new_bytes = std::string(in.substr(at, range.old_bytes.size()));
        at += range.new_bytes.size();
    }
    return journal;
}

}  // namespace

uint64_t Longest_Journal_File() {
    return Current_Head + Most_Journaled_Ranges * Range_Entry + 2 * static_cast<uint64_t>(Largest_Journaled_Bytes) +
           Check;
}

uint64_t Journal_Checksum(std::string_view bytes, uint64_t hash) {
    for (char c : bytes) {
        // Without the cast a signed char of 0x80 or more would be sign-extended and change the
        // upper bits of the hash too.
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string Encode_Rewrite_Journal(const Rewrite_Journal& journal) {
    std::string out(Current_Magic);
    Put_LE64(out, journal.device);
    Put_LE64(out, journal.inode);
    Put_LE64(out, static_cast<uint64_t>(journal.size_before));
    Put_LE64(out, static_cast<uint64_t>(journal.size_after));
    Put_LE64(out, static_cast<uint64_t>(journal.area.begin));
    Put_LE64(out, static_cast<uint64_t>(journal.area.end));
    Put_LE64(out, journal.area_before_checksum);
    Put_LE64(out, journal.area_after_checksum);
    Put_LE64(out, journal.following_bytes_checksum);
    Put_LE64(out, journal.ranges.size());
    for (const Journaled_Range& range : journal.ranges) {
        Put_LE64(out, static_cast<uint64_t>(range.offset));
        Put_LE64(out, range.old_bytes.size());
    }
    for (const Journaled_Range& range : journal.ranges) out += range.old_bytes;
    for (const Journaled_Range& range : journal.ranges) out += range.new_bytes;
    // The argument is computed before Put_LE64 appends, so the checksum does not cover itself.
    Put_LE64(out, Journal_Checksum(out));
    return out;
}

Decoded_Journal Decode_Rewrite_Journal(std::string_view bytes) {
    if (!Whole(bytes)) return {};
    // A journal with the current magic but impossible fields falls through both tests and ends as
    // Damaged.
    if (std::optional<Rewrite_Journal> journal = Decode_Current(bytes))
        return {Journal_Form::Current, std::move(*journal)};
    for (std::string_view magic : Previous_Magics)
        if (bytes.substr(0, magic.size()) == magic) return {Journal_Form::Previous, {}};
    return {};
}

}  // namespace kv
