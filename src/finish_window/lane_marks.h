#pragma once
// Lane_Marks: the program's ordered collection of lane markers, positions 1 to Count. It holds
// either the 16 markers of the settings file (after a recording was closed) or the open
// recording's markers (after an open); it is empty before the first open or close. The heat
// reaches the markers through Heat_Lane_Markers.
#include "finish_window/Cls_lane.h"
#include "heat/Heat_Lane_Markers.h"

#include <cstdint>
#include <vector>

namespace kv {

class Lane_Marker_Collection final : public Heat_Lane_Markers {
public:
    int32_t Count() const override { return static_cast<int32_t>(markers_.size()); }
    // The marker at `position` (1 to Count); error 9 for any other position.
    Cls_lane& Item(int64_t position);
    const Cls_lane& Item(int64_t position) const;
    int16_t Lane_number(int64_t position) const override { return Item(position).Lane_number(); }
    void Set_time(int64_t position, int32_t ms) override { Item(position).time(ms); }
    void Clear_Lane_Times() override;
    void Add(const Cls_lane& marker) { markers_.push_back(marker); }
    void clear() { markers_.clear(); }

    auto begin() { return markers_.begin(); }
    auto end() { return markers_.end(); }
    auto begin() const { return markers_.begin(); }
    auto end() const { return markers_.end(); }

private:
    std::vector<Cls_lane> markers_;
};

// The program's markers, which the photo-finish window owns; main hands them to the heat.
Lane_Marker_Collection& Lane_Marks();

}  // namespace kv
