/*
 * Draws a boat race and builds the header and recording plan that match it. Pictures, stamps and
 * header share one chain of timing: a frame's stamp gives each of its two fields a race time, the
 * scene places the boats for that time, and the same rule finds the field in which a boat
 * finishes. The scene paints its background once, when built, and lays the boats over a copy for
 * each moment. The plan's painter and metadata functions hold their own data, so they can run
 * after the heat passed in is gone.
 */
#include "generator/sample_heat.h"

#include "generator/test_pattern.h"
#include "support/time_helpers.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace kv::tools {

namespace {

constexpr int Width = 720, Height = 576;
constexpr double Lanes_Top = 80, Lanes_Bottom = 566;
// The goal line moves 0.03 pixels right per row, so it runs from x 352 at row 70 to x 367 at row
// 570. It reaches past the lane bands at both ends, so that each water line crosses it.
constexpr double Goal_Top_Y = 70, Goal_Bottom_Y = 570, Goal_X_At_Top = 352, Goal_Slant = 0.03;
constexpr double Boat_Length = 170;  // pixels at scale 1

// A small deterministic pseudo-random sequence for the water's texture.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : state_(seed) {}
    // The result is at least 0 and below 1: the top 24 bits of the state divided by 2 to the 24th.
    // The low bits are dropped because in a generator of this kind they repeat after short
    // periods. The unsigned product wraps by design.
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1u << 24);
    }

private:
    uint32_t state_;
};

}  // namespace

Sample_Heat Default_Sample_Heat() {
    Sample_Heat heat;
    heat.boats = {
        {1, 105447, QColor(250, 210, 40), QColor(20, 60, 160)},
        {2, 106650, QColor(210, 40, 40), QColor(240, 240, 240)},
        {3, 104380, QColor(245, 245, 240), QColor(200, 30, 40)},
        {4, 105461, QColor(40, 160, 70), QColor(250, 200, 30)},
        {5, 104912, QColor(250, 130, 30), QColor(30, 30, 40)},
        {6, 107220, QColor(120, 190, 240), QColor(230, 90, 20)},
    };
    return heat;
}

// ---- timing ----

uint32_t Sample_Stamp(const Sample_Heat& heat, int64_t frame) {
    // The capture PC stamps each frame a few milliseconds off the 40 ms beat.
    const int jitter = static_cast<int>((frame * 37) % 11) - 5;
    return static_cast<uint32_t>(heat.heat_start_pc) + static_cast<uint32_t>(heat.first_frame_race_ms) +
           static_cast<uint32_t>(40 * (frame - 1) + jitter);
}

// With the default heat, frame 1 is stamped 48318229, which rounds to 48318240; less 10 and the
// heat start that is 103200, so fields 1 and 2 get 103200 and 103220. Before the offset these
// stamps lie 30 above a multiple of 40, so 5 ms either way still rounds to the same multiple and
// the fields come out exactly 20 ms apart. Another heat start or first frame time can lose that
// margin.
int32_t Sample_Field_Race_Time(const Sample_Heat& heat, int64_t field) {
    const int64_t frame = (field + 1) / 2;
    // Fields 1 and 2 map to frame 1, fields 3 and 4 to frame 2.
    const int32_t frame_stamp = Round_To_Multiple(static_cast<int32_t>(Sample_Stamp(heat, frame)), 40) - 10;
    return frame_stamp - heat.heat_start_pc + (field % 2 == 1 ? 0 : 20);
}

// Scans from the first field on, so the earliest match wins. In the default heat the finishes at
// 105447 and 105461 fall in fields 114 (105460) and 115 (105480): 14 ms apart, yet told apart by
// one field.
int64_t Sample_Finish_Field(const Sample_Heat& heat, const Sample_Boat& boat) {
    for (int64_t field = 1; field <= 2 * heat.frames; ++field)
        if (Sample_Field_Race_Time(heat, field) >= boat.finish_race_ms) return field;
    return 0;
}

// ---- geometry ----

Sample_Scene::Sample_Scene(Sample_Heat heat) : heat_(std::move(heat)) {
    background_ = QImage(Width, Height, QImage::Format_RGB32);
    Paint_Background(background_);
}

QPointF Sample_Scene::Goal_Top() const { return {Goal_X(Goal_Top_Y), Goal_Top_Y}; }
QPointF Sample_Scene::Goal_Bottom() const { return {Goal_X(Goal_Bottom_Y), Goal_Bottom_Y}; }
double Sample_Scene::Goal_X(double y) const { return Goal_X_At_Top + (y - Goal_Top_Y) * Goal_Slant; }

QRectF Sample_Scene::Lane_Band(int lane) const {
    // Nearer lanes (larger numbers) look wider; the bands grow by a fixed step.
    const int n = std::max(heat_.lanes, 1);
    const double step_share = 0.25;  // how much wider the nearest band is than the average
    const double average = (Lanes_Bottom - Lanes_Top) / n;
    // The heights form an even series around the average. Six lanes average 81 pixels with a step
    // of 8.1, so they grow from 60.75 to 101.25 and still add up to the full 486. A single lane
    // has no step, which also avoids dividing by zero.
    const double step = n > 1 ? 2 * step_share * average / (n - 1) : 0;
    double top = Lanes_Top;
    // Adds the heights of the farther lanes, using the same formula as the height below; the two
    // must change together or the bands will overlap or leave gaps.
    for (int k = 1; k < lane; ++k) top += average - step_share * average + step * (k - 1);
    const double height = average - step_share * average + step * (lane - 1);
    return {0, top, double(Width), height};
}

double Sample_Scene::Water_Line(int lane) const {
    const QRectF band = Lane_Band(lane);
    return band.top() + 0.68 * band.height();
}

// A band of 81 pixels, the average for six lanes, has scale 1; lane 1 then gets 0.75 and lane 6
// gets 1.25.
double Sample_Scene::Scale(int lane) const { return Lane_Band(lane).height() / 81.0; }

QPoint Sample_Scene::Marker_Position(int lane) const {
    return {28, static_cast<int>(std::lround(Water_Line(lane))) - 12};
}

double Sample_Scene::Speed(const Sample_Boat& boat) const {
    // The lane term varies the pace a little between neighbours, and the scale makes near boats
    // cross the picture faster. Lane 1 moves 0.75 * 0.277, about 0.21 pixels per millisecond, or
    // some 4 pixels per field.
    return Scale(boat.lane) * (0.265 + 0.012 * (boat.lane % 3));
}

double Sample_Scene::Bow_X(const Sample_Boat& boat, double race_ms) const {
    // Worked back from the finish: at the finish time the second term is zero and the bow is
    // exactly on the goal line at this lane's water line. Earlier times put it to the left.
    return Goal_X(Water_Line(boat.lane)) + Speed(boat) * (race_ms - boat.finish_race_ms);
}

// ---- painting ----

void Sample_Scene::Paint_Background(QImage& image) const {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, Width, 20), QColor(196, 212, 228));
    // The far bank: trees with a ragged top.
    p.fillRect(QRectF(0, 20, Width, 56), QColor(38, 74, 42));
    // The seed is fixed and the draws are taken in order, so each scene gets the same trees. An
    // extra draw inside the loop would change the trees that follow.
    Sequence trees(7);
    for (int x = -20; x < Width + 20; x += 18) {
        const double r = 12 + 10 * trees.Next();
        const int g = 70 + static_cast<int>(40 * trees.Next());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, g, 40));
        p.drawEllipse(QPointF(x, 30 + 8 * trees.Next()), r, r * 0.8);
    }
    p.fillRect(QRectF(0, 70, Width, 6), QColor(60, 70, 60));
    // Water, darker far away.
    QLinearGradient water(0, 76, 0, Height);
    water.setColorAt(0, QColor(78, 110, 128));
    water.setColorAt(1, QColor(38, 82, 112));
    p.fillRect(QRectF(0, 76, Width, Height - 76), water);
    Sequence waves(11);
    for (int i = 0; i < 420; ++i) {
        const double y = 80 + (Height - 80) * waves.Next();
        // Ripples grow from 0.6 at the far edge to 1.2 at the near one, in both length and
        // thickness.
        const double s = 0.6 + 0.6 * (y - 80) / (Height - 80);
        const double x = Width * waves.Next();
        const double length = (10 + 30 * waves.Next()) * s;
        const int light = 20 + static_cast<int>(50 * waves.Next());
        p.setPen(QPen(QColor(150, 185, 200, light), 1.2 * s));
        p.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
    // Buoy lines between the lanes, and the red finish buoys on the goal line.
    for (int lane = 1; lane <= heat_.lanes + 1; ++lane) {
        const bool last = lane > heat_.lanes;
        const QRectF band = Lane_Band(last ? heat_.lanes : lane);
        const double y = last ? band.bottom() : band.top();
        const double s = Scale(last ? heat_.lanes : lane);
        int n = 0;
        for (double x = 6; x < Width; x += 38 * s, ++n) {
            p.setPen(Qt::NoPen);
            p.setBrush(n % 5 == 0 ? QColor(240, 240, 235) : QColor(240, 200, 30));
            p.drawEllipse(QPointF(x, y), 2.6 * s, 2.0 * s);
        }
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(QPointF(Goal_X(y), y), 4.5 * s, 3.5 * s);
    }
    // The finish post on the far bank.
    const double post_x = Goal_X(Goal_Top_Y);
    for (int i = 0; i < 6; ++i)
        p.fillRect(QRectF(post_x - 2, 14 + 10 * i, 4, 10), i % 2 ? QColor(245, 245, 245) : QColor(210, 30, 30));
}

void Sample_Scene::Paint_Boat(QPainter& p, const Sample_Boat& boat, double race_ms) const {
    const double s = 1.2 * Scale(boat.lane);
    const double yw = Water_Line(boat.lane);
    const double bow = Bow_X(boat, race_ms);
    const double length = Boat_Length * s;
    const double stern = bow - length;
    // Nothing is drawn ahead of the bow, so a boat whose bow is well left of the picture can be
    // skipped. At race time 103200 the default lane 6 has its bow near -966, far beyond its limit
    // of -90.
    if (stern > Width + 20 || bow < -60 * s) return;

    // Wake behind the stern.
    p.setPen(QPen(QColor(200, 220, 230, 140), 1.5 * s));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(stern - (20 + 18 * i) * s, yw + (i - 1) * 2.5 * s), QPointF(stern - 2 * s, yw + (i - 1) * s));

    // Hull: pointed at both ends, bow on the right.
    QPainterPath hull;
    hull.moveTo(bow, yw - 2 * s);
    hull.lineTo(bow - 0.25 * length, yw - 5 * s);
    hull.lineTo(stern + 0.2 * length, yw - 5 * s);
    hull.lineTo(stern, yw - 2 * s);
    hull.lineTo(stern + 0.25 * length, yw + 3 * s);
    hull.lineTo(bow - 0.25 * length, yw + 3 * s);
    hull.closeSubpath();
    p.setPen(QPen(boat.hull.darker(170), 1.0));
    p.setBrush(boat.hull);
    p.drawPath(hull);

    // Paddler in the cockpit, a little behind the middle.
    const double cx = bow - 0.56 * length;
    const double seat = yw - 5 * s;
    // One stroke cycle lasts 1300 ms of race time, and each lane is shifted by 0.17 of a cycle so
    // that the paddlers do not move in step. Taking the phase from race time keeps the two fields
    // of a frame consistent.
    const double phase = 2 * std::numbers::pi * (race_ms / 1300.0 + 0.17 * boat.lane);
    const double lean = 2.5 * s * std::sin(phase);
    QPainterPath torso;
    torso.addRoundedRect(QRectF(cx - 6 * s + lean, seat - 24 * s, 12 * s, 24 * s), 4 * s, 4 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(boat.shirt);
    p.drawPath(torso);
    p.setBrush(QColor(225, 185, 150));
    p.drawEllipse(QPointF(cx + 1 * s + lean, seat - 31 * s), 6.5 * s, 6.5 * s);

    // Paddle: the shaft swings between the strokes, the lower blade in the water.
    const QPointF shoulder(cx + lean, seat - 19 * s);
    const double angle = 0.8 * std::sin(phase);
    // The angle is measured from the vertical and stays within 0.8 radians. The lower end
    // therefore lies between about 5.3 * s and 18 * s below the water line throughout the swing.
    const QPointF reach(std::sin(angle) * 42 * s, std::cos(angle) * 42 * s);
    p.setPen(QPen(QColor(40, 40, 45), 2.2 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder - reach, shoulder + reach);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 25));
    for (const QPointF& end : {shoulder - reach, shoulder + reach}) p.drawEllipse(end, 3.5 * s, 7 * s);

    // Bow number card on the front deck.
    const QRectF card(bow - 0.2 * length - 8 * s, yw - 17 * s, 16 * s, 12 * s);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(card);
    QFont font("Liberation Sans");
    // The size is in pixels, so it does not depend on screen resolution; the floor of 6 keeps the
    // number from vanishing in narrow lanes.
    font.setPixelSize(std::max(6, static_cast<int>(std::lround(10 * s))));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(10, 10, 10));
    p.drawText(card, Qt::AlignCenter, QString::number(boat.lane));
}

QImage Sample_Scene::Paint(double race_ms) const {
    // A deep copy, so the stored background stays free of boats for the next moment.
    QImage image = background_.copy();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    std::vector<const Sample_Boat*> boats;
    for (const Sample_Boat& boat : heat_.boats) boats.push_back(&boat);
    // Far lanes first, so that nearer boats cover them.
    std::stable_sort(boats.begin(), boats.end(), [](auto* a, auto* b) { return a->lane < b->lane; });
    for (const Sample_Boat* boat : boats) Paint_Boat(p, *boat, race_ms);
    return image;
}

// ---- header and recording ----

Header_Spec Sample_Header(const Sample_Heat& heat) {
    Sample_Scene scene(heat);
    Header_Spec h;
    // The creation time is the moment of frame 1, not of the start: 37800000 + 103200 gives
    // 10:31:43.
    const int32_t first_time = heat.start_local_mill + heat.first_frame_race_ms;
    char created[32];
    std::snprintf(created, sizeof created, "%02d-%02d-%02d %02d:%02d:%02d", heat.recorded_year % 100,
                  heat.recorded_month, heat.recorded_day, first_time / 3600000, first_time / 60000 % 60,
                  first_time / 1000 % 60);
    h.creation_date = created;
    h.num_frames = heat.frames;
    h.num_streams = 1;
    h.streams[0].camera_pos = "1";
    const QPointF top = scene.Goal_Top(), bottom = scene.Goal_Bottom();
    h.goal_1 = {static_cast<int32_t>(std::lround(top.x())), static_cast<int32_t>(std::lround(top.y()))};
    h.goal_2 = {static_cast<int32_t>(std::lround(bottom.x())), static_cast<int32_t>(std::lround(bottom.y()))};
    // The markers of lanes 1 to n come from lane_x_1 ... lane_x_n.
    for (int lane = 1; lane <= heat.lanes && lane < 16; ++lane) {
        const QPoint m = scene.Marker_Position(lane);
        h.lane_positions[static_cast<size_t>(lane)] = {m.x(), m.y()};
    }
    h.event_name = heat.event_name;
    // A heat ready to time, as the capture station leaves it: a press on a lane marker attaches a
    // time; markers are dragged only once the lanes are unlocked.
    h.lanes_locked = "True";
    h.num_lanes = heat.lanes;
    h.start_lane = 1;
    Heat_Spec& heat1 = h.heats[0];
    heat1.heat_id = heat.heat_id;
    heat1.start_local_mill = heat.start_local_mill;
    heat1.start_pc_mill = heat.heat_start_pc;
    if (heat.with_results) {
        int32_t click = 52000000;
        for (const Sample_Boat& boat : heat.boats) {
            const int64_t field = Sample_Finish_Field(heat, boat);
            // Boats that do not finish within the recording, or whose lane has no result slot,
            // store nothing and do not advance the click time.
            if (field == 0 || boat.lane < 0 || boat.lane > 15) continue;
            Lane_Result_Spec& r = heat1.lanes[static_cast<size_t>(boat.lane)];
            // Stores the time of the field, not the boat's exact finish: 105460 for the boat that
            // finishes at 105447.
            r.heat_time_mill = Sample_Field_Race_Time(heat, field);
            r.click_time_mill = click += 1500;
            r.goal_field = static_cast<int32_t>(field);
        }
    }
    return h;
}

Recording_Spec Sample_Recording_Spec(const Sample_Heat& heat) {
    Recording_Spec plan;
    plan.xml = Build_Header_XML(Sample_Header(heat));
    plan.streams = 1;
    plan.frames = heat.frames;
    plan.content = Frame_Content::Numbered;
    // The scene is shared because the painter is a copyable function that outlives this call; its
    // copies then use one scene and one painted background.
    auto scene = std::make_shared<Sample_Scene>(heat);
    plan.painter = [scene](int64_t frame, int) {
        const Sample_Heat& h = scene->heat();
        // Each field is painted at its own race time, 20 ms apart, so moving boats show the comb
        // edges of interlaced video.
        const double first = Sample_Field_Race_Time(h, 2 * frame - 1);
        const double second = Sample_Field_Race_Time(h, 2 * frame);
        return Interleave_Fields(scene->Paint(first), scene->Paint(second));
    };
    for (int64_t frame = 1; frame <= heat.frames; ++frame) plan.clock.stamps.push_back(Sample_Stamp(heat, frame));
    plan.clock.heat_start_pc = heat.heat_start_pc;
    // The subtraction gives the race time of the first stamp, offset included: 103199 by default,
    // so 37903199. It needs at least one stamp, hence a heat of one frame or more.
    plan.clock.first_time_of_day =
        heat.start_local_mill + static_cast<int32_t>(plan.clock.stamps.front() - static_cast<uint32_t>(heat.heat_start_pc));
    plan.clock.first_dv_frame_stamp = static_cast<uint32_t>(heat.first_frame_race_ms / 40);
    // Copied only now that the stamps and start values are set; a copy taken earlier would give
    // the metadata different times from the capture records.
    const Capture_Clock clock = plan.clock;
    const int year = heat.recorded_year, month = heat.recorded_month, day = heat.recorded_day;
    plan.metadata_for = [clock, year, month, day](int64_t frame, int) {
        const int32_t time = clock.Record(frame).frame_time_of_day;
        DV_Metadata m;
        // At 40 ms per frame, a time of day of 37903199 becomes frame count 947579, while the date
        // fields below read 10:31:43.
        m.timecode = Timecode_Of_Frame(time / 40);
        m.recorded = DV_Date_Time{year, month, day, time / 3600000, time / 60000 % 60, time / 1000 % 60};
        m.shutter = 15;  // 1/1000
        return std::optional(m);
    };
    return plan;
}

}  // namespace kv::tools
