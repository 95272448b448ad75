// The section members nothing in the workstation calls: made from a picture, header queries,
// block copies in, drawing through the renderer and resampling.
#include "support/cDIBSection.h"

#include "platform/picture_resample.h"
#include "support/errors.h"

#include <QPaintDevice>

namespace kv {

void cDIBSection::CreateFromPicture(const QImage& picture) {
    if (!Create(picture.width(), picture.height())) return;
    // A context of its own for the picture's bitmap, for the copy.
    QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QPainter source_dc;
    if (source.isNull() || !source_dc.begin(&source)) return;
    LoadPictureBlt(&source_dc, 0, 0, Width(), Height(), SRCCOPY);
    source_dc.end();
    kept_width_ = picture.width();
    kept_height_ = picture.height();
}

int16_t cDIBSection::ClrImportant() const { return to_int16(int64_t{info_.bmiHeader.biClrImportant}); }

int16_t cDIBSection::ClrUsed() const { return to_int16(int64_t{info_.bmiHeader.biClrUsed}); }

void cDIBSection::LoadPictureBlt(QPainter* source_dc, int32_t source_left, int32_t source_top, int32_t source_width,
                                 int32_t source_height, int32_t rop) {
    if (source_width < 0) source_width = Width();
    if (source_height < 0) source_height = Height();
    QPainter* own = hDC();
    if (own == nullptr || source_dc == nullptr) return;
    platform::Block_Copy(*own, 0, 0, source_width, source_height, *source_dc, source_left, source_top, rop);
}

void cDIBSection::DIB_DrawDib(QPaintDevice& picture_box) {
    if (!UseDrawDib()) UseDrawDib(true);
    QPainter dc(&picture_box);
    if (!dc.isActive()) return;
    // The destination rectangle has no extent: the renderer draws nothing into the box.
    paint_stretched(dc, QRectF(0, 0, 0, 0), QRectF(0, 0, CLng(picture_box.width()), CLng(picture_box.height())));
}

std::unique_ptr<cDIBSection> cDIBSection::Resample(int32_t new_height, int32_t new_width) {
    auto resampled = std::make_unique<cDIBSection>();
    if (!resampled->Create(new_width, new_height)) return nullptr;
    if (new_width == Width() && new_height == Height())
        resampled->LoadPictureBlt(hDC(), 0, 0, Width(), Height(), SRCCOPY);
    else
        Resample_Dib(*resampled);
    return resampled;
}

void cDIBSection::Resample_Dib(cDIBSection& destination) {
    platform::Resample_Bilinear(Pixel_View(), destination.Pixel_View());
}

}  // namespace kv
