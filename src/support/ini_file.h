#pragma once
// An INI file read and written by the rules of the Windows profile functions:
// section and key names compare without regard to letter case and around blanks, a value
// loses its surrounding blanks and one pair of enclosing quotes, the first matching key wins,
// and writing one key keeps every other line of the file as it was.
// Texts are UTF-8 here. The file is Latin-1, as the profile functions wrote it, unless it holds
// a text that Latin-1 cannot give back exactly; then it is UTF-8. Either kind reads.
#include <optional>
#include <string>
#include <vector>

namespace kv {

class Ini_Text {
public:
    explicit Ini_Text(const std::string& utf8_text = {});

    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    void set(const std::string& section, const std::string& key, const std::string& value);
    std::string text() const;  // lines joined with CRLF

private:
    struct Located {
        std::optional<size_t> section_line;
        std::optional<size_t> key_line;
        size_t insert_at = 0;  // after the section's last non-empty line
    };
    Located locate(const std::string& section, const std::string& key) const;

    std::vector<std::string> lines_;
    bool ends_with_newline_ = true;
};

struct Ini_Write_Result {
    bool ok = false;
    int system_error = 0;  // the classic system error code: 2 file, 3 path not found, 5 access denied
};

// Reads a key from the file; nullopt when the file, section or key is absent.
std::optional<std::string> Ini_Get(const std::string& path, const std::string& section, const std::string& key);
// Writes a key, creating the file or section when missing; the file is replaced whole, never half-written.
Ini_Write_Result Ini_Set(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& value);

}  // namespace kv
