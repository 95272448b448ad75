#pragma once
// Recordings for the opening and display tests, written by the recording generator: a heat
// whose header places lane markers and a goal line, with numbered test-pattern frames.
#include "generator/recording_generator.h"

#include <QColor>
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace kv::test {

// Six lanes numbered from 1, markers on the left half of the picture, a goal line at x 500.
inline tools::Header_Spec Heat_Header() {
    tools::Header_Spec header;
    header.num_lanes = 6;
    header.start_lane = 1;
    for (int lane = 1; lane <= 6; ++lane) header.lane_positions[static_cast<size_t>(lane)] = {100, 60 + 80 * lane};
    header.goal_1 = {500, 40};
    header.goal_2 = {500, 540};
    header.event_name = "Test Regatta";
    header.lanes_visible = "True";
    header.show_goalline = "True";
    header.lanes_flipped = "False";
    header.lanes_locked = "True";
    header.heats[0].heat_id = "Final A";
    header.heats[0].start_local_mill = 37800000;  // 10:30:00,00
    header.heats[0].start_pc_mill = 990000;
    return header;
}

inline tools::Recording_Summary Write_Heat(const std::string& path, int64_t frames,
                                           const tools::Header_Spec& header = Heat_Header()) {
    return tools::Write_QD_Recording(path, tools::Basic_Recording_Spec(frames, 1, header));
}

// True when the pixel is within `tolerance` of the colour in each channel.
inline bool Near(QRgb pixel, const QColor& colour, int tolerance = 40) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

inline QColor Colour_At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

}  // namespace kv::test
