/*
 * Writes a whole recording to disk from a plan. Each frame of each stream is painted and encoded,
 * its metadata and capture record are placed into a copy of the bytes, and the copy goes to the
 * file writer. Frames run in rising order with the streams inside each frame, both counted from 1.
 * The file is then extended to its planned length and closed, and only after that measured.
 */
#include "generator/recording_builder.h"

#include "generator/dv_codec.h"
#include "generator/test_pattern.h"
#include "support/text_codec.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <sys/stat.h>

namespace kv::tools {

namespace {

QImage Picture_Of(const Recording_Spec& plan, int64_t frame, int stream) {
    return plan.painter ? plan.painter(frame, stream) : Paint_Test_Frame(frame, stream);
}

// Hands out the encoded picture of each frame, encoding once per stream when the content is
// the same for every frame.
class Picture_Source {
public:
    explicit Picture_Source(const Recording_Spec& plan) : spec_(plan) {}

    // For numbered frames the reference points at a buffer that the next call overwrites, so copy
    // the bytes before asking again. With Same_Picture the map's entries stay where they are as
    // other streams are added.
    const std::vector<uint8_t>& Frame(int64_t frame, int stream) {
        if (spec_.content == Frame_Content::Same_Picture) {
            auto it = same_.find(stream);
            if (it == same_.end()) it = same_.emplace(stream, encoder_.Encode(Picture_Of(spec_, 1, stream))).first;
            return it->second;
        }
        current_ = encoder_.Encode(Picture_Of(spec_, frame, stream));
        return current_;
    }

private:
    const Recording_Spec& spec_;
    DV_Encoder encoder_{Video_System::PAL};
    std::map<int, std::vector<uint8_t>> same_;
    std::vector<uint8_t> current_;
};

}  // namespace

// The content mode is not consulted here: for a Same_Picture plan, pass frame 1 to get the picture
// the file carries.
std::vector<uint8_t> Encode_Spec_Picture(const Recording_Spec& plan, int64_t frame, int stream) {
    return Encode_DV_Frame(Picture_Of(plan, frame, stream), Video_System::PAL);
}

Recording_Spec Basic_Recording_Spec(int64_t frames, int streams, Header_Spec header) {
    header.num_frames = frames;
    header.num_streams = streams;
    // One stream still gives two records, the second inactive; three streams give three active
    // ones.
    header.streams.resize(static_cast<size_t>(std::max(streams, 2)));
    for (size_t i = 0; i < header.streams.size(); ++i) header.streams[i].active = static_cast<int>(i) < streams;
    Recording_Spec plan;
    plan.streams = streams;
    plan.frames = frames;
    if (!header.heats.empty()) plan.clock.heat_start_pc = header.heats.front().start_pc_mill;
    plan.xml = Build_Header_XML(header);
    return plan;
}

Recording_Summary Write_QD_Recording(const std::string& path, const Recording_Spec& plan) {
    if (plan.frames < 0) throw std::invalid_argument("a negative frame count");
    // With 100 frames, a limit of 10 writes 10 and a limit of 200 writes 100.
    const int64_t written = std::min(plan.frames, plan.written_frames.value_or(plan.frames));
    QD_File_Writer writer(path, plan.xml, plan.streams, plan.layout, qd_layout::Frame_Bytes);
    Picture_Source pictures(plan);
    std::vector<uint8_t> frame_bytes;
    for (int64_t frame = 1; frame <= written; ++frame) {
        for (int stream = 1; stream <= plan.streams; ++stream) {
            // The copy keeps this frame's packs and record out of the cached picture that later
            // frames reuse.
            frame_bytes = pictures.Frame(frame, stream);
            if (plan.metadata_for) {
                if (auto packs = plan.metadata_for(frame, stream)) Write_DV_Metadata(frame_bytes, *packs);
            }
            if (plan.capture_records) {
                std::optional<Capture_Record> record =
                    plan.record_for ? plan.record_for(frame, stream) : std::optional(plan.clock.Record(frame));
                if (record) Place_Capture_Record(frame_bytes, *record, plan.capture_record_offset);
            }
            writer.Write_Frame(frame, stream, frame_bytes.data());
        }
    }
    writer.Extend_To_Frames(plan.frames);
    writer.Close();

    Recording_Summary summary;
    summary.path = path;
    struct stat info {};
    // If stat fails, the size stays 0.
    if (::stat(path.c_str(), &info) == 0) summary.file_size = info.st_size;
    summary.data_offset = plan.layout.data_offset;
    // The length is counted in Latin-1, where é takes one byte against two in UTF-8.
    summary.xml_length = static_cast<int32_t>(Utf8_To_Latin1(plan.xml).size());
    summary.frames_written = written;
    return summary;
}

}  // namespace kv::tools
