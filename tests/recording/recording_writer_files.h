#pragma once
// What the writer's tests share: generated qd recordings, AVI files with a "QDXM" header chunk,
// and the check that a header rewrite changed nothing outside the header text region.
#include "support/little_endian.h"

#include "recording_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kv::test {

// A qd2 recording of `frames` frames of `streams` streams whose header is the generator's for
// `header` (with the frame and stream counts set).
inline std::string Write_Plain_QD(const std::string& path, int64_t frames, tools::Header_Spec header = {},
                                  int streams = 1) {
    tools::Write_QD_Recording(path, Quick_Plan(frames, streams, std::move(header)));
    return path;
}

inline uint32_t LE32_At(const std::string& bytes, size_t at) {
    return LE32(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
}

// After a qd header rewrite: the text of `text_length` bytes and its 100 zero bytes at offset 20
// and the length field are new; every other byte is as it was.
inline void Expect_Only_QD_Header_Text_Changed(const std::string& before, const std::string& after,
                                               size_t text_length) {
    ASSERT_EQ(after.size(), before.size()) << "never truncated, never extended";
    EXPECT_EQ(LE32_At(after, 12), text_length);
    EXPECT_EQ(after.substr(0, 12), before.substr(0, 12)) << "magic, data offset, unused field";
    EXPECT_EQ(after.substr(16, 4), before.substr(16, 4));
    EXPECT_EQ(after.substr(20 + text_length, 100), std::string(100, '\0'));
    const size_t rest = 20 + text_length + 100;
    EXPECT_TRUE(after.compare(rest, std::string::npos, before, rest, std::string::npos) == 0)
        << "everything after the text and its zero bytes stays";
}

// The fixture AVI with a "QDXM" chunk of `text` and `room` zero bytes appended to its RIFF form,
// followed by a "JUNK" chunk; the RIFF size grows by both.
inline std::string Write_AVI_With_Header(const std::string& path, const std::string& text, size_t room) {
    std::string avi = Read_File_Bytes(Fixture("pal_audio_info.avi"));
    std::string data = text + std::string(room, '\0');
    if (data.size() % 2) data += '\0';
    const std::string chunks = Chunk("QDXM", data) + Chunk("JUNK", "after the header");
    const size_t riff_end = 8 + LE32_At(avi, 4);
    avi.insert(riff_end, chunks);
    avi.replace(4, 4, LE32_Bytes(static_cast<uint32_t>(riff_end - 8 + chunks.size())));
    Write_File_Bytes(path, avi);
    return path;
}

inline void Make_Read_Only(const std::string& path) { ::chmod(path.c_str(), 0444); }

}  // namespace kv::test
