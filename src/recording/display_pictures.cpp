/*
 * Makes, clears and paints the sections that the recording display draws with, and gives other
 * code their pixels as a view. Painting into an image first tries a direct stretch of the
 * section's bits; a painter does the work when that path is not taken. Blit_Target lets a caller
 * find out beforehand whether it can write into the box's image itself.
 */
#include "recording/display_pictures.h"

#include "platform/picture_blit.h"
#include "support/errors.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cstring>

namespace kv {

bool Has_Bitmap(const cDIBSection* picture) { return picture != nullptr && picture->hDib() != nullptr; }

platform::PictureView View_Of(cDIBSection& picture) { return picture.Pixel_View(); }

void Make_Picture(cDIBSection& picture, int32_t width, int32_t height) {
    if (!picture.Create(width, height)) Raise(errOutOfMemory);
}

void Clear_Picture(cDIBSection& picture) {
    if (uint8_t* bits = picture.DIBSectionBitsPtr()) std::memset(bits, 0, static_cast<size_t>(picture.SizeImage()));
}

void Paint_Into_Box(cDIBSection& picture, QPaintDevice& box, const QRect& destination) {
    if (box.devType() == QInternal::Image) {
        auto& image = static_cast<QImage&>(box);
        // Missing bits or a refused stretch fall through to the painter, so the image case needs
        // no error path of its own.
        if (uint8_t* bits = picture.DIBSectionBitsPtr();
            bits != nullptr && platform::Stretch_Into_Image(platform::dib_view(static_cast<const uint8_t*>(bits),
                                                                               picture.Width(), picture.Height()),
                                                            image, destination))
            return;
    }
    QPainter painter(&box);
    picture.DIB_PaintPicture(&painter, destination.x(), destination.y(), destination.width(), destination.height(), 0,
                             0, SRCCOPY);
}

QImage* Blit_Target(QPaintDevice& box) {
    if (box.devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(&box);
    return platform::Is_Blit_Target(*image) ? image : nullptr;
}

}  // namespace kv
