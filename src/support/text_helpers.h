#pragma once
// Text, file-name and path helpers. Positions are counted from 1, as the callers count them.
#include <cstdint>
#include <string>

namespace kv {

enum class Compare { Binary = 0, Text = 1 };

// From the third character on, every ":", "-" or "," becomes "_"; `text` is changed too.
std::string Safe_File_Name(std::string& text);
// The text after the last "." of the whole name; empty when there is none.
std::string File_Suffix(const std::string& file_name);

inline constexpr int Path_Folder = 16;
inline constexpr int Path_File = 0;
// part 16: the folder part with its trailing separator (without it when `keep` is true);
// part 0: the file part; any other: the whole path. A path without a separator is error 5,
// shown in a message box, and gives an empty text.
std::string ParsePath(const std::string& path, int part, bool keep = false);

int32_t InStr_Last(const std::string& text, const std::string& sought, int32_t limit, Compare compare);
int32_t InStr_Last_From(int32_t start, const std::string& text, const std::string& sought, Compare compare);

std::string Bool_To_Text(bool flag);
bool Text_To_Bool(const std::string& text);
int16_t Checked_To_Value(const std::string& text);

std::string Get_Computer_Name();
// The program file's date in short date form; "Not compiled" in development runs.
std::string Exe_File_Date();

}  // namespace kv
