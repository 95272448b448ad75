#pragma once
// Bitmap objects and memory device contexts of the classic graphics interface: a bitmap
// compatible with the screen (32 bits per pixel, its pixels reached only through a device
// context), handed around by handle, deleted explicitly; a memory device context that holds
// one bitmap selected at a time and draws on it.
//
// A handle stays valid until DeleteObject; whoever still holds it afterwards holds a handle the
// bitmap query rejects, as with the platform's handles.
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <optional>

namespace kv::platform {

struct Gdi_Bitmap {
    QImage image;  // null once deleted
};
using HBITMAP = std::shared_ptr<Gdi_Bitmap>;

// The bitmap description (BITMAP) the bitmap query fills.
struct BITMAP {
    int32_t bmType = 0;
    int32_t bmWidth = 0;
    int32_t bmHeight = 0;
    int32_t bmWidthBytes = 0;
    uint16_t bmPlanes = 0;
    uint16_t bmBitsPixel = 0;
    const void* bmBits = nullptr;  // a bitmap compatible with the screen has no address of its own
};

// A new black bitmap compatible with the screen; null when the size is below 1 or the memory
// cannot be had.
HBITMAP CreateCompatibleBitmap(int32_t width, int32_t height);
// A new bitmap holding a copy of a picture; null for a null picture.
HBITMAP Bitmap_From_Image(const QImage& picture);
// Fills `description`; false for a null handle or a deleted bitmap.
bool GetObject(const HBITMAP& bitmap, BITMAP& description);
// Frees the bitmap: every holder of the handle now holds a deleted bitmap. False when there
// was none.
bool DeleteObject(const HBITMAP& bitmap);

// The colour value the pixel queries give outside the bitmap.
inline constexpr uint32_t CLR_INVALID = 0xFFFFFFFFu;

// A memory device context compatible with the screen. A new one holds the context's own 1 x 1
// bitmap, which stays with it.
class Memory_DC {
public:
    Memory_DC();
    ~Memory_DC();
    Memory_DC(const Memory_DC&) = delete;
    Memory_DC& operator=(const Memory_DC&) = delete;

    // Selects the bitmap and gives back the one selected before; null (and nothing changes)
    // for a null handle or a deleted bitmap.
    HBITMAP Select(const HBITMAP& bitmap);
    const HBITMAP& Selected() const { return selected_; }
    // A painter drawing on the selected bitmap; null when it cannot draw.
    QPainter* Painter();
    // The colour (0x00BBGGRR) of a pixel of the selected bitmap; CLR_INVALID outside it.
    uint32_t GetPixel(int x, int y);
    // Paints one pixel; gives the colour set, or CLR_INVALID outside the bitmap.
    uint32_t SetPixel(int x, int y, uint32_t colour);

private:
    void End_Painting();

    HBITMAP selected_;
    std::optional<QPainter> painter_;
};

// BitBlt between two memory device contexts (the same one included).
bool BitBlt(Memory_DC& destination, int x, int y, int width, int height, Memory_DC& source, int source_x,
            int source_y, int32_t rop);

}  // namespace kv::platform
