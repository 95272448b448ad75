#pragma once
// Recordings for the recording object's tests: the committed fixtures, qd recordings from the
// generator, and vdv files put together byte by byte.
#include "generator/recording_generator.h"
#include "riff_builder.h"

#include "kv_test.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {

inline std::string Fixture(const std::string& name) { return std::string(KV_FIXTURES_DIR) + "/" + name; }

// A copy of a fixture under another name.
inline std::string Copy_Fixture(const std::string& name, const std::string& to) {
    std::filesystem::copy_file(Fixture(name), to, std::filesystem::copy_options::overwrite_existing);
    return to;
}

// A recording whose frames share one encoded picture per stream (fast to make) and carry the
// generator's capture records.
inline tools::Recording_Spec Quick_Plan(int64_t frames, int streams = 1, tools::Header_Spec header = {}) {
    tools::Recording_Spec plan = tools::Basic_Recording_Spec(frames, streams, std::move(header));
    plan.content = tools::Frame_Content::Same_Picture;
    return plan;
}

// The 144000 bytes of a frame that only says which frame and stream it is.
inline std::string Marked_Frame(int64_t frame, int stream, size_t bytes = 144000) {
    std::string data(bytes, static_cast<char>(frame * 16 + stream));
    data[0] = '\x1F';
    data[1] = '\x07';
    return data;
}

struct VDV_Plan {
    uint32_t record_length = 21974;
    uint32_t streams = 2;
    uint32_t frames = 3;
    uint16_t selection_start = 7;
    uint16_t model_flag = 0;
};

// A vdv file: the header record ("VNDV", record length, stream and frame counts, model flag,
// selection start) padded to the record length, then the marked frames stream by stream.
inline void Write_VDV(const std::string& path, const VDV_Plan& plan) {
    std::string record(std::max<size_t>(plan.record_length, 21974), '\0');
    auto put = [&](size_t at, const std::string& bytes) { record.replace(at, bytes.size(), bytes); };
    put(0, "VNDV");
    put(4, LE32_Bytes(plan.record_length));
    put(28, LE32_Bytes(plan.streams));
    put(32, LE32_Bytes(plan.frames));
    put(79, LE16_Bytes(plan.model_flag));
    put(3615, LE16_Bytes(plan.selection_start));
    record.resize(plan.record_length);
    std::string file = record;
    for (uint32_t f = 1; f <= plan.frames; ++f)
        for (uint32_t s = 1; s <= plan.streams; ++s) file += Marked_Frame(f, static_cast<int>(s));
    Write_File_Bytes(path, file);
}

inline std::vector<uint8_t> Bytes_Of(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace kv::test
