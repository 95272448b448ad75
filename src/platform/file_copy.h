#pragma once
// Copying a file with a progress routine, in place of the platform's copy with progress.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::platform {

// What a progress routine answers after each block.
enum class Copy_Progress { Continue, Cancel };
using Copy_Progress_Routine = std::function<Copy_Progress(int64_t total_bytes, int64_t copied_bytes)>;

// Copies `source` to `destination`, replacing a destination that exists; the routine hears of
// the progress before the first block and after each one. The copy is saved whole
// (whole_file_write.h): it takes the destination's name only once it is on the disk, so a copy
// that fails (a full disk too) or is cancelled leaves the destination as it was. False when the
// copy failed or was cancelled.
bool Copy_File_With_Progress(const std::string& source, const std::string& destination,
                             const Copy_Progress_Routine& progress);

}  // namespace kv::platform
