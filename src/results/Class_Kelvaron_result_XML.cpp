// The race result document: its skeleton, the race information texts, heats, results and
// competitor entries.
#include "results/Class_Kelvaron_result_XML.h"

#include "platform/clock.h"
#include "results/result_xml_nodes.h"
#include "support/error_report.h"
#include "support/errors.h"

#include <array>
#include <vector>

namespace kv {

using namespace result_xml;

namespace {

// The content of `raceinfo` in document order: an element with its first text, or (no name)
// a line break. The date and time of initiated_at is filled in when the document is made.
struct Race_Info_Item {
    const char* name;
    // Null on a named item asks for the current date and time instead of a fixed text.
    const char* initial_text;
};
constexpr std::array<Race_Info_Item, 10> Race_Info_Layout{{
    {nullptr, nullptr},
    {"initiated_at", nullptr},
    {nullptr, nullptr},
    {"lastfile", "false"},
    {"event", " "},
    {nullptr, nullptr},
    {"racetype", " "},
    {"capturehost", " "},
    {"backofficehost", " "},
    {nullptr, nullptr},
}};

// The race information texts the setters write, each the first element of its name.
enum class Race_Info { Capture_Host, Backoffice_Host, RaceType, lastFile, EventName };
// Indexed by the value of Race_Info, so both lists must keep the same order: lastFile is 3 and
// picks "//lastfile".
constexpr std::array<const char*, 5> Race_Info_Paths{
    "//capturehost", "//backofficehost", "//racetype", "//lastfile", "//event",
};

void Set_Race_Info(pugi::xml_document& document, Race_Info field, const std::string& text) {
    Set_Text(Need(document, Race_Info_Paths.at(static_cast<size_t>(field))), text);
}

// The $ names are XPath variables bound at each search, so a quote inside an id cannot break the
// expression.
const std::string Heat_Path = "//heat[@id=$id]";
const std::string Result_Path = "//result[@id=$id]";
// A result carries the id of its heat, which is why $heat is compared with the result's own id.
// Several competitor elements may match, one for each entry made under the same number.
const std::string Competitor_Path = "//result[@id=$heat]/competitor[@nbr=$nbr]";

// Entry `index` (from 0, in document order) of a heat's competitor; error 9 beyond the entries.
pugi::xml_node Competitor_Entry(const pugi::xml_document& document, const std::string& heat_id,
                                const std::string& competitor, int32_t index) {
    const std::vector<pugi::xml_node> entries = Find_All(document, Competitor_Path, {{"heat", heat_id}, {"nbr", competitor}});
    // The negative test must precede the cast, which would turn -1 into a huge index. With two
    // entries, 0 and 1 are accepted and 2 raises.
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) Raise(errSubscript);
    return entries[static_cast<size_t>(index)];
}

}  // namespace

Class_Kelvaron_result_XML::Class_Kelvaron_result_XML() = default;
Class_Kelvaron_result_XML::~Class_Kelvaron_result_XML() = default;

// Starts the document afresh: reset drops all heats, results and comments, and node handles taken
// earlier become invalid. On a new object this has to run before the setters and the Create
// methods, which look up the elements laid out here.
void Class_Kelvaron_result_XML::Initialize_DOM() {
    document_.reset();
    // An XML declaration has to stand before everything else in the document, so it is appended
    // before the root element.
    pugi::xml_node declaration = document_.append_child(pugi::node_declaration);
    Append_Attribute(declaration, "version", "1.0");
    Append_Attribute(declaration, "encoding", "UTF-8");

    pugi::xml_node race = Append_Element(document_, "race");
    pugi::xml_node race_info = Append_Element(race, "raceinfo");
    for (const Race_Info_Item& item : Race_Info_Layout) {
        if (!item.name) {
            Append_Line_Break(race_info);
            continue;
        }
        const std::string text = item.initial_text ? item.initial_text : General_Date_Time(platform::clock().now());
        Append_Element(race_info, item.name, text);
    }
    Append_Element(race, "heats");
    Append_Element(race, "results");
}

// Only remembers the name; no file is opened or written here.
void Class_Kelvaron_result_XML::XML_Filename(const std::string& path) { file_name_ = path; }

void Class_Kelvaron_result_XML::Capture_Host(const std::string& text) {
    Set_Race_Info(document_, Race_Info::Capture_Host, text);
}
void Class_Kelvaron_result_XML::Backoffice_Host(const std::string& text) {
    Set_Race_Info(document_, Race_Info::Backoffice_Host, text);
}
void Class_Kelvaron_result_XML::RaceType(const std::string& text) { Set_Race_Info(document_, Race_Info::RaceType, text); }
void Class_Kelvaron_result_XML::lastFile(const std::string& text) { Set_Race_Info(document_, Race_Info::lastFile, text); }
void Class_Kelvaron_result_XML::EventName(const std::string& text) {
    Set_Race_Info(document_, Race_Info::EventName, text);
}

void Class_Kelvaron_result_XML::Create_Heat_node(const std::string& id, const std::string& name,
                                                 const std::string& start_time) {
    // A heat is made once per id: a second call with the same id leaves the first name and start
    // time as they are, even when the new ones differ.
    if (Find(document_, Heat_Path, {{"id", id}})) return;
    pugi::xml_node heats = Need(document_, "//heats");
    pugi::xml_node heat = Append_Element(heats, "heat");
    Append_Attribute(heat, "id", id);
    Append_Attribute(heat, "name", name);
    Append_Attribute(heat, "start_time", start_time);
    Append_Line_Break(heats);
}

// Counts entries over all results, not distinct competitors: one competitor with two entries in a
// heat counts as 2.
int32_t Class_Kelvaron_result_XML::Count_Competitor_Nodes() const {
    return to_int32(static_cast<int64_t>(Count(document_, "//competitor")));
}

// Has to run for a heat before Create_Competitor_Node does, which looks for the result by the
// heat's id. An existing result is kept with all its competitors.
void Class_Kelvaron_result_XML::Create_Result_Node(const std::string& id) {
    if (Find(document_, Result_Path, {{"id", id}})) return;
    Append_Attribute(Append_Element(Need(document_, "//results"), "result"), "id", id);
}

void Class_Kelvaron_result_XML::Read_Competitor_node(const std::string& heat_id, const std::string& competitor,
                                                     std::string& video_file, int32_t& video_frame) const {
    // An unknown competitor is not an error here: the caller gets an empty file name and frame 0.
    // Read_Competitor_Entry, by contrast, raises when there is no such entry.
    if (!Find(document_, Competitor_Path, {{"heat", heat_id}, {"nbr", competitor}})) {
        video_file.clear();
        video_frame = 0;
        return;
    }
    video_file = Text_Of(Need(document_, Competitor_Path + "/video_file", {{"heat", heat_id}, {"nbr", competitor}}));
    video_frame = CLng(Text_Of(Need(document_, Competitor_Path + "/video_frame", {{"heat", heat_id}, {"nbr", competitor}})));
}

// Gives the bound for the index of Read_Competitor_Entry and the entry of
// Override_Competitor_Node: a count of 2 allows 0 and 1. An unknown heat or competitor gives 0.
int32_t Class_Kelvaron_result_XML::Count_Competitor_Entries(const std::string& heat_id,
                                                            const std::string& competitor) const {
    return to_int32(static_cast<int64_t>(Count(document_, Competitor_Path, {{"heat", heat_id}, {"nbr", competitor}})));
}

void Class_Kelvaron_result_XML::Read_Competitor_Entry(const std::string& heat_id, const std::string& competitor,
                                                      int32_t index, std::string& video_file,
                                                      int32_t& video_frame) const {
    const pugi::xml_node entry = Competitor_Entry(document_, heat_id, competitor, index);
    // Both searches start from the entry and not from the document, so the file and the frame
    // belong to the same entry even when the competitor has several.
    video_file = Text_Of(Need(entry, "video_file"));
    video_frame = CLng(Text_Of(Need(entry, "video_frame")));
}

// Tells which of the elements needed by Create_Heat_node, Create_Result_Node and lastFile are
// absent. An empty text means all three are there; a document with only heats gives "results,
// lastfile".
std::string Class_Kelvaron_result_XML::Missing_Entry_Elements() const {
    std::string missing;
    for (const char* name : {"heats", "results", "lastfile"}) {
        if (Find(document_, std::string("//") + name)) continue;
        if (!missing.empty()) missing += ", ";
        missing += name;
    }
    return missing;
}

// Changes one existing entry in place and serializes the document at once. The two unnamed texts
// are ignored, so the entry's delta_time and place stay as they were. Entries are counted from 0.
bool Class_Kelvaron_result_XML::Override_Competitor_Node(const std::string& heat_id, const std::string& competitor,
                                                         const std::string& elapsed_time, const std::string&,
                                                         const std::string&, const std::string& video_file,
                                                         const std::string& video_frame, int32_t entry) {
    return boxed([](const RuntimeError&) { return std::string("Override failed!"); },
                 [&] {
                     // All three are the entry's own and are found before any is changed: a
                     // failed override leaves the entry as it was, also for a later save.
                     const pugi::xml_node replaced = Competitor_Entry(document_, heat_id, competitor, entry);
                     pugi::xml_node elapsed = Need(replaced, "elapsed_time");
                     // Create_Competitor_Node leaves out a video element whose text is empty, so
                     // an entry made that way has none to find, and the override fails here before
                     // any text is changed.
                     pugi::xml_node file = Need(replaced, "video_file");
                     pugi::xml_node frame = Need(replaced, "video_frame");
                     Set_Text(elapsed, elapsed_time);
                     Set_Text(file, video_file);
                     Set_Text(frame, video_frame);
                     // The new texts are already in the document when Serialize runs, and its
                     // result becomes the method's own.
                     return Serialize();
                 });
}

// Always appends, with no look for an earlier entry of the same number: a second call for the same
// heat and competitor makes a second entry, reached with index 1. The document is changed in
// memory only; nothing is serialized here.
void Class_Kelvaron_result_XML::Create_Competitor_Node(const std::string& heat_id, const std::string& competitor,
                                                       const std::string& elapsed_time, const std::string& delta_time,
                                                       const std::string& place, const std::string& video_file,
                                                       const std::string& video_frame) {
    // The result is looked up first, so that a heat without one gets nothing at all.
    pugi::xml_node result = Need(document_, Result_Path, {{"id", heat_id}});
    Append_Line_Break(result);
    pugi::xml_node entry = Append_Element(result, "competitor");
    Append_Attribute(entry, "nbr", competitor);
    // Written even when the text is empty, unlike the elements below.
    Append_Element(entry, "elapsed_time", elapsed_time);
    // The children after elapsed_time are written only when their text is not empty.
    const std::pair<const char*, const std::string&> optional[] = {
        {"delta_time", delta_time}, {"place", place}, {"video_file", video_file}, {"video_frame", video_frame}};
    // The array fixes the order of the elements. With an empty place the entry holds elapsed_time,
    // delta_time, video_file and video_frame, provided the other texts are not empty.
    for (const auto& [name, text] : optional)
        if (!text.empty()) Append_Element(entry, name, text);
}

// Adds a comment node at the end of the document, outside the root element. Each call adds another
// one and replaces none, and a later Initialize_DOM drops them.
void Class_Kelvaron_result_XML::Set_Comment(const std::string& text) {
    // If append_child fails it returns a null node, on which set_value returns false, so this one
    // test catches a failure of either step.
    if (!document_.append_child(pugi::node_comment).set_value(text.c_str())) Raise(errOutOfMemory);
}

}  // namespace kv
