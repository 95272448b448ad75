// The header text: the element paths through which the workstation reads it, and the
// default header's form (CR LF text nodes, record ids, counts).
#include "generator/recording_generator.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace kv::tools {
namespace {

// Load builds the header text and parses it, and has to run before At and Count, which query the
// parsed document. The raw text is kept as well, for checks on line ends and exact spelling that
// the parsed tree does not show.
class HeaderXmlTest : public ::testing::Test {
protected:
    void Load(const Header_Spec& plan) {
        text = Build_Header_XML(plan);
        // Keep the CR LF text nodes as they are in the text (no end-of-line normalisation).
        const unsigned options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata;
        // load_string parses a copy, so the text stays unchanged for later searches.
        const pugi::xml_parse_result result = doc.load_string(text.c_str(), options);
        // A failed ASSERT returns from Load only. The test itself carries on with its queries.
        ASSERT_TRUE(result) << result.description();
    }
    // Returns the text of the first node that matches. A path without a match marks the test as
    // failed but does not stop it, and "<missing>" then appears in the comparison.
    std::string At(const char* path) const {
        const pugi::xpath_node node = doc.select_node(path);
        EXPECT_TRUE(node) << path;
        return node ? node.node().text().get() : "<missing>";
    }
    size_t Count(const char* path) const { return doc.select_nodes(path).size(); }

    std::string text;
    pugi::xml_document doc;
};

// Sets fields in the plan and reads them back through XPath. The plan's streams and heats count
// from 0 but their ids from 1, so streams[1] is found under id 2 and heats[0] under id 1. Lanes
// keep their number, so lanes[3] has id 3.
TEST_F(HeaderXmlTest, FieldsTheWorkstationReadsAreWhereItLooks) {
    Header_Spec plan;
    plan.num_streams = 2;
    plan.num_frames = 125;
    plan.streams[1].active = true;
    plan.streams[1].rotated = true;
    plan.streams[1].camera_pos = "2";
    plan.streams[1].selrect_right = 360;
    plan.goal_1 = {352, 70};
    plan.goal_2 = {367, 570};
    plan.lane_positions[5] = {28, 300};
    // Holds characters that XML must escape. The parser turns them back, so the text read below
    // equals this one.
    plan.event_name = "Regatta & Co <Final>";
    plan.num_lanes = 6;
    plan.start_lane = 0;
    plan.lanes_locked = "True";
    plan.heats[0].heat_id = "Final A";
    plan.heats[0].start_local_mill = 37800000;
    plan.heats[0].start_pc_mill = 48215030;
    plan.heats[0].correction_mill = -120;
    // In order: heat time, click time and goal field, as the three checks on lane 3 below show.
    plan.heats[0].lanes[3] = {105447, 52001500, 113};
    plan.heats[1].heat_id = "Final B";
    Load(plan);

    EXPECT_EQ(At("//num_streams"), "2");
    EXPECT_EQ(At("//num_frames"), "125");
    // The stream flags are written as "t" and "f", whereas the lane and goal line flags further
    // down are "True" and "False".
    EXPECT_EQ(At("//stream_header[@id='2']/b_stream_active"), "t");
    EXPECT_EQ(At("//stream_header[@id='2']/b_stream_rotated"), "t");
    // Stream 1 was not rotated in the plan, so this shows that the setting for stream 2 stays with
    // stream 2.
    EXPECT_EQ(At("//stream_header[@id='1']/b_stream_rotated"), "f");
    EXPECT_EQ(At("//stream_header[@id='2']/camera_pos"), "2");
    EXPECT_EQ(At("//stream_header[@id='2']/selrect_right"), "360");
    EXPECT_EQ(At("//stream_header[@id='2']/selrect_bottom"), "576");
    EXPECT_EQ(At("//goal_x_1"), "352");
    EXPECT_EQ(At("//goal_y_1"), "70");
    EXPECT_EQ(At("//goal_x_2"), "367");
    EXPECT_EQ(At("//goal_y_2"), "570");
    EXPECT_EQ(At("//lane_x_5"), "28");
    EXPECT_EQ(At("//lane_y_5"), "300");
    EXPECT_EQ(At("//lane_y_15"), "0");
    EXPECT_EQ(At("//kelvaron/event_name"), "Regatta & Co <Final>");
    EXPECT_EQ(At("//num_lanes"), "6");
    EXPECT_EQ(At("//start_lane"), "0");
    EXPECT_EQ(At("//b_lanes_visible"), "True");
    EXPECT_EQ(At("//b_lanes_locked"), "True");
    EXPECT_EQ(At("//b_lanes_flipped"), "False");
    EXPECT_EQ(At("//b_show_goalline"), "True");
    EXPECT_EQ(At("//heat_record[@id='1']/heat_ID"), "Final A");
    EXPECT_EQ(At("//heat_record[@id='2']/heat_ID"), "Final B");
    EXPECT_EQ(At("//heat_record[@id='1']/start_local_mill"), "37800000");
    EXPECT_EQ(At("//heat_record[@id='1']/start_pc_mill"), "48215030");
    EXPECT_EQ(At("//heat_record[@id='1']/heat_correction_mill"), "-120");
    EXPECT_EQ(At("//heat_record[@id='1']//lane_record[@id='3']/heat_time_mill"), "105447");
    EXPECT_EQ(At("//heat_record[@id='1']//lane_record[@id='3']/click_time_mill"), "52001500");
    EXPECT_EQ(At("//heat_record[@id='1']//lane_record[@id='3']/goal_field"), "113");
    // The lane next to the one that was set must keep its zero.
    EXPECT_EQ(At("//heat_record[@id='1']//lane_record[@id='4']/heat_time_mill"), "0");
    EXPECT_EQ(At("//comp_name"), "CAPTURE-PC");
    EXPECT_EQ(At("//creation_date"), "10-06-12 10:31:40");
    EXPECT_NE(text.find("kelvaron"), std::string::npos) << "the product name makes the workstation accept it";
}

TEST_F(HeaderXmlTest, FormFollowsTheDefaultHeader) {
    Load(Header_Spec{});
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // these two lines.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<!--XML file containing QDX DV header-->\r\n", 0), 0u);
    // Root: CR LF, file_data, CR LF, kelvaron, CR LF, traces, CR LF.
    std::vector<std::string> children;
    // An element adds its name and a text node its value, which puts the line ends between the
    // elements into the list. They appear only because Load keeps text nodes of pure white space.
    for (pugi::xml_node n : doc.child("QDX_header").children())
        children.push_back(n.type() == pugi::node_element ? n.name() : n.value());
    EXPECT_EQ(children, (std::vector<std::string>{"\r\n", "file_data", "\r\n", "kelvaron", "\r\n", "traces", "\r\n"}));

    // The path counts direct child elements, so neither the line ends nor the elements inside the
    // stream records are included.
    EXPECT_EQ(Count("//file_data/*"), 30u) << "28 elements and two stream records";
    EXPECT_EQ(Count("//stream_header"), 2u);
    EXPECT_EQ(Count("//stream_header[@id='1']/*"), 25u);
    EXPECT_EQ(Count("//marathonclass"), 30u);
    EXPECT_EQ(Count("//marathonclass[@id='30']/class_start"), 1u);
    EXPECT_EQ(Count("//heat_record"), 5u);
    // The lane ids run from 0 to 15, unlike those of heats and streams, and the next checks look
    // for both ends of that range.
    EXPECT_EQ(Count("//heat_record[@id='5']/lane_record"), 16u);
    EXPECT_EQ(Count("//heat_record[@id='1']/lane_record[@id='0']"), 1u);
    EXPECT_EQ(Count("//heat_record[@id='1']/lane_record[@id='15']"), 1u);
    EXPECT_EQ(Count("//heat_record[@id='1']/heat_comment"), 2u);
    EXPECT_EQ(Count("//trace"), 10u);
    EXPECT_EQ(At("//num_heats"), "5");
    EXPECT_EQ(At("//num_traces"), "10");
    EXPECT_EQ(At("//heat_record[@id='1']/heat_comment[2]"), "nnn");
    EXPECT_EQ(At("//stream_header[@id='2']/b_stream_active"), "f");
    EXPECT_EQ(Count("//pelk") + Count("//tessivar"), 0u);
    // The lane record: heat time and click time side by side, two CR LF, then the goal field.
    const std::string lane = "<lane_record id=\"0\">\r\n<heat_time_mill>0</heat_time_mill><click_time_mill>0</click_time_mill>"
                             "\r\n\r\n<goal_field>0</goal_field>\r\n</lane_record>";
    // Searched in the raw text, because the exact line ends and the order of the elements matter
    // here.
    EXPECT_NE(text.find(lane), std::string::npos);
    // Well within the 32767 characters that the header's length can count.
    EXPECT_GT(text.size(), 15000u);
    EXPECT_LT(text.size(), 32767u);
}

// Searches the whole text, not one element, so the name may not turn up in any other field either.
// The search is case-sensitive, hence the two spellings.
TEST_F(HeaderXmlTest, WithoutTheRegattaSectionTheProductNameIsAbsent) {
    Header_Spec plan;
    plan.regatta_section = false;
    plan.prog_id = "Capture";
    Load(plan);
    EXPECT_EQ(text.find("kelvaron"), std::string::npos);
    EXPECT_EQ(text.find("Kelvaron"), std::string::npos);
    // The heat records go with the section: the default header has five, this one none.
    EXPECT_EQ(Count("//heat_record"), 0u);
}

}  // namespace
}  // namespace kv::tools
