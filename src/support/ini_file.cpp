/*
 * Reads and changes single keys of an INI text held as a list of lines. Ini_Text splits the text,
 * locate finds a key or the place for a new one, and get and set both work from that result.
 * Ini_Get and Ini_Set add the file access: each call reads the whole file afresh and turns its
 * bytes into UTF-8, and Ini_Set then writes the whole text back.
 */
#include "support/ini_file.h"

#include "platform/whole_file_write.h"
#include "support/file_helpers.h"
#include "support/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {
// Strips spaces and tabs only; a text of nothing but these gives an empty one.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Compares through QString so that letters outside ASCII, such as Ä and ä, also match regardless
// of case.
bool same_name(const std::string& a, const std::string& b) {
    return QString::fromStdString(trim(a)).compare(QString::fromStdString(trim(b)), Qt::CaseInsensitive) == 0;
}

// The section name of a "[name]" line.
std::optional<std::string> section_of(const std::string& line) {
    const std::string t = trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    // Text after the closing bracket is ignored, and without a bracket the rest of the line is the
    // name: "[Main] x" and "[Main" both give "Main".
    const auto close = t.find(']');
    return t.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

// Splits at the first equals sign, so a value may hold more of them: "a = b=c" gives the key "a"
// and the value " b=c", whose blanks are left for unquote. A leading semicolon is not special
// here: ";a=1" has the key ";a".
std::optional<std::pair<std::string, std::string>> key_value_of(const std::string& line) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    return std::make_pair(trim(line.substr(0, equals)), line.substr(equals + 1));
}

std::string unquote(std::string value) {
    value = trim(value);
    // The length check keeps a single quote character from counting as both ends. Blanks inside
    // the quotes survive, because trimming comes first.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// A line break inside a value would end the line early and make the rest a line of its own.
std::string one_line(std::string value) {
    std::replace(value.begin(), value.end(), '\r', ' ');
    std::replace(value.begin(), value.end(), '\n', ' ');
    return value;
}

int system_error_of(int err) {
    switch (err) {
        case ENOENT: return 3;   // the path was not found
        case ENOTDIR: return 3;
        case EACCES:
        case EPERM:
        case EROFS: return 5;    // access denied
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return 112;  // disk full
        default: return 29;      // write fault
    }
}
}  // namespace

Ini_Text::Ini_Text(const std::string& utf8_text) {
    std::string line;
    for (size_t i = 0; i < utf8_text.size(); ++i) {
        const char c = utf8_text[i];
        if (c == '\r' || c == '\n') {
            lines_.push_back(line);
            line.clear();
            // CR followed by LF is one line end, while either alone also ends a line: "a\r\n\r\nb"
            // gives "a", an empty line and "b".
            if (c == '\r' && i + 1 < utf8_text.size() && utf8_text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // Text after the last break is a line without an ending, which text() reproduces as long as
    // set has not run.
    if (!line.empty()) {
        lines_.push_back(line);
        ends_with_newline_ = false;
    }
}

// Finds the section, the first matching key in it and the place for a new key. With the lines
// "[A]", "x=1", "" and "[B]", section A gives insert_at 2, so a new key lands right after "x=1"
// and the empty line still separates the sections.
Ini_Text::Located Ini_Text::locate(const std::string& section, const std::string& key) const {
    Located found;
    bool inside = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = section_of(lines_[i])) {
            if (inside) break;  // the first matching section is the one used
            if (same_name(*name, section)) {
                inside = true;
                found.section_line = i;
                found.insert_at = i + 1;
            }
            continue;
        }
        if (!inside) continue;
        if (!trim(lines_[i]).empty()) found.insert_at = i + 1;
        if (auto kv = key_value_of(lines_[i]); kv && !found.key_line && same_name(kv->first, key)) found.key_line = i;
    }
    return found;
}

std::optional<std::string> Ini_Text::get(const std::string& section, const std::string& key) const {
    const Located found = locate(section, key);
    if (!found.key_line) return std::nullopt;
    // key_line is set only for lines that key_value_of could split, so its result here always
    // holds a value.
    return unquote(key_value_of(lines_[*found.key_line])->second);
}

void Ini_Text::set(const std::string& section, const std::string& key, const std::string& value) {
    const std::string line = trim(key) + "=" + one_line(value);
    const Located found = locate(section, key);
    if (found.key_line) {
        // The whole line is replaced, so the key takes the caller's spelling and any blanks around
        // the equals sign go.
        lines_[*found.key_line] = line;
    } else if (found.section_line) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(found.insert_at), line);
    } else {
        lines_.push_back("[" + trim(section) + "]");
        lines_.push_back(line);
    }
    // A text read without a final line break gains one here, whichever branch ran.
    ends_with_newline_ = true;
}

std::string Ini_Text::text() const {
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        // Lines that ended in a bare LF or CR come out with CRLF too.
        if (i + 1 < lines_.size() || ends_with_newline_) out += "\r\n";
    }
    return out;
}

namespace {
// The file's text; none when it cannot be opened or read to its end.
std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file makes the insertion fail on `bytes`, not on `in`, so it passes as an empty
    // text instead of a read failure.
    if (in.bad()) return std::nullopt;
    return Utf8_Or_Latin1_To_Utf8(bytes.str());
}
}  // namespace

std::optional<std::string> Ini_Get(const std::string& path, const std::string& section, const std::string& key) {
    if (path.empty()) return std::nullopt;
    const auto text = read_file(path);
    if (!text) return std::nullopt;
    return Ini_Text(*text).get(section, key);
}

Ini_Write_Result Ini_Set(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& value) {
    if (path.empty()) return {false, 3};
    const QFileInfo info(QString::fromStdString(path));
    // A missing folder is reported, not created.
    if (!info.dir().exists()) return {false, 3};
    // A folder under this name or a read-only file is refused before anything is written.
    if (info.exists() && (!info.isFile() || Is_Read_Only(path))) return {false, 5};

    // A file that is there but cannot be read is never written over with this one key alone.
    const std::optional<std::string> text = info.exists() ? read_file(path) : std::string();
    if (!text) return {false, 5};
    Ini_Text ini(*text);
    ini.set(section, key, value);

    const int error = platform::Write_Whole_File(path, Utf8_To_Latin1_Or_Utf8(ini.text()));
    if (error != 0) return {false, system_error_of(error)};
    return {true, 0};
}

}  // namespace kv
