#pragma once
// Reads the RIFF chunk tree of an AVI file once and keeps what it finds: whether the file is an
// AVI, the video size, frame rate, frame count and codec, the audio format, the offsets of the
// movi list and the idx1 index, the padding, the stored video format header and the INFO texts.
// Offsets count from the file's first byte (0). Every size read from the file is bounded by the
// file's own size: a malformed, truncated or hostile file ends in a message or a clean failure.
#include "support/bitmap_info.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv {

class Binary_File;

class clsAVIInfo {
public:
    clsAVIInfo();

    // Raised by ReadFile with "File not found or contains no data!", "Incorrect AVI header" or
    // "File too large to parse".
    std::function<void(const std::string& message)> ReadError;

    bool AVI_valid() const { return avi_valid_; }
    int64_t Width() const { return width_; }
    int64_t Height() const { return height_; }
    int16_t BitDepth() const { return has_video_ ? bit_depth_ : int16_t{0}; }
    int16_t Channels() const { return has_audio_ ? channels_ : int16_t{0}; }
    int64_t SamplesPerSec() const { return has_audio_ ? samples_per_sec_ : 0; }
    int32_t FrameRate() const { return has_video_ ? frame_rate_ : 0; }
    int64_t PlayLength() const { return play_length_; }
    int64_t NumFrames() const { return has_video_ ? num_frames_ : 0; }
    int16_t NumStreams() const { return num_streams_; }
    bool HasVideo() const { return has_video_; }
    bool HasAudio() const { return has_audio_; }
    std::string VideoCodec() const { return has_video_ ? video_codec_ : std::string(); }
    std::string AudioCodec() const { return has_audio_ ? audio_codec_ : std::string(); }
    // The codec table's row count (the table is built first when it is empty).
    int32_t NumCodecs();
    std::string AudioFormat() const { return has_audio_ ? audio_format_ : std::string(); }
    const std::string& filename() const { return filename_; }
    int64_t FileSize() const { return file_size_; }
    int64_t BytePerSec() const { return has_audio_ ? byte_per_sec_ : 0; }
    // Offset of the code "idx1" of the index chunk; 0 when none.
    int64_t IndexOffset() const { return index_offset_; }
    // Offset of the list type "movi" of the movie list (the list's start + 8); 0 when none.
    int64_t MovieOffset() const { return movie_offset_; }
    // Sum of the (even-rounded) body sizes of all "JUNK" and "JUNQ" chunks.
    int64_t PadBytes() const { return pad_bytes_; }
    int64_t RIFFsize() const { return riff_size_; }
    // The stored video format header: the one of the last AVI file that had a "vids" format
    // (it outlives the next ReadFile); null for a DV type-1 file or when none was read yet.
    const BITMAPINFOHEADER* bmi_address() const { return iavs_ || !header_stored_ ? nullptr : &stored_header_; }
    const std::vector<uint32_t>& Palette() const { return palette_; }
    // The file holds a DV type-1 interleaved stream ("iavs").
    bool iavs() const { return iavs_; }

    bool ReadFile(const std::string& path);

    // The codec's name, letter case ignored; "Unknown" when not listed, empty when the code is
    // not four characters long.
    std::string CodecToName(const std::string& code);
    // "00:59", "1:02:05", "1:01:01:01" (days, hours, minutes, seconds).
    std::string FormatTime(int32_t seconds);
    // The four bytes of the value, lowest first, as characters.
    std::string LongToFourCC(int32_t value);
    // A four-character code as a little-endian number; 0 for any other length.
    int32_t FourCCToLong(const std::string& code);
    // Fills `tags` with the INFO items' tags in file order and gives their count; with no items
    // gives 0 and leaves `tags` as it was.
    int32_t GetInfoList(std::vector<int32_t>& tags);
    // The text of the first INFO item with the tag; empty when none.
    std::string QueryInfo(int32_t tag);
    // The tag's name ("Name/Title"); an unlisted tag beginning with "I" gives its last three
    // characters, any other its number.
    std::string GetInfoName(int32_t tag);

    struct Codec_Row {
        std::string code;
        std::string name;
    };
    const std::vector<Codec_Row>& Codec_Table();

private:
    struct Stream_Header {
        std::string type;
        std::string handler;
    };
    struct Main_Header {
        uint32_t micro_sec_per_frame = 0;
        uint32_t total_frames = 0;
        uint32_t streams = 0;
        uint32_t suggested_buffer_size = 0;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    struct Wave_Format {
        int16_t format_tag = 0;
        int16_t channels = 0;
        uint32_t samples_per_sec = 0;
        uint32_t avg_bytes_per_sec = 0;
        int16_t block_align = 0;
        int16_t bits_per_sample = 0;
    };
    struct Info_Item {
        int32_t tag;
        std::string text;
    };

    void ClearInfo();
    static std::string TrimNull(const std::string& text);
    static std::string AudiCodecFromFormat(int16_t format_tag);
    void MakeCodecList();
    static void AddCodec(std::vector<Codec_Row>& table, int32_t& count, const std::string& code, const std::string& name);

    bool read_file(const std::string& path);
    void raise_read_error(const std::string& message);
    void walk_chunks(const Binary_File& file, int64_t length, const Main_Header& main);
    void read_video_format(const Binary_File& file, int64_t body, int64_t body_size, int64_t length);
    void read_audio_format(const Binary_File& file, int64_t body, int64_t body_size);
    void take_main_header(const Main_Header& main);

    bool avi_valid_ = false;
    bool iavs_ = false;
    bool has_video_ = false;
    bool has_audio_ = false;
    int64_t width_ = 0;
    int64_t height_ = 0;
    int32_t frame_rate_ = 0;
    int64_t play_length_ = 0;
    int64_t num_frames_ = 0;
    int16_t num_streams_ = 0;
    int16_t bit_depth_ = 0;
    int16_t channels_ = 0;
    int64_t samples_per_sec_ = 0;
    int64_t byte_per_sec_ = 0;
    std::string video_codec_;
    std::string audio_codec_;
    std::string audio_format_;
    std::string filename_;
    int64_t file_size_ = 0;
    int64_t index_offset_ = 0;
    int64_t movie_offset_ = 0;
    int64_t pad_bytes_ = 0;
    int64_t riff_size_ = 0;
    BITMAPINFOHEADER stored_header_{};
    bool header_stored_ = false;
    std::vector<uint32_t> palette_;
    Wave_Format wave_;  // the audio format read last
    std::vector<Info_Item> info_;
    std::vector<Codec_Row> codecs_;
    int32_t codec_count_ = 0;
};

}  // namespace kv
