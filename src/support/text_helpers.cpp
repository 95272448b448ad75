/*
 * Small text, file-name and path helpers, with search functions that count characters rather than
 * UTF-8 bytes. Character work goes through UTF-32, where one element is one code point, so an
 * accented letter moves a position by one; the path and suffix code stays on bytes, since "/" and
 * "." are single bytes in UTF-8. The searches turn a zero-based index into a position from 1 and
 * keep 0 for "not found".
 */
#include "support/text_helpers.h"

#include "platform/dialogs.h"
#include "support/errors.h"
#include "support/globals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <unistd.h>

namespace kv {

namespace {
constexpr char Separator = '/';

// Positions and lengths count characters, so work on UTF-32.
std::u32string wide(const std::string& utf8) { return QString::fromStdString(utf8).toStdU32String(); }
std::u32string folded(const std::string& utf8, Compare compare) {
    QString text = QString::fromStdString(utf8);
    if (compare == Compare::Text) text = text.toLower();
    return text.toStdU32String();
}
}  // namespace

// The loop starts at index 2, so the colon of a drive prefix survives: "C:a-b,c" becomes
// "C:a_b_c". The caller's string is overwritten as well as returned.
std::string Safe_File_Name(std::string& text) {
    std::u32string chars = wide(text);
    for (size_t i = 2; i < chars.size(); ++i)
        if (chars[i] == U':' || chars[i] == U'-' || chars[i] == U',') chars[i] = U'_';
    text = QString::fromStdU32String(chars).toStdString();
    return text;
}

std::string File_Suffix(const std::string& file_name) {
    return boxed([](const RuntimeError&) { return std::string("File suffix error!"); },
                 [&]() -> std::string {
                     const auto dot = file_name.rfind('.');
                     // A name that ends in "." also gives an empty text, so the result does not
                     // tell the two cases apart.
                     if (dot == std::string::npos) return {};
                     return file_name.substr(dot + 1);
                 });
}

std::string ParsePath(const std::string& path, int part, bool keep) {
    try {
        if (path.empty()) return {};
        const auto slash = path.rfind(Separator);
        // Raised inside the try, so the handler below shows it and the caller gets an empty text.
        // An empty path returns earlier, without a message.
        if (slash == std::string::npos) Raise(errInvalidCall);
        // For "/a/b.txt" the last separator is at index 2: "/a/" by default, "/a" with `keep`.
        if (part == Path_Folder) return path.substr(0, keep ? slash : slash + 1);
        if (part == Path_File) return path.substr(slash + 1);
        return path;
    } catch (const std::exception&) {
        const RuntimeError e = As_Runtime_Error(std::current_exception());
        MsgBox(std::to_string(e.number()) + " " + std::to_string(e.number()) + " Error in ParsePath");
        return {};
    }
}

int32_t InStr_Last(const std::string& text, const std::string& sought, int32_t limit, Compare compare) {
    const std::u32string t = folded(text, compare);
    const std::u32string s = folded(sought, compare);
    const int64_t length = static_cast<int64_t>(t.size());
    // An empty sought text counts as found at `limit` itself, unless the text is shorter than
    // that.
    if (s.empty()) return length < limit ? 0 : limit;
    // The whole match must lie within the first `limit` characters; zero or less means the whole
    // text. For "bc" in "abcabc", limit 5 searches "abcab" and gives 2, limit 0 gives 5.
    const int64_t end = limit <= 0 ? length : std::min<int64_t>(limit, length);
    if (static_cast<int64_t>(s.size()) > end) return 0;
    const auto found = t.substr(0, static_cast<size_t>(end)).rfind(s);
    return found == std::u32string::npos ? 0 : static_cast<int32_t>(found + 1);
}

// `start` is only a lower bound on the last match, not where the search begins: "bc" in "abcabc"
// gives 5 for start 5 and 0 for start 6.
int32_t InStr_Last_From(int32_t start, const std::string& text, const std::string& sought, Compare compare) {
    const std::u32string t = folded(text, compare);
    const std::u32string s = folded(sought, compare);
    const auto found = t.rfind(s);
    if (found == std::u32string::npos || static_cast<int64_t>(found) + 1 < start) return 0;
    return static_cast<int32_t>(found + 1);
}

std::string Bool_To_Text(bool flag) { return flag ? "True" : "False"; }

// The comparison is exact, so "true" or "1" reads as false; it reverses Bool_To_Text.
bool Text_To_Bool(const std::string& text) { return text == "True"; }

int16_t Checked_To_Value(const std::string& text) { return text == "Checked" ? 1 : 0; }

std::string Get_Computer_Name() {
    char name[256] = {};
    // The last byte is kept out of the call and stays zero, so even a cut-off name is terminated.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return std::string(name);
}

std::string Exe_File_Date() {
    if (!Trap_Errors) return "Not compiled";
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return QLocale().toString(program.lastModified().date(), QLocale::ShortFormat).toStdString();
}

}  // namespace kv
