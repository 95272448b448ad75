// The older entry elements of a result, `item` in place of `competitor`. Nothing in the
// workstation calls them; they stay for the files an earlier version wrote.
#include "results/Class_Kelvaron_result_XML.h"

#include "platform/dialogs.h"
#include "results/result_xml_nodes.h"

namespace kv {

using namespace result_xml;

namespace {

const std::string Result_Path = "//result[@id=$id]";

struct Item_Child {
    const char* name;
    std::string text;
};

// Appends a CRLF and the item to the result (error 91 when there is none; nothing is added).
void Append_Item(pugi::xml_document& document, const std::string& result_id, int16_t number,
                 std::initializer_list<Item_Child> children) {
    pugi::xml_node result = Need(document, Result_Path, {{"id", result_id}});
    Append_Line_Break(result);
    pugi::xml_node item = Append_Element(result, "item");
    Append_Attribute(item, "nbr", std::to_string(number));
    for (const Item_Child& child : children) Append_Element(item, child.name, child.text);
}

}  // namespace

void Class_Kelvaron_result_XML::xCreate_lane_Node(const std::string& result_id, int16_t lane, int16_t place,
                                                  const std::string& elapsed_time, const std::string& delta_time) {
    const std::string number = std::to_string(lane);
    if (Find(document_, Result_Path + "/item[@nbr=$nbr]", {{"id", result_id}, {"nbr", number}})) {
        MsgBox("Heat/competitor already assigned!");
        return;
    }
    Append_Item(document_, result_id, lane,
                {{"elapsed_time", elapsed_time},
                 {"delta_time", delta_time},
                 {"place", std::to_string(place)},
                 {"video_file", " "},
                 {"video_frame", " "}});
}

void Class_Kelvaron_result_XML::xCreate_Participant_Node(const std::string& result_id, int16_t participant,
                                                         const std::string& elapsed_time, const std::string&,
                                                         const std::string& video_file, int32_t video_frame) {
    Append_Item(document_, result_id, participant,
                {{"elapsed_time", elapsed_time}, {"video_file", video_file}, {"video_frame", std::to_string(video_frame)}});
}

}  // namespace kv
