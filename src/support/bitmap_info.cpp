/*
 * Converts the bitmap header between its struct and its 40-byte stored form, field by field at
 * fixed offsets, so the result does not depend on the machine's byte order. The two functions
 * mirror each other, and an offset changed in one must change in the other.
 */
#include "support/bitmap_info.h"

#include "support/little_endian.h"

namespace kv {

// The caller must supply at least 40 readable bytes.
BITMAPINFOHEADER Bitmap_Info_Header_From_Bytes(const uint8_t* bytes) {
    BITMAPINFOHEADER h;
    h.biSize = LE32(bytes);
    h.biWidth = static_cast<int32_t>(LE32(bytes + 4));
    // The cast restores the sign: stored 0xFFFFFE20 becomes a height of -480.
    h.biHeight = static_cast<int32_t>(LE32(bytes + 8));
    h.biPlanes = LE16(bytes + 12);
    h.biBitCount = LE16(bytes + 14);
    h.biCompression = LE32(bytes + 16);
    h.biSizeImage = LE32(bytes + 20);
    h.biXPelsPerMeter = static_cast<int32_t>(LE32(bytes + 24));
    h.biYPelsPerMeter = static_cast<int32_t>(LE32(bytes + 28));
    h.biClrUsed = LE32(bytes + 32);
    h.biClrImportant = LE32(bytes + 36);
    return h;
}

std::array<uint8_t, 40> Bitmap_Info_Header_Bytes(const BITMAPINFOHEADER& header) {
    std::array<uint8_t, 40> bytes{};
    Put_LE32(&bytes[0], header.biSize);
    Put_LE32(&bytes[4], static_cast<uint32_t>(header.biWidth));
    Put_LE32(&bytes[8], static_cast<uint32_t>(header.biHeight));
    Put_LE16(&bytes[12], header.biPlanes);
    Put_LE16(&bytes[14], header.biBitCount);
    Put_LE32(&bytes[16], header.biCompression);
    Put_LE32(&bytes[20], header.biSizeImage);
    Put_LE32(&bytes[24], static_cast<uint32_t>(header.biXPelsPerMeter));
    Put_LE32(&bytes[28], static_cast<uint32_t>(header.biYPelsPerMeter));
    Put_LE32(&bytes[32], header.biClrUsed);
    Put_LE32(&bytes[36], header.biClrImportant);
    return bytes;
}

}  // namespace kv
