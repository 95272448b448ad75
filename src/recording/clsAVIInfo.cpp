// Reading an AVI file's chunk tree.
#include "recording/clsAVIInfo.h"

#include "recording/AVI_chunk_walk.h"
#include "recording/binary_file.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/little_endian.h"
#include "support/text_codec.h"
#include "support/trace.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kv {
namespace {

// 12 + 12 + 8 + 56 = 88. The chunk walk starts at this offset, so the headers before it are read
// only by read_file.
constexpr int64_t Main_Header_End = 88;  // RIFF header, hdrl LIST header, avih chunk header, main header
constexpr int64_t Stream_Header_Bytes = 48;
constexpr int64_t Bitmap_Header_Bytes = 40;
// The least a stream takes in a file: its strl LIST header and its strh chunk header.
constexpr int64_t Least_Stream_Bytes = 20;

// The explicit length keeps zero bytes in the string, so a code of four zeros still has four
// characters and can be compared as such.
std::string code_at(const uint8_t* bytes) { return std::string(reinterpret_cast<const char*>(bytes), 4); }

std::string read_message(const RuntimeError& error) {
    if (error.number() == errPathFileAccess) return "Access error!";
    return error.description() + std::to_string(error.number()) + std::to_string(error.line()) +
           "ReadFile of Class Module clsAVIInfo";
}

}  // namespace

clsAVIInfo::clsAVIInfo() { Trace_Line("*ClsAVIInfo Initialize"); }

// An empty std::function throws when called, so a caller that sets no handler simply gets no
// message.
void clsAVIInfo::raise_read_error(const std::string& message) {
    if (ReadError) ReadError(message);
}

// Runs read_file inside boxed, with read_message supplying the text for an error raised on the
// way.
bool clsAVIInfo::ReadFile(const std::string& path) {
    Trace_Line("*clsAVIInfo ReadFile, begin");
    const bool found = boxed(read_message, [&] { return read_file(path); }, Arming::WhenTrapping);
    Trace_Line("*clsAVIInfo ReadFile, end");
    return found;
}

// Clears the old results, checks the fixed header, walks the chunks and only then takes over the
// totals. Success means that a movi list was found, not merely that the header was correct.
bool clsAVIInfo::read_file(const std::string& path) {
    ClearInfo();
    const int64_t length = Large_File_Size(path);
    if (length == 0) {
        raise_read_error("File not found or contains no data!");
        return false;
    }
    const Binary_File file(path);
    std::array<uint8_t, Main_Header_End> head{};
    file.read_filled(0, head.data(), head.size());
    Main_Header main;
    // The main header's data begins at byte 32, after the avih code and size, so total_frames at
    // 48 is its fifth 32-bit field.
    main.micro_sec_per_frame = LE32(&head[32]);
    main.total_frames = LE32(&head[48]);
    main.streams = LE32(&head[56]);
    main.suggested_buffer_size = LE32(&head[60]);
    main.width = LE32(&head[64]);
    main.height = LE32(&head[68]);
    // A file too short for its header reads zeros there and fails the check. So does a header
    // that claims more streams than the file could hold.
    const bool header_correct = code_at(&head[0]) == "RIFF" && code_at(&head[8]) == "AVI " &&
                                code_at(&head[12]) == "LIST" && code_at(&head[20]) == "hdrl" &&
                                code_at(&head[24]) == "avih" &&
                                main.streams <= std::min<int64_t>(INT16_MAX, length / Least_Stream_Bytes);
    // The stream limit depends on the length: a 1000-byte file may claim at most 50 streams (1000
    // / 20). The INT16_MAX bound lets the count fit num_streams_ later.
    if (!header_correct) {
        raise_read_error("Incorrect AVI header");
        avi_valid_ = false;
        return false;
    }
    avi_valid_ = true;
    riff_size_ = LE32(&head[4]);

    walk_chunks(file, length, main);

    // The walk starts at byte 88, so a movi list that was found cannot have offset 0, and 0 can
    // stand for "none".
    if (movie_offset_ != 0) {
        // For an iavs stream the walk has already set size, rate and frame count, and the main
        // header must not overwrite them. Play length and stream count stay 0 then.
        if (!iavs_) take_main_header(main);
        bit_depth_ = static_cast<int16_t>(stored_header_.biBitCount);
        filename_ = path;
        file_size_ = length;
        channels_ = wave_.channels;
        samples_per_sec_ = wave_.samples_per_sec;
        byte_per_sec_ = wave_.avg_bytes_per_sec;
    } else {
        // The walk may have filled in codecs, flags or INFO texts before it ended; without a movi
        // list none of them are kept.
        ClearInfo();
    }
    return movie_offset_ != 0;
}

void clsAVIInfo::take_main_header(const Main_Header& main) {
    width_ = main.width;
    height_ = main.height;
    // Checked before the integer division below, which has no defined result for 0.
    if (main.micro_sec_per_frame == 0) Raise(errDivisionByZero);
    // Whole frames only: 40000 microseconds give 25, while 33367 give 29 because the fraction of
    // 29.97 is dropped.
    frame_rate_ = static_cast<int32_t>(1000000 / main.micro_sec_per_frame);
    // Length in whole seconds: 40000 microseconds x 1500 frames is 60. An exact half goes to the
    // even neighbour, so 2.5 becomes 2.
    play_length_ = round_half_even(main.micro_sec_per_frame / 1000000.0 * main.total_frames);
    num_frames_ = main.total_frames;
    num_streams_ = static_cast<int16_t>(main.streams);  // bounded by the header check
}

// Visits the chunks in file order with two pieces of state: `current`, the stream header seen
// last, which decides how the next strf is read, and `info_left`, which tells whether chunks are
// still taken as INFO items. When several streams have the same type, the values of the last one
// remain.
void clsAVIInfo::walk_chunks(const Binary_File& file, int64_t length, const Main_Header& main) {
    int64_t info_left = 0;  // bytes of the INFO list still to come
    Stream_Header current;
    const auto read = [&](const RIFF_Chunk& chunk) {
        const std::string& code = chunk.code;
        const int64_t size = chunk.size;
        // The body size rounded up to even, as chunks are padded in the file: a size of 5 spans 6.
        // `size` stays the unrounded value.
        const int64_t s = chunk.span;
        const int64_t body = chunk.data();

        if (code == "LIST") {
            uint8_t type_bytes[4] = {};
            file.read_filled(body, type_bytes, 4);
            const std::string type = code_at(type_bytes);
            if (type == "movi") {
                // Stepping over the list still lets the walk reach an idx1 chunk behind it. This
                // return also bypasses the length check at the end, so a movi list that runs past
                // the end of the file raises no message.
                movie_offset_ = body;
                return Chunk_Step::Over;  // the movie data is never read
            }
            if (type == "INFO") info_left = s;
            return Chunk_Step::Into_List;
        }
        if (code == "strh") {
            std::array<uint8_t, Stream_Header_Bytes> stream{};
            file.read_filled(body, stream.data(), stream.size());
            // Kept until the next strh, because a strf chunk does not say which kind of stream it
            // describes.
            current = {code_at(&stream[0]), code_at(&stream[4])};
        } else if (code == "strf") {
            if (current.type == "vids") {
                has_video_ = true;
                video_codec_ = Latin1_To_Utf8(current.handler);
                read_video_format(file, body, size, length);
                // A handler of four zero bytes names no codec, so the compression code of the
                // format header is used. That header must have been read first, hence the order.
                if (current.handler == std::string(4, '\0'))
                    video_codec_ = LongToFourCC(static_cast<int32_t>(stored_header_.biCompression));
            }
            if (current.type == "auds") {
                has_audio_ = true;
                audio_codec_ = Latin1_To_Utf8(current.handler);
                read_audio_format(file, body, s);
                audio_format_ = AudiCodecFromFormat(wave_.format_tag);
            }
            if (current.type == "iavs") {
                iavs_ = true;
                has_video_ = true;
                video_codec_ = "dvsd";
                num_frames_ = main.total_frames;
                // The buffer size tells the two DV systems apart: a frame takes 120000 bytes with
                // 480 lines and 144000 with 576. With any other value, width, height and rate stay
                // 0. The rate 29 is 29.97 without its fraction, as in take_main_header.
                if (main.suggested_buffer_size == 120000 || main.suggested_buffer_size == 120008) {
                    width_ = 720, height_ = 480, frame_rate_ = 29;
                } else if (main.suggested_buffer_size == 144000 || main.suggested_buffer_size == 144008) {
                    width_ = 720, height_ = 576, frame_rate_ = 25;
                }
            }
        } else if (code == "idx1") {
            // The position of the chunk's code, not of its body, unlike movie_offset_, which
            // points past the list header.
            index_offset_ = chunk.offset;
        } else if (code == "JUNK" || code == "JUNQ") {
            pad_bytes_ += s;
        } else if (info_left > 0) {
            // An INFO item: never more text than the file holds.
            const std::vector<uint8_t> text = file.read_bytes(body, static_cast<size_t>(s));
            // The code passes through UTF-8 because FourCCToLong expects it and turns it back into
            // the same four bytes, even for bytes above 127. The text ends at its first zero byte.
            info_.push_back({FourCCToLong(Latin1_To_Utf8(code)),
                             TrimNull(Latin1_To_Utf8(std::string(text.begin(), text.end())))});
        }

        // A chunk that claims more bytes than the file holds ends the walk.
        if (body + size > length) {
            // What was read up to here is kept. If the movi list came earlier, ReadFile still
            // succeeds although this message was raised, for example with a truncated index.
            raise_read_error("File too large to parse");
            return Chunk_Step::Stop;
        }
        // Each chunk uses up its rounded body plus its 8 header bytes: a 5-byte text takes 14. The
        // lower bound of 0 ends the INFO state when a chunk is larger than what was left.
        if (info_left != 0) info_left = std::max<int64_t>(0, info_left - (s + 8));
        return Chunk_Step::Over;
    };
    // Every chunk inside the lists, in file order; the walk ends at the end of the file.
    Walk_RIFF_Chunks(file, Main_Header_End, length, Odd_Chunk_Size::Rounded_Up, read);
}

// Keeps the 40-byte bitmap header and, for depths up to 8 bits, the palette behind it. Header
// bytes beyond the end of the file read as 0.
void clsAVIInfo::read_video_format(const Binary_File& file, int64_t body, int64_t body_size, int64_t length) {
    std::array<uint8_t, Bitmap_Header_Bytes> bytes{};
    file.read_filled(body, bytes.data(), bytes.size());
    stored_header_ = Bitmap_Info_Header_From_Bytes(bytes.data());
    header_stored_ = true;
    palette_.clear();
    if (stored_header_.biBitCount >= 9) return;
    int64_t entries = stored_header_.biClrUsed;
    // A count of 0 or 1 is taken as a full palette: 256 entries for 8 bits, 16 for 4.
    if (entries < 2) entries = int64_t{1} << stored_header_.biBitCount;
    // The palette is read from the format chunk only, and only as far as the file goes.
    const int64_t room = std::min(body_size, length - body) - Bitmap_Header_Bytes;
    // Four bytes per entry: a format chunk of 60 bytes leaves room for 5 entries ((60 - 40) / 4),
    // whatever the header claims. A chunk shorter than its header gives a negative room and so an
    // empty palette. This bound also limits the allocation below.
    entries = std::clamp<int64_t>(room / 4, 0, entries);
    std::vector<uint8_t> raw(static_cast<size_t>(entries) * 4);
    file.read_filled(body + Bitmap_Header_Bytes, raw.data(), raw.size());
    palette_.resize(static_cast<size_t>(entries));
    // The file stores blue, green, red and a reserved byte, so the little-endian number has blue
    // in its lowest byte.
    for (size_t i = 0; i < palette_.size(); ++i) palette_[i] = LE32(&raw[4 * i]);
}

void clsAVIInfo::read_audio_format(const Binary_File& file, int64_t body, int64_t s) {
    std::array<uint8_t, 16> bytes{};
    // The short form of the format has 14 bytes and no bits per sample. Reading 16 there would
    // take the first two bytes of the next chunk for that field, so it is left at 0.
    file.read_filled(body, bytes.data(), s >= 16 ? 16 : 14);
    wave_.format_tag = static_cast<int16_t>(LE16(&bytes[0]));
    wave_.channels = static_cast<int16_t>(LE16(&bytes[2]));
    wave_.samples_per_sec = LE32(&bytes[4]);
    wave_.avg_bytes_per_sec = LE32(&bytes[8]);
    wave_.block_align = static_cast<int16_t>(LE16(&bytes[12]));
    wave_.bits_per_sample = s >= 16 ? static_cast<int16_t>(LE16(&bytes[14])) : int16_t{0};
}

// Runs before each read and again after a walk without a movi list. The stored video header, the
// palette, the RIFF size and the codec list are not touched.
void clsAVIInfo::ClearInfo() {
    boxed([](const RuntimeError&) { return std::string("Error in ClearInfo"); },
          [&] {
              avi_valid_ = iavs_ = has_video_ = has_audio_ = false;
              width_ = height_ = 0;
              frame_rate_ = 0;
              play_length_ = num_frames_ = 0;
              num_streams_ = bit_depth_ = channels_ = 0;
              samples_per_sec_ = file_size_ = byte_per_sec_ = 0;
              index_offset_ = movie_offset_ = pad_bytes_ = 0;
              video_codec_.clear();
              audio_codec_.clear();
              audio_format_.clear();
              filename_.clear();
              wave_ = {};
              info_.clear();
          });
}

// ---- lookups ----

int32_t clsAVIInfo::NumCodecs() {
    // The list is built on the first request only; later calls reuse the stored count.
    if (codecs_.empty()) MakeCodecList();
    return codec_count_;
}

std::string clsAVIInfo::CodecToName(const std::string& code) {
    return boxed([](const RuntimeError&) { return std::string("Error in CodecToName"); },
                 [&]() -> std::string {
                     // Back to one byte per character, so that the length test counts the code's
                     // characters and not its UTF-8 bytes.
                     const std::string wanted = Utf8_To_Latin1(code);
                     if (wanted.size() != 4) return {};
                     // Folds a to z only, independent of the locale; other bytes must match
                     // exactly.
                     auto folded = [](std::string text) {
                         for (char& c : text)
                             if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                         return text;
                     };
                     // The first matching row wins if a code is listed twice.
                     for (const Codec_Row& row : Codec_Table())
                         if (folded(row.code) == folded(wanted)) return row.name;
                     return "Unknown";
                 });
}

// Splits off days, then hours, and leaves minutes and seconds: 3725 is 1 hour and 125 seconds,
// which gives "1:" and "02:05".
std::string clsAVIInfo::FormatTime(int32_t seconds) {
    return boxed([](const RuntimeError&) { return std::string("Error in FormatTime"); },
                 [&] {
                     auto two = [](int32_t value) {
                         std::string text = std::to_string(value);
                         return text.size() < 2 ? "0" + text : text;
                     };
                     std::string text;
                     if (seconds >= 86400) {
                         text = std::to_string(seconds / 86400) + ":";
                         seconds %= 86400;
                     }
                     if (seconds >= 3600) {
                         // Hours get a leading zero only behind a day count: 90061 gives
                         // "1:01:01:01", 3725 gives "1:02:05".
                         text += (text.empty() ? std::to_string(seconds / 3600) : two(seconds / 3600)) + ":";
                         seconds %= 3600;
                     }
                     return text + two(seconds / 60) + ":" + two(seconds % 60);
                 });
}

// 0x64737664 holds the bytes 64 76 73 64 from lowest to highest and gives "dvsd". The result is
// UTF-8, so a byte above 127 takes two bytes in it.
std::string clsAVIInfo::LongToFourCC(int32_t value) {
    std::string bytes(4, '\0');
    Put_LE32(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(value));
    return Latin1_To_Utf8(bytes);
}

// The inverse of LongToFourCC. The length is tested after the conversion, so codes with characters
// above 127 still count as four.
int32_t clsAVIInfo::FourCCToLong(const std::string& code) {
    const std::string bytes = Utf8_To_Latin1(code);
    if (bytes.size() != 4) return 0;
    return static_cast<int32_t>(LE32(reinterpret_cast<const uint8_t*>(bytes.data())));
}

// A tag that occurs twice in the file is listed twice, although QueryInfo finds only the text of
// its first item.
int32_t clsAVIInfo::GetInfoList(std::vector<int32_t>& tags) {
    return boxed([](const RuntimeError&) { return std::string("Error in GetInfoList"); },
                 [&] {
                     if (info_.empty()) return int32_t{0};
                     tags.clear();
                     for (const Info_Item& item : info_) tags.push_back(item.tag);
                     return static_cast<int32_t>(info_.size());
                 });
}

std::string clsAVIInfo::QueryInfo(int32_t tag) {
    return boxed([](const RuntimeError&) { return std::string("Error in QueryInfo"); },
                 [&] {
                     for (const Info_Item& item : info_)
                         if (item.tag == tag) return item.text;
                     return std::string();
                 });
}

std::string clsAVIInfo::TrimNull(const std::string& text) {
    // Without a zero byte find gives npos, and substr then returns the whole text.
    return boxed([](const RuntimeError&) { return std::string("Error in TrimNull"); },
                 [&] { return text.substr(0, text.find('\0')); });
}

}  // namespace kv
