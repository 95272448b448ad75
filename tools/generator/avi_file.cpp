/*
 * Builds a complete DV recording as an AVI file in memory and writes it to disk in one piece. The
 * small helpers append little-endian numbers and wrap finished content with its size, so
 * everything is built from the inside out. The header list must be complete before the first frame
 * is added, because its length fixes the file offsets of all later chunks. Frame data and index
 * then grow side by side, one index entry per chunk. The whole file is held in memory, so the
 * frame count is bounded by that and by the 32-bit size fields.
 */
#include "generator/avi_file.h"

#include "generator/dv_codec.h"
#include "generator/test_pattern.h"
#include "support/text_codec.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace kv::tools {
namespace {

constexpr uint32_t Frames_Per_Second = 25;
constexpr uint32_t AVIF_HASINDEX = 0x10;
constexpr uint32_t AVIIF_KEYFRAME = 0x10;
constexpr size_t QDXM_Room = 100;

void Put32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// A chunk: its code, its size, its data and a pad byte after data of odd size.
std::string Chunk(const std::string& code, const std::string& data) {
    // The size field counts the data without the pad byte. Three bytes of data are stored with
    // size 3 but take 8 + 3 + 1 = 12 bytes, so a reader has to round up to find the next chunk.
    std::string chunk = code;
    Put32(chunk, static_cast<uint32_t>(data.size()));
    chunk += data;
    if (data.size() % 2) chunk += '\0';
    return chunk;
}

std::string List(const std::string& type, const std::string& content) {
    std::string list = "LIST";
    // The size includes the four bytes of the type code. No pad is needed, since the content
    // passed in consists of whole chunks, which already have even lengths.
    Put32(list, static_cast<uint32_t>(content.size() + 4));
    return list + type + content;
}

std::string Stream_Header(const std::string& type, const std::string& handler, uint32_t frames,
                          uint32_t buffer_size, uint16_t width, uint16_t height) {
    // Both codes must be exactly four characters, as nothing here pads or checks them and a
    // shorter one would shift every field after it. The finished header is 56 bytes long.
    std::string h = type + handler;
    Put32(h, 0);  // flags
    Put16(h, 0);  // priority
    Put16(h, 0);  // language
    Put32(h, 0);  // initial frames
    // The frame rate is the next value divided by this one: 25 / 1.
    Put32(h, 1);  // scale
    Put32(h, Frames_Per_Second);
    Put32(h, 0);  // start
    Put32(h, frames);
    Put32(h, buffer_size);
    Put32(h, 0xFFFFFFFF);  // quality: the default
    Put32(h, 0);           // sample size: varies
    Put16(h, 0);
    Put16(h, 0);
    Put16(h, width);
    Put16(h, height);
    return h;
}

std::string DV_Format() {
    std::string f;
    // The structure's own size: the fields below add up to 40 bytes, and this number has to change
    // with them.
    Put32(f, 40);
    Put32(f, DV_Width);
    Put32(f, PAL_Height);
    Put16(f, 1);
    Put16(f, 24);
    f += "dvsd";
    Put32(f, PAL_Frame_Bytes);
    for (int i = 0; i < 4; ++i) Put32(f, 0);
    return f;
}

}  // namespace

AVI_Summary Write_DV_AVI(const std::string& path, const AVI_Spec& plan) {
    const auto frames = static_cast<uint32_t>(plan.frames);
    const bool text = static_cast<bool>(plan.text_for);
    std::vector<std::string> texts;
    size_t longest_text = 0;
    // Testing text first keeps an unset function from being called. The texts are collected before
    // anything is built because the stream header needs the longest one as its buffer size.
    for (int64_t f = 1; text && f <= plan.frames; ++f) {
        texts.push_back(plan.text_for(f));
        longest_text = std::max(longest_text, texts.back().size());
    }

    std::string main;
    // Microseconds per frame: 1000000 / 25 = 40000.
    Put32(main, 1000000 / Frames_Per_Second);
    Put32(main, PAL_Frame_Bytes * Frames_Per_Second);
    Put32(main, 0);
    Put32(main, AVIF_HASINDEX);
    Put32(main, frames);
    Put32(main, 0);
    // Has to match the number of "strl" lists appended below.
    Put32(main, text ? 2 : 1);
    Put32(main, PAL_Frame_Bytes + 8);
    Put32(main, DV_Width);
    Put32(main, PAL_Height);
    main += std::string(16, '\0');
    std::string streams =
        List("strl", Chunk("strh", Stream_Header("vids", "dvsd", frames, PAL_Frame_Bytes, DV_Width, PAL_Height)) +
                         Chunk("strf", DV_Format()));
    // The handler is four zero bytes built by count, because an empty literal would drop them and
    // shift the header. Text has no format data, so its "strf" chunk is present but empty.
    if (text)
        streams += List("strl", Chunk("strh", Stream_Header("txts", std::string(4, '\0'), frames,
                                                             static_cast<uint32_t>(longest_text), 0, 0)) +
                                    Chunk("strf", std::string()));
    const std::string header_list = List("hdrl", Chunk("avih", main) + streams);

    AVI_Summary summary;
    summary.path = path;
    // Offsets: "RIFF" size "AVI " (12 bytes), the header list, then "LIST" size "movi".
    const int64_t movi_list = 12 + static_cast<int64_t>(header_list.size());
    // Skips "LIST" and the size, so it points at the code "movi" itself, from which the index
    // counts.
    summary.movi_offset = movi_list + 8;

    DV_Encoder encoder(Video_System::PAL);
    std::vector<uint8_t> same;
    std::string movi;
    std::string index;
    auto add = [&](const std::string& code, const std::string& data, std::vector<int64_t>& offsets, uint32_t flags) {
        // Taken before the chunk is appended, so it is the position of the chunk's header. The
        // first chunk is at 4; after a 144000-byte frame, the next is at 4 + 144008 = 144012.
        const int64_t from_movi = 4 + static_cast<int64_t>(movi.size());  // after the code "movi"
        offsets.push_back(summary.movi_offset + from_movi);
        index += code;
        Put32(index, flags);
        Put32(index, static_cast<uint32_t>(plan.absolute_index ? offsets.back() : from_movi));
        Put32(index, static_cast<uint32_t>(data.size()));
        movi += Chunk(code, data);
    };
    for (int64_t f = 1; f <= plan.frames; ++f) {
        std::vector<uint8_t> frame;
        if (plan.content == Frame_Content::Same_Picture) {
            // Encodes the shared picture on first use only; later frames copy the stored bytes.
            if (same.empty()) same = encoder.Encode(Paint_Test_Frame(1, 1));
            frame = same;
        } else {
            frame = encoder.Encode(Paint_Test_Frame(f, 1));
        }
        add("00dc", std::string(frame.begin(), frame.end()), summary.frame_chunk_offsets, AVIIF_KEYFRAME);
        // The text directly follows its frame in both data and index. Frames count from 1 and the
        // vector from 0, hence f - 1.
        if (text) add("01db", texts[static_cast<size_t>(f - 1)], summary.text_chunk_offsets, 0);
    }

    std::string content = "AVI " + header_list + List("movi", movi) + Chunk("idx1", index);
    if (plan.qdxm_xml) {
        // Measured before the chunk is appended; the 8 accounts for "RIFF" and its size, which are
        // put in front of the content later.
        summary.qdxm_offset = 8 + static_cast<int64_t>(content.size());
        std::string data = Utf8_To_Latin1(*plan.qdxm_xml) + std::string(QDXM_Room, '\0');
        // This zero is part of the data and so counts in the size field, unlike the pad that Chunk
        // would add. A text of 11 characters gives 111 bytes, stored as 112.
        if (data.size() % 2) data += '\0';  // an even size: the capture station's walk does not round up
        content += Chunk("QDXM", data);
    }
    std::string file = "RIFF";
    Put32(file, static_cast<uint32_t>(content.size()));
    file += content;

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    // Checked after close, since buffered data may only fail to reach the disk then. A failed open
    // or write also leaves the stream in error, so this one check covers all three.
    if (!out) throw std::system_error(errno, std::generic_category(), "cannot write " + path);
    summary.file_size = static_cast<int64_t>(file.size());
    return summary;
}

}  // namespace kv::tools
