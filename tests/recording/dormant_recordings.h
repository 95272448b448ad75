#pragma once
// Recordings for the tests of the recording object's dormant members: generated DV AVI files
// (with a text stream and a header chunk when asked), qd2 recordings whose header carries the
// other programs' sections, and the reading of a frame's bytes from a file.
#include "header/Cls_XML_header.h"
#include "recording/qd_file_records.h"

#include "ffprobe.h"
#include "recording_writer_files.h"

#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <string>

namespace kv::test {

// The default header document of the workstation, with the swing-analysis section `pelk` and
// the dog-race section `tessivar` when asked, counting `frames` frames.
inline std::string Default_Header_Text(int64_t frames, bool pelk = false, bool tessivar = false) {
    Cls_XML_header header;
    header.Pelking(pelk);
    header.Tessivar(tessivar);
    header.Create_Header();
    header.Frames_no(static_cast<int32_t>(frames));
    return header.XML_string();
}

// A qd2 recording of one stream whose header is `xml`; `record_for` gives the capture records.
inline std::string Write_QD_With_Header(
    const std::string& path, int64_t frames, const std::string& xml,
    std::function<std::optional<tools::Capture_Record>(int64_t, int)> record_for = {}) {
    tools::Recording_Spec plan = Quick_Plan(frames);
    plan.xml = xml;
    plan.record_for = std::move(record_for);
    tools::Write_QD_Recording(path, plan);
    return path;
}

// A DV AVI from the generator: `frames` numbered frames, the texts of a text stream (one per
// frame) when given, and the generator's regatta header in a "QDXM" chunk when asked.
inline tools::AVI_Summary Write_Test_AVI(const std::string& path, int64_t frames, bool with_header = false,
                                         std::vector<std::string> texts = {}) {
    tools::AVI_Spec plan;
    plan.frames = frames;
    plan.content = tools::Frame_Content::Numbered;
    if (!texts.empty())
        plan.text_for = [texts](int64_t frame) { return texts.at(static_cast<size_t>(frame - 1)); };
    if (with_header) {
        tools::Header_Spec header;
        header.num_frames = frames;
        plan.qdxm_xml = tools::Build_Header_XML(header);
    }
    return tools::Write_DV_AVI(path, plan);
}

// `count` bytes of a file at `offset`.
inline std::string File_Bytes_At(const std::string& path, size_t offset, size_t count) {
    return Read_File_Bytes(path).substr(offset, count);
}

// ffprobe reads every one of `frames` PAL frames of the file without a complaint.
inline void Expect_Ffprobe_Reads(const std::string& path, int64_t frames) {
    const Ffprobe_Report report = Run_Ffprobe(path);
    ASSERT_TRUE(report.ran) << report.errors;
    EXPECT_EQ(report.errors, "");
    EXPECT_EQ(report.values.at("width"), "720");
    EXPECT_EQ(report.values.at("height"), "576");
    EXPECT_EQ(report.values.at("nb_read_frames"), std::to_string(frames));
}

}  // namespace kv::test
