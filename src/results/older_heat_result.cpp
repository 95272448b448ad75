/*
 * Fills a pugixml document with one heat's results: the declaration, a comment, and a root element
 * with one child per filled row. Line breaks and tabs are added as text nodes between the
 * elements, so the order of the calls is also the layout of the file. Nothing is saved here.
 */
#include "results/older_heat_result.h"

#include "results/result_xml_nodes.h"

namespace kv {

using namespace result_xml;

namespace {
constexpr const char* CRLF_TAB = "\r\n\t";
}  // namespace

void Build_Older_Heat_Result(const Older_Heat_Result& heat, pugi::xml_document& document) {
    // A document used before would otherwise keep its old content and end up with two roots.
    document.reset();
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    Append_Attribute(declaration, "version", "1.0");
    Append_Attribute(declaration, "encoding", "iso-8859-1");
    document.append_child(pugi::node_comment)
        .set_value((std::string("XML file containing Kelvaron course race results - ") + Result_Web_Address).c_str());

    pugi::xml_node root = document.append_child("heat_result");
    Append_Attribute(root, "Event", heat.event_name);
    Append_Attribute(root, "heatID", heat.heat_caption);
    Append_Attribute(root, "CaptureTime", heat.capture_time);
    Append_Attribute(root, "ComputerName", heat.computer_name);
    Append_Text(root, CRLF_TAB);
    const size_t filled = Filled_Row_Count(heat.rows);
    for (size_t i = 0; i < filled; ++i) {
        const Result_Row& row = heat.rows[i];
        // The first row follows two such breaks, this one and the one before the loop, which
        // leaves a line with only a tab above it.
        Append_Text(root, CRLF_TAB);
        pugi::xml_node result = Append_Element(root, "result");
        Append_Attribute(result, "pos", row.place);
        Append_Attribute(result, "lane", row.lane);
        Append_Attribute(result, "elapsed_time", row.time);
        if (!row.gap.empty()) Append_Attribute(result, "delta_time", row.gap);
    }
    Append_Line_Break(root);
}

}  // namespace kv
