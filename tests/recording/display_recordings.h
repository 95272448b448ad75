#pragma once
// Recordings and pictures for the display and race-time tests: frames whose corners carry
// colours of their own (to see where a turn puts them), pictures to draw into, and a look at
// the pixels drawn.
#include "recording_files.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>

namespace kv::test {

// The colours in the four corners of a stream's frame: top left, top right, bottom right,
// bottom left.
struct Corner_Colours {
    QColor top_left, top_right, bottom_right, bottom_left;
};
inline Corner_Colours Corners_Of_Stream(int stream) {
    if (stream == 1) return {Qt::red, Qt::green, Qt::white, Qt::blue};
    return {Qt::yellow, Qt::cyan, Qt::magenta, QColor(128, 128, 128)};
}

constexpr int Corner_Block = 96;

// A frame, alike in both fields, with a coloured block in each corner on black.
inline QImage Paint_Corner_Frame(int stream) {
    QImage picture(720, 576, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const Corner_Colours c = Corners_Of_Stream(stream);
    QPainter painter(&picture);
    painter.fillRect(0, 0, Corner_Block, Corner_Block, c.top_left);
    painter.fillRect(720 - Corner_Block, 0, Corner_Block, Corner_Block, c.top_right);
    painter.fillRect(720 - Corner_Block, 576 - Corner_Block, Corner_Block, Corner_Block, c.bottom_right);
    painter.fillRect(0, 576 - Corner_Block, Corner_Block, Corner_Block, c.bottom_left);
    return picture;
}

// A picture box's backing image, filled with one colour.
inline QImage Picture_Box(int width, int height, QColor fill = QColor(1, 2, 3)) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(fill);
    return picture;
}

// True when the pixel is within `tolerance` of the colour in each channel.
inline bool Near(QRgb pixel, const QColor& colour, int tolerance = 40) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// True when every pixel of the rectangle is black.
inline bool All_Black(const QImage& picture, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0) return false;
    return true;
}
inline bool All_Black(const QImage& picture) { return All_Black(picture, picture.rect()); }

// Cuts the file at `bytes`.
inline void Cut_File(const std::string& path, int64_t bytes) {
    std::filesystem::resize_file(path, static_cast<uintmax_t>(bytes));
}

}  // namespace kv::test
