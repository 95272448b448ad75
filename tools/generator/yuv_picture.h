#pragma once
// A picture in the planar Y'CbCr form that DV carries, and its conversion from and to RGB.
//
// PAL DV is 4:2:0 with interlaced chroma: chroma row k belongs to the field of the luma rows
// with the parity of k, so each field keeps a colour of its own. NTSC DV is 4:1:1 (chroma at a
// quarter of the width on every row). The conversion uses the ITU-R BT.601 studio range.
#include "generator/video_system.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace kv::tools {

struct Yuv_Picture {
    Video_System system = Video_System::PAL;
    int width = 0;
    int height = 0;
    int chroma_width = 0;
    int chroma_height = 0;
    std::vector<uint8_t> y;   // width x height, rows top first
    std::vector<uint8_t> cb;  // chroma_width x chroma_height
    std::vector<uint8_t> cr;

    // An empty picture of the system's size.
    static Yuv_Picture Blank(Video_System system);

    uint8_t Luma(int x, int row) const { return y[static_cast<size_t>(row) * width + x]; }
    // The chroma row and column that serve the pixel (x, row).
    int Chroma_Row(int row) const;
    int Chroma_Col(int x) const;
    uint8_t Cb(int x, int row) const { return cb[Chroma_Index(x, row)]; }
    uint8_t Cr(int x, int row) const { return cr[Chroma_Index(x, row)]; }

private:
    size_t Chroma_Index(int x, int row) const {
        return static_cast<size_t>(Chroma_Row(row)) * chroma_width + Chroma_Col(x);
    }
};

// The picture (720 x 576 for PAL, 720 x 480 for NTSC; any QImage format) in DV's planar form.
// Throws std::invalid_argument for another size.
Yuv_Picture Picture_To_Yuv(const QImage& picture, Video_System system);
// The whole frame as RGB.
QImage Yuv_To_Picture(const Yuv_Picture& picture);
// One field (1 = the odd rows, the earlier field; 2 = the even rows) as a full-height RGB
// picture that repeats each of the field's lines.
QImage Field_Picture(const Yuv_Picture& picture, int field);

}  // namespace kv::tools
