#pragma once
// The program's in-memory picture: 24 bits per pixel, bytes blue, green, red, every row padded
// to a multiple of 4 bytes (BytesPerScanLine), rows bottom-up: the first row in memory is the
// picture's bottom row, so pixel (x, y), y counted from the top, lies at
// (Height - 1 - y) * BytesPerScanLine + 3 * x of DIBSectionBitsPtr. Code that copies rows by
// address relies on this layout.
//
// What stands for the platform's device contexts here is a QPainter:
// - hDC() is the section's own memory device context: a painter on the picture in picture
//   coordinates (y downwards from the top row), active from the first hDC() call until the
//   section's memory is next needed. Whatever is drawn through it is in the pixel memory by the
//   time DIBSectionBitsPtr, a painting member, Picture or Flush returns, and bytes written at
//   DIBSectionBitsPtr are what the next hDC() drawing starts from. Pen, brush and font stay
//   selected from one drawing to the next, as they do in a device context. (Take the address
//   again after drawing; bytes written through an address taken before the drawing started are
//   replaced when the drawing is flushed.)
// - The painting members draw into a painter that the caller has active on its target: a
//   widget's paint event, a picture box's backing image, or another section's hDC().
//   DIB_DrawDib2 also takes a paint device (a picture box's backing image) and paints over its
//   whole area.
// - "DrawDib" is the stretching renderer (QPainter::drawImage); opening it cannot fail here.
#include "platform/block_copy.h"
#include "platform/picture_view.h"
#include "support/bitmap_info.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPaintDevice;

namespace kv {

// Raster operations of a plain block copy.
using platform::SRCAND;
using platform::SRCCOPY;
using platform::SRCINVERT;
using platform::SRCPAINT;

// The bitmap of a section: its pixel memory, which an image views upside down (row 0 of the
// view is the picture's bottom row).
struct Dib_Bitmap {
    std::unique_ptr<uint8_t[]> bits;
    int64_t size = 0;
    QImage memory_view;
};

class cDIBSection {
public:
    cDIBSection() = default;
    ~cDIBSection();
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;

    // True while the stretching renderer is open; setting True opens it, False closes it.
    bool UseDrawDib() const { return draw_dib_open_; }
    void UseDrawDib(bool use);

    // Fills the header for a width x height picture and makes its bitmap, whose pixel memory
    // becomes the section's; hands the bitmap back in `hDib`. The context is not needed here.
    // False when the bitmap cannot be made. Error 6 when a row or the image size does not fit
    // 32 bits.
    bool CreateDIB(QPainter* lhDC, int32_t lWidth, int32_t lHeight, std::shared_ptr<Dib_Bitmap>& hDib);

    // Makes the section a new, black picture of that size with its own memory device context,
    // releasing the one before; a renderer open before stays open. False (and an empty section)
    // when the picture cannot be made, also for a width or height below 1. Error 6 as CreateDIB.
    bool Create(int32_t lWidth, int32_t lHeight);

    // (width * 3 + 3) with the two low bits cleared; error 6 when it does not fit 32 bits.
    int32_t BytesPerScanLine() const;
    int32_t Width() const { return info_.bmiHeader.biWidth; }
    int32_t Height() const { return info_.bmiHeader.biHeight; }
    int32_t SizeImage() const { return static_cast<int32_t>(info_.bmiHeader.biSizeImage); }

    // Stretches the source rectangle (picture coordinates) over the whole picture box: its
    // width and height in pixels. Opens the renderer when needed. No error handler.
    void DIB_DrawDib2(QPaintDevice& picture_box, int16_t lSrcTop, int16_t lSrcLeft, int16_t lSrcWidth,
                      int16_t lSrcHeight);
    // The same onto a painter whose target measures scale_width x scale_height (rounded).
    void DIB_DrawDib2(QPainter& dc, double scale_width, double scale_height, int16_t lSrcTop, int16_t lSrcLeft,
                      int16_t lSrcWidth, int16_t lSrcHeight);

    // Paints the picture into the destination rectangle of `lhDC`, stretched from the source
    // origin with the picture's own width and height as extent (clipped to the picture when the
    // origin is not 0, 0); a width or height below 0 means the picture's own. Opens the renderer
    // when needed; without it, a block copy with the raster operation and no stretching. Any
    // failure shows "DIB_paintpicture error".
    void DIB_PaintPicture(QPainter* lhDC, int32_t lDestLeft = 0, int32_t lDestTop = 0, int32_t lDestWidth = -1,
                          int32_t lDestHeight = -1, int32_t lSrcLeft = 0, int32_t lSrcTop = 0,
                          int32_t eRop = SRCCOPY);

    // The memory device context (see above); null before the first successful Create.
    QPainter* hDC();
    // The bitmap; null when there is none.
    const Dib_Bitmap* hDib() const { return bitmap_.get(); }
    // The first byte of the pixel memory (null when none), drawing flushed first. Valid until
    // the next Create or ClearUp.
    uint8_t* DIBSectionBitsPtr();

    // The pixel memory as a picture view (platform/picture_view.h), drawing flushed first;
    // error 91 when there is none.
    platform::PictureView Pixel_View();

    // Releases the bitmap, the memory device context and the renderer. The header and the kept
    // width and height stay as they were.
    void ClearUp();

    // Makes what was drawn through hDC() part of the pixel memory (the platform's GdiFlush).
    void Flush();
    // A top-down copy of the picture (null image when there is none).
    QImage Picture();
    const BITMAPINFO& Bitmap_Info() const { return info_; }

    // ---- Members nothing in the workstation calls (cDIBSection_extras.cpp and the files
    // named below) ----
    //
    // Bytes of the pixel memory are addressed as byte x of memory row y (row 0 is the bottom
    // row); the statistics, the noise and the resampling test every index, so an index outside
    // the rows or the row stride is error 9, never a stray access. None of them has an error
    // handler: failures go to the caller.

    // Makes the section a copy of the picture at the picture's size, and the painting extent
    // that size. Nothing more when the section or a context cannot be made; success shows in
    // Width and Height.
    void CreateFromPicture(const QImage& picture);
    // The header block: the bitmap information header and its colour entry.
    const BITMAPINFO* Addr_InfoHeader() const { return &info_; }
    int16_t BitCount() const { return static_cast<int16_t>(info_.bmiHeader.biBitCount); }
    // Colours important and used as 16-bit values; error 6 above 32767.
    int16_t ClrImportant() const;
    int16_t ClrUsed() const;
    int32_t Compression() const { return static_cast<int32_t>(info_.bmiHeader.biCompression); }
    int16_t Planes() const { return static_cast<int16_t>(info_.bmiHeader.biPlanes); }
    int16_t SizeInfoHeader() const { return 40; }
    int32_t XPelsPerMeter() const { return info_.bmiHeader.biXPelsPerMeter; }
    int32_t YPelsPerMeter() const { return info_.bmiHeader.biYPelsPerMeter; }
    // Brightness: the mean of blue + green + red (0 to 765) over the first pixel of every fifth
    // memory row (0, 5, 10, ...), rounded half to even. Contrast: the mean distance of the same
    // samples from that brightness. 0 for a section of height 0. (cDIBSection_statistics.cpp)
    int16_t Image_Brightness();
    int16_t Image_Contrast();
    // One block copy from `source_dc` at (left, top) into the section at (0, 0); a width or
    // height below 0 means the section's own. Nothing when either context cannot draw.
    void LoadPictureBlt(QPainter* source_dc, int32_t source_left, int32_t source_top, int32_t source_width = -1,
                        int32_t source_height = -1, int32_t rop = SRCCOPY);
    // Writes the section as a BMP file (replacing any file of that name): the 14-byte file
    // header, the header block (44 bytes), then the pixel memory as it is; the pixels begin at
    // byte 58. True when every byte was written; a failed or short write ends the writing,
    // leaving the partly written file, and gives False. A file that cannot be made is error 17
    // with the source ".cDIBSection" and the system's text for the cause.
    // (cDIBSection_bmp.cpp)
    bool SavePicture(const std::string& file_name);
    // One draw through the stretching renderer into the picture box, with an empty destination
    // rectangle and the box's size as source extent: it paints nothing. Opens the renderer.
    void DIB_DrawDib(QPaintDevice& picture_box);
    // Fills every pixel with noise from a generator seeded anew from the time of day: a random
    // grey per pixel, or random green and red with blue 0. The padding of the rows is left.
    // (cDIBSection_statistics.cpp)
    void RandomiseBits(bool gray);
    // A new section of that size made from this one: a plain copy when the size is the same,
    // else bilinear resampling (platform/picture_resample.h). None when the new section cannot
    // be made; error 9 for a section less than 2 pixels wide or high.
    std::unique_ptr<cDIBSection> Resample(int32_t new_height, int32_t new_width);

private:
    // The memory device context: a top-down surface that hDC() draws on, and what stays
    // selected into it between drawings.
    struct Memory_DC {
        QImage surface;
        std::optional<QPainter> painter;
        QPen pen;
        QBrush brush;
        QFont font;
        QBrush background;
        Qt::BGMode background_mode = Qt::TransparentMode;
        bool has_state = false;
    };

    bool Write_Bitmap_File(const uint8_t* bits, const std::string& file_name);
    static std::string Win_Error_Message(int32_t code);
    static bool Write_Failed(bool result, size_t asked, size_t written);
    void Resample_Dib(cDIBSection& destination);

    // Draws the picture's source rectangle (picture coordinates) into the target rectangle.
    void paint_stretched(QPainter& dc, const QRectF& target, const QRectF& source);
    bool surface_matches() const;
    bool is_own_context(const QPainter* dc) const;
    void copy_memory_to_surface();
    void copy_surface_to_memory();

    std::shared_ptr<Dib_Bitmap> bitmap_;
    std::unique_ptr<Memory_DC> dc_;
    uint8_t* bits_ = nullptr;
    bool draw_dib_open_ = false;
    BITMAPINFO info_{};
    int32_t kept_width_ = 0;
    int32_t kept_height_ = 0;
};

}  // namespace kv
