/*
 * Copies a rectangle between painters by way of a separate image, mapping the raster operation to
 * one of Qt's composition modes.
 */
#include "platform/block_copy.h"

#include <QImage>

namespace kv::platform {

QPainter::CompositionMode Composition_Of(int32_t rop) {
    switch (rop) {
        case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
        case SRCAND: return QPainter::RasterOp_SourceAndDestination;
        case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
        default: return QPainter::CompositionMode_Source;
    }
}

bool Block_Copy(QPainter& destination, int x, int y, int width, int height, QPainter& source, int source_x,
                int source_y, int32_t rop) {
    // The device type must be checked before the cast below, which is valid only for a QImage.
    if (!destination.isActive() || !source.isActive() || source.device() == nullptr ||
        source.device()->devType() != QInternal::Image)
        return false;
    const auto& picture = *static_cast<const QImage*>(source.device());
    // A copy of the rectangle first, so that a copy within one picture reads what was there.
    const QImage part = picture.copy(source_x, source_y, width, height);
    destination.save();
    // Without the painter's transform, x and y are plain device pixels and the part is not scaled;
    // restore brings back the caller's transform and composition mode.
    destination.resetTransform();
    destination.setCompositionMode(Composition_Of(rop));
    destination.drawImage(QPoint(x, y), part);
    destination.restore();
    return true;
}

}  // namespace kv::platform
