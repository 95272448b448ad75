#pragma once
// File > "Open Newest File": four items listing the newest recordings of the folder used last.
#include <array>
#include <string>
#include <vector>

namespace kv {

inline constexpr int Newest_Item_Count = 4;
inline constexpr const char* No_Newest_Files_Caption = "[no files]";

// One item of the submenu as the window shows it.
struct Newest_Item {
    std::string caption = "-";
    bool visible = true;
};
using Newest_Items = std::array<Newest_Item, Newest_Item_Count>;

// Fills the items from a newest-files list (entries of a time text and a file name, newest
// first): items 1 to 3 are emptied, then the first entries, four at most, give their file
// names to the items in order; with no entry the first item reads "[no files]". The items
// with a caption are shown, the others hidden.
void Fill_Recent_Files(Newest_Items& items, const std::vector<std::string>& newest);

// Reads the folder used last (settings key last_dir) into Folder_Settings and fills the items
// from its newest recordings.
void Update_Recent_Files(Newest_Items& items);

// The path an item opens: the folder used last and the item's caption; empty for an empty caption.
std::string Newest_Item_Path(const std::string& folder, const std::string& caption);

}  // namespace kv
