/*
 * Lists the recordings of a folder as texts that begin with their modification time, newest first.
 * The time has a fixed width and runs from year to second, so comparing the texts byte by byte
 * also orders them by time. fso_Youngest_files collects the entries and Bubble_Sort puts them into
 * descending order.
 */
#include "support/fso_functions.h"

#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/text_helpers.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace kv {

namespace {

constexpr uintmax_t Smallest_Recording_Size = 1048576;  // a recording holds more than this

std::string local_time_text(std::filesystem::file_time_type when) {
    const auto system_time = std::chrono::file_clock::to_sys(when);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system_time));
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32];
    // This gives the 19 characters of Youngest_File_Time_Length; another format would upset both
    // that length and the sort order.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

std::vector<std::string> fso_Youngest_files(const std::string& folder) {
    return guarded("fso_Youngest_files of Module fso_functions", [&] {
        std::vector<std::string> entries;
        if (folder.empty() || !Folder_Exists(folder)) return entries;
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            if (!item.is_regular_file()) continue;
            const std::string name = item.path().filename().string();
            if (File_Suffix(name) != "qd2") continue;
            if (item.file_size() <= Smallest_Recording_Size) continue;
            entries.push_back(local_time_text(item.last_write_time()) + name);
        }
        Bubble_Sort(entries);
        return entries;
    });
}

void Bubble_Sort(std::vector<std::string>& texts) {
    if (texts.size() < 2) return;
    size_t last = texts.size() - 1;  // the last index compared with its successor, plus one
    bool swapped = true;
    // Each pass carries the smallest remaining text to the end, so the next one can stop earlier,
    // and a pass without a swap ends the work: a, c, b becomes c, b, a in the first pass and the
    // second only confirms it.
    while (swapped && last > 0) {
        swapped = false;
        for (size_t i = 0; i < last; ++i) {
            if (texts[i] < texts[i + 1]) {
                std::swap(texts[i], texts[i + 1]);
                swapped = true;
            }
        }
        --last;
    }
}

}  // namespace kv
