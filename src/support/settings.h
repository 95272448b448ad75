#pragma once
// The settings file Kelvaron.ini: single keys read and written, and window positions.
#include <cstdint>
#include <string>

namespace kv {

// The value of a key; an absent or empty value gives `default_value`, or "N/A" when that is
// empty too. An empty `file` runs the program initialisation first (which sets Ini_file_path).
std::string Read_Ini(const std::string& section, const std::string& key, const std::string& file,
                     const std::string& default_value);

// Writes one key; 1 on success, 0 on failure (after a message naming the file and the error).
int16_t Write_Ini(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& file);

// Stores a window's position (left and top in twips) under [windowpos]; nothing when left or
// top is below -150.
void Store_Form_Pos(const std::string& name, int32_t left, int32_t top, int32_t third, int32_t fourth);

// Reads a window's position; an out value keeps what it held when the stored value has no
// part for it. Left and top outside the screen become 0.
void Get_Form_Pos(const std::string& name, int32_t& left, int32_t& top, int32_t& third, int32_t& fourth);

// The screen's size in twips, for placing windows.
int32_t Screen_Width_Twips();
int32_t Screen_Height_Twips();

}  // namespace kv
