/*
 * Turns a marathon entry into a line of comma-separated values or an XML element and writes it to
 * the file of that kind. The line is appended to its file and nothing of it is kept in memory. The
 * XML document is held in memory and its file is written whole at each entry, so the document must
 * hold the file's earlier entries before the first save. Failures are raised to the caller.
 */
#include "marathon/older_marathon_results.h"

#include "platform/clock.h"
#include "results/result_xml_file_text.h"
#include "results/result_xml_nodes.h"
#include "support/error_report.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv {

using namespace result_xml;

namespace {

constexpr const char* Root_Name = "Marathon_results";
constexpr const char* CRLF_TAB = "\r\n\t";

// A field of the line: as it is, or in double quotes when it would split the line.
std::string Line_Field(const std::string& text) {
    // The elapsed time 00:12:03,45 holds a comma and comes out as "00:12:03,45" in quotes, while
    // a"b comes out as "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string Entry_Time_Of_Day() {
    return platform::clock().now().toString(QStringLiteral("HH:mm:ss")).toStdString();
}

std::string Marathon_Result_Line(const Marathon_Entry& entry) {
    std::string line;
    const char* separator = "";
    // The order here is the order of the columns. The separator is empty for the first field only,
    // so the line neither starts nor ends with a comma.
    for (const std::string& field : {entry.heat_number, entry.heat_name, entry.competitor, entry.elapsed_time,
                                     entry.video_file, std::to_string(entry.video_frame), entry.time_of_day}) {
        line += separator + Line_Field(field);
        separator = ",";
    }
    return line;
}

void Append_Marathon_Result_Line(const std::string& line) {
    const std::string& path = Marathon_Results_CSV;
    // These checks come before the file is opened so that an empty name, a missing folder and a
    // read-only file each raise their own error, not the general one below.
    if (path.empty()) Raise(errBadFileName);
    const QFileInfo target(QString::fromStdString(path));
    if (!target.dir().exists()) Raise(errPathNotFound);
    if (target.exists() && Is_Read_Only(path)) Raise(errPermissionDenied);
    // The size must be taken after the conversion, since a letter such as é is two bytes in UTF-8
    // and one in Latin-1.
    const std::string bytes = Utf8_To_Latin1(line) + "\r\n";
    QFile file(target.filePath());
    const auto size = static_cast<qint64>(bytes.size());
    // QFile buffers what it is given, so a full disk may show only at the flush; without it the
    // line could be lost unreported. The file is not opened in text mode, which leaves the line
    // end as written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes.data(), size) != size ||
        !file.flush()) {
        Raise(errPathFileAccess,
              Error_Description(errPathFileAccess) + ": " + path + ": " + file.errorString().toStdString());
    }
}

void Older_Marathon_Result_Document::Initiate_Marathon_DOM(const std::string& event_name) {
    // A fresh document each time: a second initiation never adds a second root.
    document_.reset();
    pugi::xml_node declaration = document_.append_child(pugi::node_declaration);
    Append_Attribute(declaration, "version", "1.0");
    Append_Attribute(declaration, "encoding", "iso-8859-1");
    pugi::xml_node root = Append_Element(document_, Root_Name);
    Append_Attribute(root, "Event", event_name);
    Append_Attribute(root, "File_initiated_at", General_Date_Time(platform::clock().now()));
    Append_Attribute(root, "Computer", Local_Computer_Name);
    root.append_child(pugi::node_comment)
        .set_value((std::string("XML file containing Kelvaron marathon results - ") + Result_Web_Address).c_str());
    Serialize_Marathon_DOM();
}

void Older_Marathon_Result_Document::Add_Marathon_Result(const Marathon_Entry& entry, const std::string& event_name) {
    if (!FileExists(Marathon_Results_XML)) {
        // Starting a new document also drops the entries still held in memory when the file has
        // gone since the last save.
        Initiate_Marathon_DOM(event_name);
    } else if (!Find(document_, "//Marathon_results")) {
        // The run's first entry: the file's earlier entries are kept, never replaced by a new
        // document.
        pugi::xml_document stored;
        // Loading goes into a separate document, so a file that cannot be read leaves document_ as
        // it was.
        if (!Load_Document(Marathon_Results_XML, stored) || !Find(stored, "//Marathon_results"))
            Raise(errObjectNotSet, "The marathon result file " + Marathon_Results_XML +
                                       " holds no marathon results that can be read; the entry was not added");
        // This copies the whole tree, so document_ does not depend on the local one, which ends
        // with this block.
        document_.reset(stored);
    }
    pugi::xml_node root = Need(document_, "//Marathon_results");
    Append_Text(root, CRLF_TAB);
    // Kept so that a failed save can take back the line break together with its element.
    const pugi::xml_node line_break = root.last_child();
    pugi::xml_node element = Append_Element(root, "Marathon_result");
    Append_Attribute(element, "heat_ID", entry.heat_number);
    Append_Attribute(element, "heat_name", entry.heat_name);
    Append_Attribute(element, "participant_nbr", entry.competitor);
    Append_Attribute(element, "elapsed_time", entry.elapsed_time);
    Append_Attribute(element, "video_file", entry.video_file);
    Append_Attribute(element, "video_frame", std::to_string(entry.video_frame));
    Append_Attribute(element, "set_time", entry.time_of_day);
    try {
        Serialize_Marathon_DOM();
    } catch (...) {
        // An entry the file does not hold is not kept either.
        root.remove_child(element);
        root.remove_child(line_break);
        // The caller still learns of the failure; with both nodes gone, the same entry can be
        // added again without standing twice.
        throw;
    }
}

void Older_Marathon_Result_Document::Serialize_Marathon_DOM() const { Save_Document(document_, Marathon_Results_XML); }

}  // namespace kv
