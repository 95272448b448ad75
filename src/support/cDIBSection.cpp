/*
 * Keeps one picture in two forms: the bottom-up pixel memory that callers read and write by
 * address, and a top-down surface that a painter draws on. hDC() copies the memory to the surface
 * and opens the painter; Flush() ends the painter and copies the surface back. The functions that
 * hand out or paint from the pixel memory flush first, so drawing and direct byte access have to
 * take turns. Create sets up both forms and ClearUp releases both.
 */
#include "support/cDIBSection.h"

#include "platform/dialogs.h"
#include "support/errors.h"

#include <QPaintDevice>
#include <algorithm>
#include <cstring>
#include <new>

namespace kv {

cDIBSection::~cDIBSection() { ClearUp(); }

void cDIBSection::UseDrawDib(bool use) { draw_dib_open_ = use; }

int32_t cDIBSection::BytesPerScanLine() const {
    // A width of 5 gives 15 + 3 = 18, cut to 16; a width of 4 gives 15, cut to 12, which is
    // already a full row. The product is formed in 64 bits so that to_int32 sees the true value
    // and not a wrapped one.
    return to_int32(static_cast<int64_t>(info_.bmiHeader.biWidth) * 3 + 3) & ~3;
}

bool cDIBSection::CreateDIB(QPainter* /*lhDC*/, int32_t lWidth, int32_t lHeight, std::shared_ptr<Dib_Bitmap>& hDib) {
    // The section's memory becomes the new bitmap's; a context made for the old one goes with it.
    if (dc_ && dc_->painter) dc_->painter->end();
    dc_.reset();
    bitmap_.reset();
    bits_ = nullptr;
    BITMAPINFOHEADER& header = info_.bmiHeader;
    // `header` refers to info_, so it has to be filled before BytesPerScanLine, which reads the
    // new width from there.
    header = Bitmap_Info_Header(lWidth, lHeight, 24, BI_RGB, 0);
    const int32_t stride = BytesPerScanLine();
    header.biSizeImage = static_cast<uint32_t>(to_int32(static_cast<int64_t>(lHeight) * stride));
    kept_width_ = lWidth;
    kept_height_ = lHeight;
    // Cleared before the size test, so that each false result below leaves the caller with a null
    // bitmap. The header and the kept sizes have already changed by then.
    hDib.reset();
    if (lWidth < 1 || lHeight < 1) return false;

    auto bitmap = std::make_shared<Dib_Bitmap>();
    bitmap->size = static_cast<int64_t>(lHeight) * stride;
    // The trailing () zeroes the memory, which makes a new picture black; nothrow turns a failed
    // allocation into a null pointer, and so into a false result.
    bitmap->bits.reset(new (std::nothrow) uint8_t[static_cast<size_t>(bitmap->size)]());
    if (!bitmap->bits) return false;
    // The image uses this buffer without copying it, so bytes written through bits_ show in the
    // view at once. The buffer must live as long as the view, which is why Dib_Bitmap holds both.
    bitmap->memory_view = QImage(bitmap->bits.get(), lWidth, lHeight, stride, QImage::Format_BGR888);
    if (bitmap->memory_view.isNull()) return false;
    bits_ = bitmap->bits.get();
    bitmap_ = bitmap;
    hDib = std::move(bitmap);
    return true;
}

bool cDIBSection::Create(int32_t lWidth, int32_t lHeight) {
    // Remembered because ClearUp closes the renderer; it is opened again only after everything has
    // succeeded.
    const bool renderer_was_open = UseDrawDib();
    ClearUp();
    auto dc = std::make_unique<Memory_DC>();
    std::shared_ptr<Dib_Bitmap> bitmap;
    if (!CreateDIB(nullptr, lWidth, lHeight, bitmap)) {
        ClearUp();
        return false;
    }
    // Selecting the bitmap into the context: the surface the context draws on.
    dc->surface = QImage(lWidth, lHeight, QImage::Format_BGR888);
    if (dc->surface.isNull()) {
        ClearUp();
        return false;
    }
    // The new surface's pixels are undefined until hDC() copies the zeroed memory into them.
    dc_ = std::move(dc);
    UseDrawDib(renderer_was_open);
    kept_width_ = lWidth;
    kept_height_ = lHeight;
    return true;
}

void cDIBSection::ClearUp() {
    if (dc_) {
        // A painter still open must end before the surface it draws on is destroyed. Drawing not
        // yet flushed is dropped, since the memory it would go to is released too.
        if (dc_->painter) dc_->painter->end();
        dc_.reset();
    }
    bitmap_.reset();
    bits_ = nullptr;
    draw_dib_open_ = false;
}

QPainter* cDIBSection::hDC() {
    if (!dc_) return nullptr;
    // While the painter is open, further calls return the same one and copy nothing, so bytes
    // written to the memory in the meantime do not reach the surface.
    if (!dc_->painter) {
        copy_memory_to_surface();
        dc_->painter.emplace();
        if (!dc_->painter->begin(&dc_->surface)) {
            // An empty optional lets the next call try again, and keeps Flush from taking an
            // unopened painter for a drawing.
            dc_->painter.reset();
            return nullptr;
        }
        // A newly opened painter has default settings, so those saved by the last Flush are put
        // back. Before the first Flush there are none to restore.
        if (dc_->has_state) {
            dc_->painter->setPen(dc_->pen);
            dc_->painter->setBrush(dc_->brush);
            dc_->painter->setFont(dc_->font);
            dc_->painter->setBackground(dc_->background);
            dc_->painter->setBackgroundMode(dc_->background_mode);
        }
    }
    return &*dc_->painter;
}

void cDIBSection::Flush() {
    if (!dc_ || !dc_->painter) return;
    QPainter& painter = *dc_->painter;
    // The settings have to be read while the painter is active, because ending it loses them.
    dc_->pen = painter.pen();
    dc_->brush = painter.brush();
    dc_->font = painter.font();
    dc_->background = painter.background();
    dc_->background_mode = painter.backgroundMode();
    dc_->has_state = true;
    painter.end();
    // The pointer that hDC() returned is invalid from here on; callers must ask for it again. The
    // copy comes last, when the finished drawing is on the surface.
    dc_->painter.reset();
    copy_surface_to_memory();
}

uint8_t* cDIBSection::DIBSectionBitsPtr() {
    Flush();
    return bits_;
}

platform::PictureView cDIBSection::Pixel_View() {
    uint8_t* bits = DIBSectionBitsPtr();
    if (bits == nullptr) Raise(errObjectNotSet);
    return {bits, Width(), Height(), BytesPerScanLine()};
}

QImage cDIBSection::Picture() {
    Flush();
    if (!bitmap_) return {};
    return bitmap_->memory_view.mirrored(false, true);
}

bool cDIBSection::surface_matches() const {
    // Guards both row copies: the surface must have the kept size, and the kept rows must fit in
    // the allocated memory. Otherwise the copies do nothing.
    return bitmap_ && dc_ && dc_->surface.width() == kept_width_ && dc_->surface.height() == kept_height_ &&
           static_cast<int64_t>(kept_height_) * BytesPerScanLine() <= bitmap_->size;
}

void cDIBSection::copy_memory_to_surface() {
    if (!surface_matches()) return;
    const int32_t stride = BytesPerScanLine();
    const int32_t rows = kept_height_;
    // QImage chooses its own row length for the surface, so the shorter of the two strides bounds
    // what can be copied. In a picture of 3 rows, surface row 0 pairs with memory row 2.
    const auto row_bytes = static_cast<size_t>(std::min<qsizetype>(stride, dc_->surface.bytesPerLine()));
    for (int32_t y = 0; y < rows; ++y)
        std::memcpy(dc_->surface.scanLine(y), bits_ + static_cast<int64_t>(rows - 1 - y) * stride, row_bytes);
}

void cDIBSection::copy_surface_to_memory() {
    if (!surface_matches()) return;
    const int32_t stride = BytesPerScanLine();
    const int32_t rows = kept_height_;
    const auto row_bytes = static_cast<size_t>(std::min<qsizetype>(stride, dc_->surface.bytesPerLine()));
    for (int32_t y = 0; y < rows; ++y)
        std::memcpy(bits_ + static_cast<int64_t>(rows - 1 - y) * stride, dc_->surface.constScanLine(y), row_bytes);
}

bool cDIBSection::is_own_context(const QPainter* dc) const {
    return dc_ && dc_->painter && dc == &*dc_->painter;
}

void cDIBSection::paint_stretched(QPainter& dc, const QRectF& target, const QRectF& source) {
    const QRectF picture(0, 0, kept_width_, kept_height_);
    // Only the source is clipped, not the target: with a picture 100 wide and a source from 40
    // with width 100, the remaining 60 columns are stretched over the full target width.
    const QRectF clipped = source.intersected(picture);
    if (!bitmap_ || clipped.isEmpty() || target.width() == 0 || target.height() == 0) return;
    // Flush would end the very painter being drawn with, so this case has to be settled before it.
    // The copy separates the source pixels from the surface being painted.
    if (is_own_context(&dc)) {
        // Onto itself: the drawing in progress is the source, as it stands now.
        dc.drawImage(target, dc_->surface.copy(), clipped);
        return;
    }
    Flush();
    // The memory view holds the rows bottom-up: picture row y is view row Height - 1 - y.
    const QRectF view_source(clipped.x(), kept_height_ - clipped.y() - clipped.height(), clipped.width(),
                             clipped.height());
    // In a picture of height 100, source rows 10 to 39 are view rows 60 to 89. Moving the origin
    // to the target's lower edge and negating y sets them upright again; save and restore keep the
    // caller's transformation.
    dc.save();
    dc.translate(target.left(), target.top() + target.height());
    dc.scale(1, -1);
    dc.drawImage(QRectF(0, 0, target.width(), target.height()), bitmap_->memory_view, view_source);
    dc.restore();
}

void cDIBSection::DIB_DrawDib2(QPaintDevice& picture_box, int16_t lSrcTop, int16_t lSrcLeft, int16_t lSrcWidth,
                               int16_t lSrcHeight) {
    QPainter dc(&picture_box);
    if (!dc.isActive()) return;  // a target that cannot be painted now simply shows nothing
    DIB_DrawDib2(dc, picture_box.width(), picture_box.height(), lSrcTop, lSrcLeft, lSrcWidth, lSrcHeight);
}

void cDIBSection::DIB_DrawDib2(QPainter& dc, double scale_width, double scale_height, int16_t lSrcTop,
                               int16_t lSrcLeft, int16_t lSrcWidth, int16_t lSrcHeight) {
    if (!UseDrawDib()) UseDrawDib(true);
    // CLng rounds the measures to whole pixels before they become the target rectangle.
    const QRectF target(0, 0, CLng(scale_width), CLng(scale_height));
    // The parameters give top before left, while QRectF takes left first.
    paint_stretched(dc, target, QRectF(lSrcLeft, lSrcTop, lSrcWidth, lSrcHeight));
}

void cDIBSection::DIB_PaintPicture(QPainter* lhDC, int32_t lDestLeft, int32_t lDestTop, int32_t lDestWidth,
                                   int32_t lDestHeight, int32_t lSrcLeft, int32_t lSrcTop, int32_t eRop) {
    boxed([](const RuntimeError&) { return std::string("DIB_paintpicture error"); },
          [&] {
              if (!UseDrawDib()) UseDrawDib(true);
              // Replaced before painting, since a negative extent stands for the picture's own
              // size and not for a mirrored target.
              if (lDestWidth < 0) lDestWidth = Width();
              if (lDestHeight < 0) lDestHeight = Height();
              // Raised inside boxed, so a null or inactive painter ends in the error message.
              if (!lhDC || !lhDC->isActive()) Raise(errObjectNotSet);
              if (UseDrawDib()) {
                  paint_stretched(*lhDC, QRectF(lDestLeft, lDestTop, lDestWidth, lDestHeight),
                                  QRectF(lSrcLeft, lSrcTop, kept_width_, kept_height_));
              } else if (bitmap_) {
                  // A block copy: no stretching, the raster operation decides how pixels combine.
                  const QImage picture = is_own_context(lhDC) ? dc_->surface.copy() : Picture();
                  lhDC->save();
                  lhDC->setCompositionMode(platform::Composition_Of(eRop));
                  lhDC->drawImage(QPoint(lDestLeft, lDestTop), picture, QRect(lSrcLeft, lSrcTop, lDestWidth, lDestHeight));
                  lhDC->restore();
              }
          });
}

}  // namespace kv
