// A journal is applied only to the recording it was written for, told by its content, and only
// inside that file's header area; any other is set aside with a word to the operator and the
// recording opens as it is.
#include "recording/binary_file.h"
#include "recording/rewrite_journal.h"
#include "recording/rewrite_journal_format.h"

#include "journal_checks.h"
#include "recording_writer_files.h"

namespace kv::test {
namespace {

class RewriteJournalTest : public KvTest {};

enum class Layout { QD, AVI, Short_VDV, Long_VDV };

struct Recording_Made {
    std::string path;
    int64_t header_end = 0;  // where the header area ends, by the file's own layout
};

Recording_Made Make_Recording(Layout layout, const std::string& folder) {
    switch (layout) {
        case Layout::QD: return {Write_Plain_QD(folder + "/heat.qd2", 2), QD_Data_Offset};
        case Layout::AVI: {
            const std::string text = tools::Build_Header_XML({});
            const std::string path = Write_AVI_With_Header(folder + "/heat.avi", text, 1000);
            // The header chunk goes where the fixture's RIFF form ended.
            const int64_t chunk_data = 8 + LE32_At(Read_File_Bytes(Fixture("pal_audio_info.avi")), 4) + 8;
            return {path, chunk_data + static_cast<int64_t>((text.size() + 1000 + 1) / 2 * 2)};
        }
        case Layout::Short_VDV: Write_VDV(folder + "/heat.vdv", {.record_length = 20000}); return {folder + "/heat.vdv", 20000};
        case Layout::Long_VDV:
            Write_VDV(folder + "/heat.vdv", {.record_length = 30000});
            return {folder + "/heat.vdv", static_cast<int64_t>(VDV_header::Size)};
    }
    return {};
}

// A whole journal for the file at `path` as it is now, as a rewrite of one range that broke off
// halfway leaves it: the range's first half holds its old bytes and its second half its new
// ones, whose old bytes were "x...".
std::string Torn_Journal_For(const std::string& path, int64_t header_end, int64_t offset, int64_t length) {
    const Binary_File file(path);
    const int64_t half = length / 2;
    std::string now(static_cast<size_t>(length), '\0');
    file.read_filled(offset, now.data(), now.size());
    Journaled_Range range{offset, now.substr(0, half) + std::string(static_cast<size_t>(length - half), 'x'),
                          std::string(static_cast<size_t>(half), 'z') + now.substr(half)};
    // The header area with the range's old bytes in it, and with its new ones.
    const Byte_Range area = Checked_Header_Area(Recording_Header_Area(file));
    const std::string area_now = Read_File_Bytes(path).substr(static_cast<size_t>(area.begin), static_cast<size_t>(area.end - area.begin));
    const auto area_with = [&](const std::string& bytes) {
        std::string result = area_now;
        for (int64_t i = 0; i < length; ++i)
            if (area.holds(offset + i, 1)) result[static_cast<size_t>(offset + i - area.begin)] = bytes[static_cast<size_t>(i)];
        return Journal_Checksum(result);
    };
    const std::string following = Read_File_Bytes(path).substr(static_cast<size_t>(header_end), Following_Bytes_Checked);
    Rewrite_Journal journal{.size_before = file.size(),
                            .size_after = file.size(),
                            .area = area,
                            .area_before_checksum = area_with(range.old_bytes),
                            .area_after_checksum = area_with(range.new_bytes),
                            .following_bytes_checksum = Journal_Checksum(following),
                            .ranges = {range}};
    return Encode_Rewrite_Journal(journal);
}

TEST_F(RewriteJournalTest, OnlyRangesInsideTheHeaderAreaArePutBack) {
    struct Forged_Range {
        const char* name;
        Layout layout;
        int64_t from_header_end;
        bool applied;
    };
    const Forged_Range cases[] = {
        {"qd: far past its header", Layout::QD, int64_t{1} << 40, false},
        {"qd: into frame 1", Layout::QD, 0, false},
        {"qd: across its data offset", Layout::QD, -8, false},
        {"qd: inside its header", Layout::QD, -16, true},
        {"avi: past its header chunk", Layout::AVI, 0, false},
        {"avi: inside its header chunk", Layout::AVI, -16, true},
        {"vdv: into frame 1 of a short record", Layout::Short_VDV, 0, false},
        {"vdv: inside a short record", Layout::Short_VDV, -16, true},
        {"vdv: past the record, before frame 1", Layout::Long_VDV, 0, false},
    };
    constexpr int64_t Length = 16;
    for (const Forged_Range& forged : cases) {
        SCOPED_TRACE(forged.name);
        const Recording_Made made = Make_Recording(forged.layout, temp_path(""));
        const std::string before = Read_File_Bytes(made.path);
        const int64_t offset = made.header_end + forged.from_header_end;
        Write_File_Bytes(Rewrite_Journal_Path(made.path), Torn_Journal_For(made.path, made.header_end, offset, Length));
        if (!forged.applied) {
            Expect_Journal_Set_Aside(dialogs, made.path, before);
        } else {
            cls_AVI_handler reader;
            EXPECT_TRUE(reader.Open_File(made.path));
            std::string expected = before;
            expected.replace(static_cast<size_t>(offset + Length / 2), Length / 2, std::string(Length / 2, 'x'));
            EXPECT_EQ(Read_File_Bytes(made.path), expected);
            EXPECT_FALSE(std::filesystem::exists(Rewrite_Journal_Path(made.path)));
        }
        std::filesystem::remove(made.path);
    }
}

TEST_F(RewriteJournalTest, AJournalOfAPreviousFormIsSetAsideNeverApplied) {
    const std::string path = Write_Plain_QD(temp_path("heat.qd2"), 2);
    const std::string before = Read_File_Bytes(path);
    const auto le64 = [](uint64_t value) {
        return LE32_Bytes(static_cast<uint32_t>(value)) + LE32_Bytes(static_cast<uint32_t>(value >> 32));
    };
    const auto with_checksum = [&](const std::string& journal) { return journal + le64(Journal_Checksum(journal)); };
    const Binary_File file(path);
    const File_Identity identity = file.identity();
    const auto size = static_cast<uint64_t>(file.size());
    const std::string following = before.substr(QD_Data_Offset, Following_Bytes_Checked);
    const struct {
        const char* form;
        std::string journal;
    } previous_forms[] = {
        // "KVJ1", offset, count, the old bytes: naming no file.
        {"KVJ1", with_checksum("KVJ1" + le64(0) + le64(20) + std::string(20, 'x'))},
        // "KVJ2" named its file by where it lay, device and inode, which a copy or a remount change.
        {"KVJ2", with_checksum("KVJ2" + le64(identity.device) + le64(identity.inode) + le64(size) + le64(size) +
                               le64(Journal_Checksum(following)) + le64(0) + le64(1) + le64(0) + le64(20) +
                               std::string(20, 'x'))},
    };
    for (const auto& previous : previous_forms) {
        SCOPED_TRACE(previous.form);
        Write_File_Bytes(Rewrite_Journal_Path(path), previous.journal);
        Expect_Journal_Set_Aside(dialogs, path, before);
    }
}

}  // namespace
}  // namespace kv::test
