#include "recording/race_time.h"

#include "support/errors.h"

namespace kv {
namespace {

int64_t Floor_Div(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// a rounded to a multiple of `grid`, an exact half going to the even multiple; exact in
// integers, so it holds for any 64-bit clock value.
int64_t Round_To_Grid(int64_t a, int64_t grid) {
    int64_t q = Floor_Div(a, grid);
    const int64_t rest = a - q * grid;
    if (2 * rest > grid || (2 * rest == grid && q % 2 != 0)) ++q;
    return q * grid;
}

}  // namespace

int32_t Frame_Of_Field(int32_t field) { return static_cast<int32_t>(Floor_Div(int64_t{field} + 1, 2)); }

int16_t Parity_Of_Field(int32_t field) { return field % 2 == 1 ? int16_t{1} : int16_t{2}; }

int32_t Race_Time_Of(int32_t capture_mill, int32_t heat_start, int16_t parity, int16_t goal_compensation) {
    // The difference modulo 2^32, read as signed: how far the stamp lies from the start.
    const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(capture_mill) - static_cast<uint32_t>(heat_start));
    // The stamp on a clock that does not wrap, counted on the start's side of any wrap.
    const int64_t stamp = int64_t{heat_start} + elapsed;
    int64_t race = Round_To_Grid(stamp, Frame_Stamp_Grid_ms) - First_Field_Lead_ms - heat_start;
    if (parity == 2) race += Second_Field_Delay_ms;
    if (goal_compensation < Goal_Compensation_Limit) race -= goal_compensation;
    return to_int32(race);
}

}  // namespace kv
