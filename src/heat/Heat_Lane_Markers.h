#pragma once
// The lane markers as the heat sees them: the photo-finish window's markers (Lane_Marks), by
// their position from 1 to Count; any other position is error 9. The fill of the result rows
// gives every marker the time of its lane's place, and "Clear this lane" first sets every
// marker's time back to 0.
#include <cstdint>

namespace kv {

class Heat_Lane_Markers {
public:
    virtual ~Heat_Lane_Markers() = default;

    virtual int32_t Count() const = 0;
    virtual int16_t Lane_number(int64_t position) const = 0;
    // The marker's result time in ms or a status code; 0 is no result.
    virtual void Set_time(int64_t position, int32_t ms) = 0;
    // Every marker's time back to 0.
    virtual void Clear_Lane_Times() = 0;
};

}  // namespace kv
