#pragma once
// Small AVI files put together byte by byte, for the reader's tests.
#include <cstdint>
#include <string>

namespace kv::test {

inline std::string LE32_Bytes(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}
inline std::string LE16_Bytes(uint16_t value) { return LE32_Bytes(value).substr(0, 2); }

// code, size, body and, for an odd size, a pad byte (unless `pad` is false).
inline std::string Chunk(const std::string& code, const std::string& body, bool pad = true) {
    std::string chunk = code + LE32_Bytes(static_cast<uint32_t>(body.size())) + body;
    if (pad && body.size() % 2) chunk += '\0';
    return chunk;
}
// A chunk whose size field says `size`, whatever follows.
inline std::string Chunk_Claiming(const std::string& code, uint32_t size, const std::string& body) {
    return code + LE32_Bytes(size) + body;
}
inline std::string List(const std::string& type, const std::string& content, const std::string& code = "LIST") {
    return code + LE32_Bytes(static_cast<uint32_t>(content.size() + 4)) + type + content;
}

struct Main_Header_Fields {
    uint32_t micro_sec_per_frame = 40000;
    uint32_t total_frames = 3;
    uint32_t streams = 1;
    uint32_t suggested_buffer_size = 144000;
    uint32_t width = 720;
    uint32_t height = 576;
};
inline std::string Main_Header(const Main_Header_Fields& f) {
    return LE32_Bytes(f.micro_sec_per_frame) + LE32_Bytes(3600000) + LE32_Bytes(0) + LE32_Bytes(0x10) +
           LE32_Bytes(f.total_frames) + LE32_Bytes(0) + LE32_Bytes(f.streams) + LE32_Bytes(f.suggested_buffer_size) +
           LE32_Bytes(f.width) + LE32_Bytes(f.height) + std::string(16, '\0');
}
// 56 bytes: type, handler, then the other fields and the frame rectangle.
inline std::string Stream_Header(const std::string& type, const std::string& handler) {
    return type + handler + std::string(48, '\0');
}
inline std::string Bitmap_Header(int32_t width, int32_t height, uint16_t bit_count, const std::string& compression,
                                 uint32_t colours_used = 0) {
    return LE32_Bytes(40) + LE32_Bytes(static_cast<uint32_t>(width)) + LE32_Bytes(static_cast<uint32_t>(height)) +
           LE16_Bytes(1) + LE16_Bytes(bit_count) + compression + LE32_Bytes(144000) + LE32_Bytes(0) + LE32_Bytes(0) +
           LE32_Bytes(colours_used) + LE32_Bytes(0);
}
inline std::string Wave_Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    return LE16_Bytes(tag) + LE16_Bytes(channels) + LE32_Bytes(rate) + LE32_Bytes(rate * channels * bits / 8) +
           LE16_Bytes(static_cast<uint16_t>(channels * bits / 8)) + LE16_Bytes(bits);
}

// "RIFF", size, "AVI ", then the header list with avih first, then the rest.
inline std::string Avi_File(const Main_Header_Fields& main, const std::string& streams, const std::string& rest,
                            const std::string& riff = "RIFF", const std::string& form = "AVI ",
                            const std::string& header_list = "hdrl") {
    const std::string content = form + List(header_list, Chunk("avih", Main_Header(main)) + streams) + rest;
    return riff + LE32_Bytes(static_cast<uint32_t>(content.size())) + content;
}

// A DV type-2 stream list: "vids" with handler "dvsd" and a 24-bit format header.
inline std::string Dv_Video_Stream(int32_t width = 720, int32_t height = 576) {
    return List("strl", Chunk("strh", Stream_Header("vids", "dvsd")) +
                            Chunk("strf", Bitmap_Header(width, height, 24, "dvsd")));
}
inline std::string Movie_List(const std::string& frames = Chunk("00dc", std::string(16, 'x'))) {
    return List("movi", frames);
}

}  // namespace kv::test
