#pragma once
// Readings of the available physical memory: the first, the lowest and the last, in bytes.
// The main window takes one reading at start-up; nothing reads the values.
#include <cstdint>
#include <functional>

namespace kv {

class Cls_memory_status {
public:
    // Where a reading comes from: the system's available physical memory in bytes.
    using Reader = std::function<int64_t()>;

    Cls_memory_status();
    explicit Cls_memory_status(Reader reader) : reader_(std::move(reader)) {}

    int32_t min_phys() const { return min_phys_; }
    int32_t initial_phys() const { return initial_phys_; }
    int32_t last_phys() const { return last_phys_; }

    // Takes one reading. The values are 32-bit: more than 2 GB available reads as 2 GB - 1.
    void get_phys();

private:
    Reader reader_;
    int32_t initial_phys_ = 0;
    int32_t min_phys_ = 0;
    int32_t last_phys_ = 0;
};

// The available physical memory in bytes as the system reports it (0 when it cannot be read).
int64_t Available_Physical_Memory();

}  // namespace kv
