#pragma once
// Pictures for fixture frames whose two fields differ, so that tests can tell field 1 from
// field 2, and one frame and stream from another, after decoding.
//
// Field 1 of a frame is the earlier field: the odd rows, counting rows from 0. Field 2 is the
// even rows. The test pattern paints each field in a background colour of its own and carries
// two rows of 16 black or white cells: the frame number and the stream number in binary, most
// significant bit on the left. Both survive DV compression, field extraction and line doubling.
#include "generator/video_system.h"

#include <QColor>
#include <QImage>
#include <cstdint>

namespace kv::tools {

// The whole frame whose odd rows come from `field1` and even rows from `field2` (two
// pictures of the frame's size, each showing its field's moment).
QImage Interleave_Fields(const QImage& field1, const QImage& field2);

namespace test_pattern {
inline const QColor Field_1_Colour{230, 160, 40};  // warm yellow, light
inline const QColor Field_2_Colour{30, 60, 170};   // dark blue
constexpr int Cells = 16;
constexpr int Cell_Width = 45;
// Bands as fractions of the picture height.
constexpr double Frame_Band_Top = 0.35, Frame_Band_Bottom = 0.55;
constexpr double Stream_Band_Top = 0.62, Stream_Band_Bottom = 0.78;
}  // namespace test_pattern

// One field of the test pattern (full frame size; only its field's rows are used).
QImage Paint_Test_Field(int field, int64_t frame_number, int stream, Video_System system = Video_System::PAL);
// The interlaced test frame: field 1 and field 2 of the test pattern.
QImage Paint_Test_Frame(int64_t frame_number, int stream = 1, Video_System system = Video_System::PAL);

// What a full-height field picture (or a frame whose rows all come from one field) shows of
// the test pattern: the field by its background colour (0 when it is neither), and the
// numbers in the bands (-1 when the cells are not clearly black or white).
struct Pattern_Reading {
    int field = 0;
    int64_t frame_number = -1;
    int stream = -1;
};
Pattern_Reading Read_Test_Pattern(const QImage& field_picture);

}  // namespace kv::tools
