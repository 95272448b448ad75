#pragma once
// The block copy of the classic graphics interface (BitBlt): a rectangle of the picture one
// painter draws on, copied into another painter, the pixels combined by a raster operation.
#include <QPainter>
#include <cstdint>

namespace kv::platform {

// Raster operations of a plain block copy.
inline constexpr int32_t SRCCOPY = 0x00CC0020;
inline constexpr int32_t SRCPAINT = 0x00EE0086;
inline constexpr int32_t SRCAND = 0x008800C6;
inline constexpr int32_t SRCINVERT = 0x00660046;

// How a raster operation combines source and destination; any other operation copies.
QPainter::CompositionMode Composition_Of(int32_t rop);

// Copies the width x height rectangle at (source_x, source_y) of the picture that `source`
// paints on to (x, y) of `destination`, unstretched. Source and destination may be the same
// picture. False (nothing drawn) when a painter is not active or the source paints on no image.
bool Block_Copy(QPainter& destination, int x, int y, int width, int height, QPainter& source, int source_x,
                int source_y, int32_t rop);

}  // namespace kv::platform
