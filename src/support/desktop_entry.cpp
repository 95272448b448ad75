/*
 * Associates a file type with a program on a freedesktop.org desktop by writing an icon, a MIME
 * package and a desktop entry. Registration first checks that the program path can be launched,
 * then builds each text from the same description of the type and writes it under the user's data
 * folder. The entry and the package agree because both derive the MIME type from the extension by
 * one function. The path functions serve the writes and must match the folders that are refreshed
 * afterwards.
 */
#include "support/desktop_entry.h"

#include "platform/desktop_databases.h"
#include "platform/dialogs.h"
#include "platform/whole_file_write.h"
#include "support/paths.h"
#include "support/text_codec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cctype>
#include <string_view>

namespace kv {

namespace {

constexpr const char* Desktop_Entry_Name = "kelvaron.desktop";
constexpr const char* Mime_Package_Name = "kelvaron-recordings.xml";
// The program's icon as the library carries it.
constexpr const char* Icon_Resource = ":/ICON/kelvaron.png";

// Writes the file whole or not at all, making its folder when missing.
bool write_whole_file(const std::string& path, const QByteArray& bytes) {
    const QString file_path = QString::fromStdString(path);
    if (!QDir().mkpath(QFileInfo(file_path).absolutePath())) return false;
    // The length is passed explicitly because the icon's bytes may contain zeros, which would end
    // a plain C string.
    return platform::Write_Whole_File(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))) == 0;
}

bool write_or_say(const std::string& path, const QByteArray& bytes) {
    // Empty content counts as a failure: icon_picture gives an empty array when the resource does
    // not open, and that is reported like a failed write.
    if (!bytes.isEmpty() && write_whole_file(path, bytes)) return true;
    MsgBox("Error: Writing File! " + path, platform::vbOKOnly);
    return false;
}

QByteArray icon_picture() {
    QFile icon(QString::fromLatin1(Icon_Resource));
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

}  // namespace

std::string Desktop_Exec_Argument(const std::string& argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        // The path /opt/a$b becomes "/opt/a\$b" with its quotes, and a percent sign is doubled
        // instead of getting a backslash.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + '"';
}

std::string Desktop_Entry_Value(const std::string& value) {
    std::string escaped;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\t': escaped += "\\t"; break;
        case '\r': escaped += "\\r"; break;
        // Readers skip blanks after the equals sign, so only a blank in first place needs the
        // escape.
        case ' ': escaped += i == 0 ? "\\s" : " "; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string Xml_Element_Text(const std::string& text) {
    std::string escaped;
    // One pass over the source text means that the ampersand of an entity just written is not
    // escaped again.
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

bool Desktop_Can_Start(const std::string& program_path) {
    // The launcher looks a name that is not absolute up on its search path: another program.
    if (!program_path.starts_with('/') || !Is_Valid_Utf8(program_path)) return false;
    return std::none_of(program_path.begin(), program_path.end(), [](char c) {
        // As a signed char, a UTF-8 byte above 0x7F would be negative and pass for a control
        // character, hence the cast.
        const auto byte = static_cast<unsigned char>(c);
        const bool escapable = c == '\t' || c == '\n' || c == '\r';  // Desktop_Entry_Value writes these
        return c == '%' || ((byte < 0x20 || byte == 0x7F) && !escapable);
    });
}

std::string Mime_Type_Of_Extension(const std::string& extension) {
    std::string name = extension.starts_with('.') ? extension.substr(1) : extension;
    // Letters are lowered and other characters become a hyphen: ".Tar.gz" loses its first dot and
    // gives "tar-gz". The unsigned parameter keeps the argument within the range isalnum accepts.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '-';
    });
    return "application/x-kelvaron-" + name;
}

std::string Desktop_Entry_Text(const Desktop_File_Type& type) {
    // Exec is escaped twice, in the reverse of the order a reader undoes it: first as a quoted
    // argument, then as a string value. A "$" in the path thus becomes "\$" and then "\\$". The
    // field code %f is added after the quoting, or its percent sign would be doubled and no file
    // passed.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" + Desktop_Entry_Value(type.program_name) + "\n"
           "Comment=" + Desktop_Entry_Value(type.description) + "\n"
           "Exec=" + Desktop_Entry_Value(Desktop_Exec_Argument(type.program_path) + " %f") + "\n"
           "Icon=" + std::string(Desktop_Icon_Name) + "\n"
           "MimeType=" + Mime_Type_Of_Extension(type.extension) + ";\n"
           "Terminal=false\n"
           "NoDisplay=true\n";
}

std::string Mime_Package_Text(const Desktop_File_Type& type) {
    // The glob keeps the extension's own case while the MIME type is lower case: ".QD2" gives the
    // pattern *.QD2 and a type ending in "qd2".
    const std::string extension = type.extension.starts_with('.') ? type.extension.substr(1) : type.extension;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" + Mime_Type_Of_Extension(type.extension) + "\">\n"
           "    <comment>" + Xml_Element_Text(type.description) + "</comment>\n"
           "    <glob pattern=\"*." + Xml_Element_Text(extension) + "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string Desktop_Entry_Path(const std::string& data_home) {
    return Join_Path(Join_Path(data_home, "applications"), Desktop_Entry_Name);
}

std::string Mime_Package_Path(const std::string& data_home) {
    return Join_Path(Join_Path(Join_Path(data_home, "mime"), "packages"), Mime_Package_Name);
}

std::string Desktop_Icon_Path(const std::string& data_home) {
    const std::string size = std::to_string(Desktop_Icon_Size);
    // The icon theme sorts pictures by size, so the folder here is icons/hicolor/256x256/apps.
    const std::string apps = Join_Path(Join_Path(Join_Path(Join_Path(data_home, "icons"), "hicolor"), size + "x" + size), "apps");
    return Join_Path(apps, std::string(Desktop_Icon_Name) + ".png");
}

bool Register_Desktop_File_Type(const Desktop_File_Type& type) {
    if (!Desktop_Can_Start(type.program_path)) {
        // An entry the launcher refuses would leave recordings opening in nothing.
        MsgBox("Error: The desktop cannot start a program at this path! " + type.program_path, platform::vbOKOnly);
        return false;
    }
    const std::string data_home = Xdg_Data_Home();
    // The three results are kept in variables, not joined with && at once, so that one failed
    // write does not keep the others from being tried.
    const bool icon_written = write_or_say(Desktop_Icon_Path(data_home), icon_picture());
    const bool mime_written = write_or_say(Mime_Package_Path(data_home), QByteArray::fromStdString(Mime_Package_Text(type)));
    const bool entry_written =
        write_or_say(Desktop_Entry_Path(data_home), QByteArray::fromStdString(Desktop_Entry_Text(type)));
    // The refresh covers the MIME and applications folders, so one of those two files is enough to
    // need it; an icon alone is not.
    if (mime_written || entry_written)
        platform::desktop_databases().refresh(Join_Path(data_home, "mime"), Join_Path(data_home, "applications"));
    return icon_written && mime_written && entry_written;
}

}  // namespace kv
