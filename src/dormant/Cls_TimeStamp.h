#pragma once
// One time stamp of the capture side: a reading of the millisecond tick.
#include <cstdint>

namespace kv {

struct Cls_TimeStamp {
    int32_t Time_stamp = 0;
};

}  // namespace kv
