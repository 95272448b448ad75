// Files with hostile numbers in every header field the recording object reads: each open ends
// with the recording open or refused, and every frame read with a frame or a failed read; never
// a crash, an endless loop or an allocation taken from a size field.
#include "recording/cls_AVI_handler.h"

#include "recording_files.h"

#include <algorithm>
#include <climits>

namespace kv::test {
namespace {

class HostileFileTest : public KvTest {
protected:
    // Opens the file, reads a few frames of each stream and forgets every prompt and report.
    void open_and_read(const std::string& path) {
        if (recording.Open_File(path)) {
            EXPECT_LE(recording.Num_Video_streams(), 5);
            const int32_t last = recording.num_frames();
            const int32_t after = last == INT32_MAX ? last : last + 1;
            for (int32_t frame : {1, 2, last, after, INT32_MAX}) {
                for (int16_t stream : {1, 2, 5}) {
                    if (recording.Read_Frame(frame, stream)) {
                        EXPECT_FALSE(recording.Frame_Data().empty());
                    } else {
                        EXPECT_TRUE(recording.Frame_Data().empty() || recording.Frame_in_store() > 0);
                    }
                }
            }
        }
        dialogs.clear();
        take_error_reports();
    }
    // One object opens file after file, as the program's does.
    cls_AVI_handler recording;
    std::string patched(const std::string& content, size_t offset, uint32_t value, const std::string& name) {
        std::string bytes = content;
        bytes.replace(offset, 4, LE32_Bytes(value));
        const std::string path = temp_path(name);
        Write_File_Bytes(path, bytes);
        return path;
    }
};

const uint32_t Hostile_Values[] = {0, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF0};

TEST_F(HostileFileTest, AviHeaderFields) {
    const std::string content = Read_File_Bytes(Fixture("pal_audio_info_qdxm.avi"));
    for (size_t offset = 0; offset < 400; offset += 4) {
        for (uint32_t value : Hostile_Values) {
            SCOPED_TRACE("offset " + std::to_string(offset) + " value " + std::to_string(value));
            open_and_read(patched(content, offset, value, "hostile.avi"));
        }
    }
}

TEST_F(HostileFileTest, AviIndexEntries) {
    const std::string content = Read_File_Bytes(Fixture("pal_audio_info.avi"));
    const size_t idx1 = content.rfind("idx1");
    ASSERT_NE(idx1, std::string::npos);
    for (size_t offset = idx1 + 4; offset + 4 <= std::min(content.size(), idx1 + 8 + 4 * 16); offset += 4) {
        for (uint32_t value : Hostile_Values) {
            SCOPED_TRACE("offset " + std::to_string(offset) + " value " + std::to_string(value));
            open_and_read(patched(content, offset, value, "index.avi"));
        }
    }
}

TEST_F(HostileFileTest, QdAndVdvHeaderFields) {
    const std::string qd_path = temp_path("base.qd2");
    tools::Write_QD_Recording(qd_path, Quick_Plan(2, 2));
    const std::string qd = Read_File_Bytes(qd_path);
    const std::string vdv_path = temp_path("base.vdv");
    Write_VDV(vdv_path, {});
    const std::string vdv = Read_File_Bytes(vdv_path);
    for (uint32_t value : Hostile_Values) {
        for (size_t offset : {4, 12}) {
            SCOPED_TRACE("qd offset " + std::to_string(offset) + " value " + std::to_string(value));
            open_and_read(patched(qd, offset, value, "hostile.qd2"));
        }
        for (size_t offset : {4, 28, 32}) {
            SCOPED_TRACE("vdv offset " + std::to_string(offset) + " value " + std::to_string(value));
            open_and_read(patched(vdv, offset, value, "hostile.vdv"));
        }
    }
}

TEST_F(HostileFileTest, RawDvOfAnyLength) {
    const std::string content = Read_File_Bytes(Fixture("ntsc.dv"));
    for (size_t length : {100, 1000, 119999, 120001, 180000}) {
        SCOPED_TRACE(length);
        const std::string path = temp_path("cut.dv");
        Write_File_Bytes(path, content.substr(0, std::min(length, content.size())) +
                                   std::string(length > content.size() ? length - content.size() : 0, '\xFF'));
        open_and_read(path);
    }
}

// A picture size larger than the codec makes is refused at the open, before anything is sized
// by it: 20000 x 35000 would make a field step allocate gigabytes, and 0x80000000 overflows
// the rectangles of the display.
TEST_F(HostileFileTest, PictureSizesBeyondTheCodecAreRefusedAtTheOpen) {
    const std::string content = Read_File_Bytes(Fixture("pal_audio_info_qdxm.avi"));
    const size_t avih = content.find("avih") + 8;
    const size_t strf = content.find("strf") + 8;
    struct Claim {
        const char* what;
        size_t offset;
        uint32_t value;
        std::string size;
    };
    const Claim claims[] = {
        {"stored format width", strf + 4, 20000, "20000 x 576"},
        {"stored format height", strf + 8, 35000, "720 x 35000"},
        {"stored format width", strf + 4, 0x80000000, "-2147483648 x 576"},
        {"stored format height", strf + 8, 0x80000000, "720 x -2147483648"},
        {"stored format height", strf + 8, 577, "720 x 577"},
        {"main header width", avih + 32, 20000, "20000 x 576"},
        {"main header height", avih + 36, 0x80000000, "720 x 2147483648"},
    };
    for (const Claim& claim : claims) {
        SCOPED_TRACE(std::string(claim.what) + " " + claim.size);
        const std::string path = patched(content, claim.offset, claim.value, "huge.avi");
        dialogs.answer_message("File: " + path + " Open error! \r\n5 The picture size in the file (" + claim.size +
                                   ") is larger than the DV codec makes (720 x 576)",
                               platform::vbOK);
        EXPECT_FALSE(recording.Open_File(path));
        EXPECT_FALSE(recording.File_open());
    }
    // The sizes the codec makes open as before.
    EXPECT_TRUE(recording.Open_File(patched(content, strf + 8, 480, "ntsc_sized.avi")));
}

}  // namespace
}  // namespace kv::test
