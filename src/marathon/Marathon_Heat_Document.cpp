/*
 * Holds the race name and the heats of one event in a pugixml tree and carries that tree between
 * memory and a file. Load reads the bytes and hands them to Load_Bytes, which keeps the decoded
 * tree only when Saved_Bytes can turn it into text that reads back the same. Save goes through
 * Saved_Bytes too, so an edit meets the same check as a loaded file. The getters and setters look
 * their element up by path at each call, so no node handle outlives a Clear or a new load.
 */
#include "marathon/Marathon_Heat_Document.h"

#include "results/result_xml_file_text.h"
#include "results/result_xml_nodes.h"
#include "results/whole_file.h"
#include "support/errors.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace kv {

using namespace result_xml;

namespace {

// The heat's children in document order, each followed by a line break.
constexpr const char* Heat_Children[] = {"heat_num", "heat_name", "heat_time", "heat_running", "heat_start"};
// The children the heat table reads and writes.
constexpr const char* Used_Heat_Children[] = {"heat_num", "heat_name", "heat_running", "heat_start"};

// The id goes into the path as a variable holding text, so the match is on characters: heat 7
// finds id="7" but not id="07". The result is an empty node when nothing matches, and the callers
// test for that.
pugi::xml_node Heat_Child(const pugi::xml_document& document, int16_t heat, const char* child) {
    const std::string id = std::to_string(heat);
    return Find(document, std::string("//heat[@id=$id]/") + child, {{"id", id}});
}

// The heat an id selects: 1 to 30 for their decimal texts, as the paths compare them; 0 for any
// other text.
int16_t Heat_Of_Id(std::string_view id) {
    // Texts are compared instead of parsing a number, because "07" or " 7" must give 0 here just
    // as the path lookup would miss them.
    for (int16_t heat = 1; heat <= Marathon_Heat_Count; ++heat)
        if (id == std::to_string(heat)) return heat;
    return 0;
}

// Where a heat's child stands among Heat_Children; the count of them for another name.
size_t Child_Index(std::string_view name) {
    // An unknown name gives 5, the end of the array, which the caller has to test before using the
    // result as an index.
    return static_cast<size_t>(std::find(std::begin(Heat_Children), std::end(Heat_Children), name) -
                               std::begin(Heat_Children));
}

// Everything of a heat file that the program reads, each as its text or as missing: the race
// name and every child of every heat, as the paths above select them (the first in document
// order). One walk through the document finds them all, where a lookup per element would walk
// it a hundred and fifty times.
std::vector<std::optional<std::string>> Heat_Texts(const pugi::xml_document& document) {
    constexpr size_t Children = std::size(Heat_Children);
    // Slot 0 is the race name; child c of heat h stands at 1 + (h - 1) * 5 + c. The heat_start (c
    // = 4) of heat 2 is slot 10, and the last slot, for heat 30, is 150.
    std::vector<std::optional<std::string>> texts(1 + Marathon_Heat_Count * Children);
    const auto take = [&](size_t slot, const pugi::xml_node& element) {
        // A slot that is filled stays as it is, so a duplicate element later in the document is
        // ignored. An element without text fills its slot with an empty string, which compares
        // unequal to a missing one.
        if (!texts[slot]) texts[slot] = Text_Of(element);
    };
    // The walk goes down to the first child, else to the next sibling, else up until an ancestor
    // has one. It needs no recursion, so deep nesting costs no stack. Climbing past the last
    // element reaches the document node, whose parent is empty, and that ends the loop.
    for (pugi::xml_node node = document.first_child(); node;) {
        if (node.type() == pugi::node_element) {
            if (std::string_view(node.name()) == "event_name") take(0, node);
            const size_t child = Child_Index(node.name());
            const pugi::xml_node parent = node.parent();
            if (child < Children && std::string_view(parent.name()) == "heat")
                for (const pugi::xml_attribute& id : parent.attributes())
                    if (const int16_t heat = Heat_Of_Id(id.value()); heat > 0 && std::string_view(id.name()) == "id")
                        take(1 + static_cast<size_t>(heat - 1) * Children + child, node);
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) node = node.parent();
        if (node) node = node.next_sibling();
    }
    return texts;
}

// pugixml itself accepts several elements at the top level, so they are counted here. Declarations
// and comments beside the root do not count.
bool Has_One_Root(const pugi::xml_document& document) {
    int roots = 0;
    for (const pugi::xml_node& node : document.children())
        if (node.type() == pugi::node_element) ++roots;
    return roots == 1;
}

}  // namespace

std::string Heat_File_Refusal(Heat_File_Reading reading, const std::string& path) {
    switch (reading) {
    case Heat_File_Reading::Loaded:
        return {};
    case Heat_File_Reading::Too_Large:
        return Too_Large_Text("The marathon file", path, Largest_Heat_File);
    case Heat_File_Reading::Not_Its_Encoding:
        return "The marathon file is not written in the encoding its declaration names and was not loaded: " + path;
    case Heat_File_Reading::Unsupported_Encoding:
        return Unsupported_Encoding_Text("The marathon file", path);
    case Heat_File_Reading::Not_Written_Back:
        return "The marathon file could not be saved again as it is (its encoding, or a name in it, cannot be "
               "written) and was not loaded: " +
               path;
    // Not_Read leaves the switch for the general message below, which also ends the function for a
    // value outside the enumeration.
    case Heat_File_Reading::Not_Read:
        break;
    }
    return "The marathon file could not be read: " + path;
}

Marathon_Heat_Document::Marathon_Heat_Document() = default;

void Marathon_Heat_Document::Clear() { document_.reset(); }

void Marathon_Heat_Document::Create(const std::string& created_at) {
    Clear();
    pugi::xml_node declaration = document_.append_child(pugi::node_declaration);
    Append_Attribute(declaration, "version", "1.0");
    // A later save encodes by this declaration, so it is part of the data and not decoration.
    Append_Attribute(declaration, "encoding", "iso-8859-1");
    Append_Line_Break(document_);

    pugi::xml_node root = Append_Element(document_, "Kelvaron_marathon_file");
    const std::string comment = "XML file containing Kelvaron marathon file, created at: " + created_at;
    // set_value reports failure by its result, also when append_child has returned an empty node,
    // so one test covers both steps.
    if (!root.append_child(pugi::node_comment).set_value(comment.c_str())) Raise(errOutOfMemory);
    Append_Line_Break(root);
    for (const char* name : {"event_name", "event_date", "event_day"}) {
        Append_Element(root, name);
        Append_Line_Break(root);
    }
    for (int16_t id = 1; id <= Marathon_Heat_Count; ++id) {
        pugi::xml_node heat = Append_Element(root, "heat");
        Append_Attribute(heat, "id", std::to_string(id));
        for (const char* child : Heat_Children) {
            // In a new file heat_running starts as "t" in every heat; the other children start
            // empty but present, since Set_Heat_Text fills existing elements and creates none.
            Append_Element(heat, child, std::string_view(child) == "heat_running" ? "t" : "");
            Append_Line_Break(heat);
        }
    }
    Append_Line_Break(document_);
}

Heat_File_Reading Marathon_Heat_Document::Load(const std::string& path) {
    std::string bytes;
    switch (Read_File_Whole(path, Largest_Heat_File, bytes)) {
    case Whole_File_Reading::Read:
        return Load_Bytes(bytes);
    case Whole_File_Reading::Too_Large:
        // Load_Bytes is not reached on this path, so the earlier content has to be dropped here.
        Clear();
        return Heat_File_Reading::Too_Large;
    case Whole_File_Reading::Not_Read:
        break;
    }
    Clear();
    return Heat_File_Reading::Not_Read;
}

Heat_File_Reading Marathon_Heat_Document::Load_Bytes(std::string_view bytes) {
    // Decoding writes straight into document_, so the earlier content is lost even when the new
    // bytes are refused further down.
    const Decoding decoding = Decode_Document_Text(bytes, document_);
    Heat_File_Reading reading = Heat_File_Reading::Loaded;
    if (decoding == Decoding::Not_Its_Encoding) reading = Heat_File_Reading::Not_Its_Encoding;
    else if (decoding == Decoding::Unsupported_Encoding) reading = Heat_File_Reading::Unsupported_Encoding;
    else if (decoding != Decoding::Loaded || !Has_One_Root(document_)) reading = Heat_File_Reading::Not_Read;
    else {
        // Every edit saves the file: one that could not be saved again as it is, is not taken.
        try {
            (void)Saved_Bytes();
        } catch (const std::exception&) {
            reading = Heat_File_Reading::Not_Written_Back;
        }
    }
    // Runs after all the checks, because a refused file may have left a complete tree behind, for
    // example one with two roots.
    if (reading != Heat_File_Reading::Loaded) Clear();
    return reading;
}

std::string Marathon_Heat_Document::Text() const { return Document_Text(document_); }

// Encodes the tree, decodes the result into a second document and compares the texts of both. A
// heat name with a character that the declared encoding cannot hold therefore raises an error
// instead of being saved altered. The comparison covers the race name and the five children of
// each heat, not other elements.
std::string Marathon_Heat_Document::Saved_Bytes() const {
    std::string bytes = Encode_Document_Text(document_);
    pugi::xml_document reloaded;
    if (Decode_Document_Text(bytes, reloaded) != Decoding::Loaded || Heat_Texts(reloaded) != Heat_Texts(document_))
        Raise(errInvalidCall, "The marathon file would not load again with the same heats once saved and was not saved");
    return bytes;
}

// The bytes are complete before the write is called, so an error from the check leaves the file
// untouched.
void Marathon_Heat_Document::Save(const std::string& path) const { Write_File_Whole(path, Saved_Bytes()); }

// Load does not ask this: a well-formed document of another kind loads and gives false here.
// heat_time is not required, as the heat table does not use it. An empty document fails at the
// root name.
bool Marathon_Heat_Document::Is_Marathon_File() const {
    if (std::string_view(document_.document_element().name()) != "Kelvaron_marathon_file") return false;
    if (!Find(document_, "//event_name")) return false;
    for (int16_t heat = 1; heat <= Marathon_Heat_Count; ++heat)
        for (const char* child : Used_Heat_Children)
            if (!Heat_Child(document_, heat, child)) return false;
    return true;
}

std::string Marathon_Heat_Document::Heat_Text(int16_t heat, const char* child) const {
    const pugi::xml_node element = Heat_Child(document_, heat, child);
    if (!element) Raise(errObjectNotSet);
    return Text_Of(element);
}

// Changes the tree in memory only; the file follows at the next Save.
void Marathon_Heat_Document::Set_Heat_Text(int16_t heat, const char* child, const std::string& text) {
    const pugi::xml_node element = Heat_Child(document_, heat, child);
    if (!element) Raise(errObjectNotSet);
    Set_Text(element, text);
}

std::string Marathon_Heat_Document::Event_Name() const { return Text_Of(Need(document_, "//event_name")); }

void Marathon_Heat_Document::Set_Event_Name(const std::string& text) { Set_Text(Need(document_, "//event_name"), text); }

}  // namespace kv
