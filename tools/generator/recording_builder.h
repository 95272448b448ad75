#pragma once
// A whole qd recording in one call: header text, frames of 1 to N streams with their capture
// records, optionally the camera's metadata packs, optionally sparse.
#include "generator/capture_record.h"
#include "generator/dv_metadata.h"
#include "generator/header_xml.h"
#include "generator/qd_file.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kv::tools {

enum class Frame_Content {
    Numbered,      // every frame shows its own number and stream in the test pattern
    Same_Picture,  // one encoded test frame per stream (frame number 1) serves every frame
};

struct Recording_Spec {
    std::string xml;    // header text, UTF-8 (see Build_Header_XML)
    int streams = 1;
    int64_t frames = 10;  // per stream
    QD_Header_Layout layout;

    Frame_Content content = Frame_Content::Numbered;
    // When set, paints the picture of frame f (1-based) of stream s instead of the test
    // pattern; with Same_Picture it is asked once per stream, for frame 1.
    std::function<QImage(int64_t frame, int stream)> painter;

    // Capture records: the clock gives the record of each frame (the same for every stream of
    // a frame number). `record_for` replaces it when set; returning nothing leaves that frame
    // without a record (the frame's own bytes stay there).
    bool capture_records = true;
    Capture_Clock clock;
    std::function<std::optional<Capture_Record>(int64_t frame, int stream)> record_for;
    size_t capture_record_offset = Capture_Record_Offset;

    // Camera metadata packs of frame f of stream s, when set.
    std::function<std::optional<DV_Metadata>(int64_t frame, int stream)> metadata_for;

    // Sparse file: only frames 1 to `written_frames` are written; the file is then extended
    // to `frames` frames, whose bytes read as zero. A zero frame holds no capture record (its
    // "record" at byte 12000 is all zeros) and libavcodec decodes it as a 720 x 480 NTSC
    // picture, not as the recording's picture.
    std::optional<int64_t> written_frames;
};

struct Recording_Summary {
    std::string path;
    int64_t file_size = 0;
    int64_t data_offset = 0;
    int32_t xml_length = 0;  // bytes of header text
    int64_t frames_written = 0;  // per stream
};

Recording_Summary Write_QD_Recording(const std::string& path, const Recording_Spec& plan);

// A plan ready to write: `header` with its frame and stream counts set (streams 1 to `streams`
// active, at least the two stream records of the default header), numbered test-pattern
// frames, and a capture clock whose heat start is heat 1's PC start.
Recording_Spec Basic_Recording_Spec(int64_t frames, int streams = 1, Header_Spec header = {});

// The DV bytes of one frame of a plan before its record and packs are placed (the encoded
// picture of the painter or test pattern).
std::vector<uint8_t> Encode_Spec_Picture(const Recording_Spec& plan, int64_t frame, int stream);

}  // namespace kv::tools
