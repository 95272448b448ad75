#pragma once
// The sample recording: a few seconds of a canoe final seen from the end of the goal line.
// Kayaks in six lanes (lane 1 far, at the top; lane 6 near, at the bottom) cross a nearly
// vertical goal line from left to right, each at its own race time. The capture stamps, the
// header's heat start and the painted positions agree: the first field in which a boat's bow
// has reached the goal line shows, through the workstation's race-time rule, that boat's
// finish time rounded up to the next field.
#include "generator/header_xml.h"
#include "generator/recording_builder.h"

#include <QColor>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::tools {

struct Sample_Boat {
    int lane = 1;                 // 1 to the heat's lane count
    int32_t finish_race_ms = 0;   // race time at which the bow reaches the goal line
    QColor hull;
    QColor shirt;
};

struct Sample_Heat {
    int64_t frames = 125;         // 5 seconds
    int lanes = 6;
    std::string event_name = "Sample Regatta 2010 - K1 Men 1000 m";
    std::string heat_id = "Final A";
    int32_t start_local_mill = 37800000;      // 10:30:00.000
    int32_t heat_start_pc = 48215030;          // the capture PC's clock at the start
    int32_t first_frame_race_ms = 103200;      // capture moment of frame 1 after the start
    int recorded_year = 2010, recorded_month = 6, recorded_day = 12;
    // Store the boats' results in heat 1 (as if the operator had attached them already).
    bool with_results = false;
    std::vector<Sample_Boat> boats;
};

// Six boats finishing between 1:44.38 and 1:47.22, two of them 14 ms apart.
Sample_Heat Default_Sample_Heat();

// Where things are in the 720 x 576 picture.
class Sample_Scene {
public:
    explicit Sample_Scene(Sample_Heat heat);

    const Sample_Heat& heat() const { return heat_; }
    // The goal line's two end points (as the header stores them) and its x at a row.
    QPointF Goal_Top() const;
    QPointF Goal_Bottom() const;
    double Goal_X(double y) const;
    // The lane's band of water, its boats' water line and their size factor.
    QRectF Lane_Band(int lane) const;
    double Water_Line(int lane) const;
    double Scale(int lane) const;
    // Where the lane's marker goes (left of the picture, its lane line along the water line).
    QPoint Marker_Position(int lane) const;
    // The bow's x at a race time.
    double Bow_X(const Sample_Boat& boat, double race_ms) const;
    double Speed(const Sample_Boat& boat) const;  // pixels per millisecond

    // The whole picture at one moment.
    QImage Paint(double race_ms) const;

private:
    void Paint_Background(QImage& image) const;
    void Paint_Boat(class QPainter& painter, const Sample_Boat& boat, double race_ms) const;

    Sample_Heat heat_;
    QImage background_;
};

// The capture stamp of frame f and the race time the workstation gives field n (field 1 and
// 2 of frame 1, ...): the stamp rounded to a multiple of 40 (halves to even), minus 10,
// minus the heat start, plus 20 for the second field.
uint32_t Sample_Stamp(const Sample_Heat& heat, int64_t frame);
int32_t Sample_Field_Race_Time(const Sample_Heat& heat, int64_t field);
// The first field whose race time is at or after the boat's finish (0 when none).
int64_t Sample_Finish_Field(const Sample_Heat& heat, const Sample_Boat& boat);

Header_Spec Sample_Header(const Sample_Heat& heat);
Recording_Spec Sample_Recording_Spec(const Sample_Heat& heat);

}  // namespace kv::tools
