#pragma once
// A PAL DV recording in an AVI file as the capture station writes one: a type-2 DV stream
// ("vids" with handler "dvsd", chunks "00dc"), optionally a second stream whose chunks ("01db")
// carry one text per frame, the standard idx1 index with offsets from the "movi" code, and
// optionally the recording's XML header in a "QDXM" chunk after the index.
//
//   RIFF "AVI "
//     LIST "hdrl"  avih, LIST "strl" (strh "vids" "dvsd", strf), [LIST "strl" (strh "txts", strf)]
//     LIST "movi"  per frame: "00dc" frame, ["01db" text]
//     idx1         per chunk: id, flags, offset from the "movi" code (or from the start of the
//                  file, when asked), length
//     [QDXM        header text (Latin-1), 100 zero bytes, padded to an even size]
#include "generator/recording_builder.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv::tools {

struct AVI_Spec {
    int64_t frames = 3;
    // Numbered: every frame shows its number in the test pattern (stream 1); Same_Picture: one
    // encoded test frame serves every frame.
    Frame_Content content = Frame_Content::Same_Picture;
    // When set, the chunk text of frame f (1-based) of the second stream; without it the file has
    // one stream.
    std::function<std::string(int64_t frame)> text_for;
    // When set, the header text (UTF-8) of the "QDXM" chunk.
    std::optional<std::string> qdxm_xml;
    // The index's offsets count from the start of the file, as some writers make them, instead
    // of from the "movi" code.
    bool absolute_index = false;
};

struct AVI_Summary {
    std::string path;
    int64_t file_size = 0;
    int64_t movi_offset = 0;                 // of the list type "movi"
    std::vector<int64_t> frame_chunk_offsets;  // of each "00dc" chunk header
    std::vector<int64_t> text_chunk_offsets;   // of each "01db" chunk header
    int64_t qdxm_offset = 0;                 // of the "QDXM" chunk header; 0 when none
};

// Writes the file (an existing one is replaced). Failures throw std::system_error.
AVI_Summary Write_DV_AVI(const std::string& path, const AVI_Spec& plan);

}  // namespace kv::tools
