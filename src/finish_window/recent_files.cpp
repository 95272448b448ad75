/*
 * Lists the newest recordings as menu captions and turns a caption back into a path. An update
 * reads the last folder from the settings, lists its files and hands them to the filling step,
 * which also decides visibility.
 */
#include "finish_window/recent_files.h"

#include "support/fso_functions.h"
#include "support/globals.h"
#include "support/paths.h"
#include "support/settings.h"

#include <algorithm>

namespace kv {

void Fill_Recent_Files(Newest_Items& items, const std::vector<std::string>& newest) {
    // Item 0 is left out because both branches below assign its caption.
    for (int i = 1; i < Newest_Item_Count; ++i) items[i].caption.clear();
    if (newest.empty()) {
        items[0].caption = No_Newest_Files_Caption;
    } else {
        const size_t shown = std::min<size_t>(newest.size(), Newest_Item_Count);
        for (size_t j = 0; j < shown; ++j) {
            const std::string& entry = newest[j];
            // An entry no longer than the time text yields an empty caption, which hides its item;
            // substr would throw on a shorter one.
            items[j].caption =
                entry.size() > Youngest_File_Time_Length ? entry.substr(Youngest_File_Time_Length) : std::string();
        }
    }
    // An item without a file would be an empty entry that does nothing.
    for (Newest_Item& item : items) item.visible = !item.caption.empty();
}

void Update_Recent_Files(Newest_Items& items) {
    for (int i = 1; i < Newest_Item_Count; ++i) items[i].caption.clear();
    Folder_Settings.last_dir = Read_Ini("Canoe", "last_dir", Ini_file_path, "");
    Fill_Recent_Files(items, fso_Youngest_files(Folder_Settings.last_dir));
}

std::string Newest_Item_Path(const std::string& folder, const std::string& caption) {
    return caption.empty() ? std::string() : Join_Path(folder, caption);
}

}  // namespace kv
