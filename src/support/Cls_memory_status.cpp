#include "support/Cls_memory_status.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/sysinfo.h>

namespace kv {

int64_t Available_Physical_Memory() {
    // What the kernel estimates can be had without swapping (free memory plus reclaimable
    // caches); the free memory alone on kernels that do not say.
    std::ifstream meminfo("/proc/meminfo");
    for (std::string line; std::getline(meminfo, line);) {
        std::istringstream fields(line);
        std::string key;
        int64_t kilobytes = 0;
        if (fields >> key >> kilobytes && key == "MemAvailable:") return kilobytes * 1024;
    }
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) return 0;
    return static_cast<int64_t>(info.freeram) * info.mem_unit;
}

Cls_memory_status::Cls_memory_status() : reader_(Available_Physical_Memory) {}

void Cls_memory_status::get_phys() {
    const int64_t available = std::clamp<int64_t>(reader_(), 0, INT32_MAX);
    const auto a = static_cast<int32_t>(available);
    last_phys_ = a;
    if (initial_phys_ == 0) initial_phys_ = a;
    if (min_phys_ == 0) min_phys_ = a;
    if (a < min_phys_) min_phys_ = a;
}

}  // namespace kv
