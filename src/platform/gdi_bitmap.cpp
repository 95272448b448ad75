/*
 * Keeps each bitmap as a QImage behind a shared handle, and lets a memory context draw on the
 * selected one. Deleting empties the image inside the shared object, which is how every holder
 * sees it; the functions here therefore test Is_Live before they use a handle. A context opens its
 * painter on demand and keeps it until a selection, a pixel call or its destruction ends it.
 */
#include "platform/gdi_bitmap.h"

#include "platform/block_copy.h"

#include <new>

namespace kv::platform {
namespace {

bool Is_Live(const HBITMAP& bitmap) { return bitmap != nullptr && !bitmap->image.isNull(); }

// Red sits in the low byte here but in the third byte of a QRgb: 0x000000FF becomes 0xFFFF0000.
// Colour_Value is the way back and drops the alpha byte.
QRgb Qt_Colour(uint32_t colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

uint32_t Colour_Value(QRgb pixel) {
    return static_cast<uint32_t>(qRed(pixel)) | static_cast<uint32_t>(qGreen(pixel)) << 8 |
           static_cast<uint32_t>(qBlue(pixel)) << 16;
}

}  // namespace

HBITMAP CreateCompatibleBitmap(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return nullptr;
    auto bitmap = std::make_shared<Gdi_Bitmap>();
    bitmap->image = QImage(width, height, QImage::Format_RGB32);
    if (bitmap->image.isNull()) return nullptr;
    bitmap->image.fill(Qt::black);
    return bitmap;
}

HBITMAP Bitmap_From_Image(const QImage& picture) {
    if (picture.isNull()) return nullptr;
    auto bitmap = std::make_shared<Gdi_Bitmap>();
    bitmap->image = picture.convertToFormat(QImage::Format_RGB32);
    if (bitmap->image.isNull()) return nullptr;
    return bitmap;
}

bool GetObject(const HBITMAP& bitmap, BITMAP& description) {
    if (!Is_Live(bitmap)) return false;
    description = {};
    description.bmWidth = bitmap->image.width();
    description.bmHeight = bitmap->image.height();
    description.bmWidthBytes = static_cast<int32_t>(bitmap->image.bytesPerLine());
    description.bmPlanes = 1;
    // RGB32 gives 32 here, so a bitmap 10 pixels wide has rows of 40 bytes.
    description.bmBitsPixel = static_cast<uint16_t>(bitmap->image.depth());
    return true;
}

bool DeleteObject(const HBITMAP& bitmap) {
    if (!Is_Live(bitmap)) return false;
    bitmap->image = QImage();
    return true;
}

Memory_DC::Memory_DC() : selected_(CreateCompatibleBitmap(1, 1)) {}

Memory_DC::~Memory_DC() { End_Painting(); }

HBITMAP Memory_DC::Select(const HBITMAP& bitmap) {
    if (!Is_Live(bitmap)) return nullptr;
    // The open painter draws on the old bitmap's image, so it must end before the selection
    // changes.
    End_Painting();
    HBITMAP previous = selected_;
    selected_ = bitmap;
    return previous;
}

// The pointer belongs to the context and is valid only until the painter ends; pen, clip and other
// settings last just as long.
QPainter* Memory_DC::Painter() {
    if (!Is_Live(selected_)) return nullptr;
    if (!painter_) {
        painter_.emplace();
        if (!painter_->begin(&selected_->image)) {
            painter_.reset();
            return nullptr;
        }
    }
    return &*painter_;
}

void Memory_DC::End_Painting() {
    if (painter_) painter_->end();
    painter_.reset();
}

uint32_t Memory_DC::GetPixel(int x, int y) {
    End_Painting();
    if (!Is_Live(selected_) || !selected_->image.valid(x, y)) return CLR_INVALID;
    return Colour_Value(selected_->image.pixel(x, y));
}

uint32_t Memory_DC::SetPixel(int x, int y, uint32_t colour) {
    End_Painting();
    if (!Is_Live(selected_) || !selected_->image.valid(x, y)) return CLR_INVALID;
    selected_->image.setPixel(x, y, Qt_Colour(colour));
    // The value is read back from the image, so the top byte of the argument is gone: 0x01FFFFFF
    // gives 0x00FFFFFF, and a painted pixel can't be mistaken for CLR_INVALID.
    return Colour_Value(selected_->image.pixel(x, y));
}

bool BitBlt(Memory_DC& destination, int x, int y, int width, int height, Memory_DC& source, int source_x,
            int source_y, int32_t rop) {
    QPainter* from = source.Painter();
    // Within one context a single painter serves as both source and destination.
    if (&destination == &source) return from != nullptr && Block_Copy(*from, x, y, width, height, *from, source_x, source_y, rop);
    QPainter* to = destination.Painter();
    return from != nullptr && to != nullptr && Block_Copy(*to, x, y, width, height, *from, source_x, source_y, rop);
}

}  // namespace kv::platform
