#include "recording/rewrite_journal_format.h"

namespace kv {
namespace {

constexpr std::string_view Current_Magic = "KVJ2";
constexpr std::string_view Previous_Magic = "KVJ1";
// Magic, device, inode, the two lengths, the two checksums and the range count.
constexpr size_t Current_Head = 4 + 7 * 8;
constexpr size_t Range_Entry = 2 * 8;
// Magic, offset and count.
constexpr size_t Previous_Head = 4 + 2 * 8;
constexpr size_t Check = 8;

void Put_LE64(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>(value >> (8 * i));
}

uint64_t LE64(std::string_view in, size_t at) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= uint64_t{static_cast<uint8_t>(in[at + static_cast<size_t>(i)])} << (8 * i);
    return value;
}

// Whole: long enough for its check, which matches everything before it.
bool Whole(std::string_view in, size_t head) {
    return in.size() >= head + Check && LE64(in, in.size() - Check) == Journal_Checksum(in.substr(0, in.size() - Check));
}

bool Is_Whole_Previous(std::string_view in) {
    return in.substr(0, Previous_Magic.size()) == Previous_Magic && Whole(in, Previous_Head) &&
           LE64(in, 12) == in.size() - Previous_Head - Check;
}

std::optional<Rewrite_Journal> Decode_Current(std::string_view in) {
    if (in.substr(0, Current_Magic.size()) != Current_Magic || !Whole(in, Current_Head)) return std::nullopt;
    Rewrite_Journal journal;
    journal.device = LE64(in, 4);
    journal.inode = LE64(in, 12);
    const uint64_t size_before = LE64(in, 20);
    const uint64_t size_after = LE64(in, 28);
    journal.following_bytes_checksum = LE64(in, 36);
    journal.new_bytes_checksum = LE64(in, 44);
    const uint64_t count = LE64(in, 52);
    if (size_before > INT64_MAX || size_after > INT64_MAX || count > Most_Journaled_Ranges) return std::nullopt;
    journal.size_before = static_cast<int64_t>(size_before);
    journal.size_after = static_cast<int64_t>(size_after);
    size_t at = Current_Head + static_cast<size_t>(count) * Range_Entry;
    if (at + Check > in.size()) return std::nullopt;
    for (uint64_t i = 0; i < count; ++i) {
        const size_t entry = Current_Head + static_cast<size_t>(i) * Range_Entry;
        const uint64_t offset = LE64(in, entry);
        const uint64_t length = LE64(in, entry + 8);
        if (offset > static_cast<uint64_t>(INT64_MAX - Largest_Journaled_Bytes) ||
            length > in.size() - Check - at)
            return std::nullopt;
        journal.ranges.push_back({static_cast<int64_t>(offset), std::string(in.substr(at, static_cast<size_t>(length)))});
        at += static_cast<size_t>(length);
    }
    if (at + Check != in.size()) return std::nullopt;
    return journal;
}

}  // namespace

uint64_t Longest_Journal_File() {
    return Current_Head + Most_Journaled_Ranges * Range_Entry + static_cast<uint64_t>(Largest_Journaled_Bytes) + Check;
}

uint64_t Journal_Checksum(std::string_view bytes, uint64_t hash) {
    for (char c : bytes) {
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
    Put_LE64(out, journal.following_bytes_checksum);
    Put_LE64(out, journal.new_bytes_checksum);
    Put_LE64(out, journal.ranges.size());
    for (const Journaled_Range& range : journal.ranges) {
        Put_LE64(out, static_cast<uint64_t>(range.offset));
        Put_LE64(out, range.old_bytes.size());
    }
    for (const Journaled_Range& range : journal.ranges) out += range.old_bytes;
    Put_LE64(out, Journal_Checksum(out));
    return out;
}

Decoded_Journal Decode_Rewrite_Journal(std::string_view bytes) {
    if (std::optional<Rewrite_Journal> journal = Decode_Current(bytes))
        return {Journal_Form::Current, std::move(*journal)};
    if (Is_Whole_Previous(bytes)) return {Journal_Form::Previous, {}};
    return {};
}

}  // namespace kv
