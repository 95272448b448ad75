/*
 * Formats the field number and race times as label texts.
 */
#include "finish_window/field_labels.h"

#include "support/errors.h"
#include "support/time_helpers.h"

namespace kv {

std::string Field_Number_Text(int32_t field) {
    constexpr size_t digits = 4;
    // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const int64_t magnitude = field < 0 ? -int64_t{field} : int64_t{field};
    std::string text = std::to_string(magnitude);
    // The sign is not counted as a digit: -7 becomes "-0007".
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return field < 0 ? "-" + text : text;
}

Race_Time_Texts Race_Time_Labels(std::optional<int32_t> race_time, int32_t delta_reference) {
    if (!race_time) return {};
    Race_Time_Texts texts;
    texts.elapsed = Display_Mill_Time(*race_time, false);
    const int32_t delta = to_int32(int64_t{*race_time} - delta_reference);
    // A field exactly at the reference has delta 0 and shows a time, not dashes.
    texts.delta = delta < 0 ? "---" : Display_Mill_Time(delta, false);
    return texts;
}

}  // namespace kv
