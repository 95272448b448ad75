/*
 * Checks the header document that Cls_XML_header builds from nothing, first as a whole against a
 * golden file and then piece by piece. Create_Header does the building, after the section flags
 * are set; the tests then read the result as text, as nodes parsed again with pugixml, or through
 * the class's own gets. Line breaks between elements count as part of the format and are compared
 * too. The clock, computer name and program title are fixed for each test, while version texts are
 * swapped for placeholders.
 */
#include "header/Cls_XML_header.h"

#include "support/globals.h"
#include "support/system_queries.h"
#include "support/text_codec.h"

#include "kv_test.h"

#include <cstdlib>

namespace kv::test {
namespace {

const std::string Golden_Path = std::string(KV_FIXTURES_DIR) + "/header/default_header.xml";

// What the built document says about this build and this machine stands in the golden file as
// a placeholder.
std::vector<std::pair<std::string, std::string>> Machine_Texts() {
    // The tags belong to the searched text, as a bare version number such as 1 would match in many
    // other places. Latin-1 is needed because the search runs over the encoded bytes of the
    // document.
    auto element = [](const std::string& name, const std::string& text) {
        return "<" + name + ">" + Utf8_To_Latin1(text) + "</" + name + ">";
    };
    return {
        {element("prog_major", std::to_string(Version_Major())), element("prog_major", "@PROG_MAJOR@")},
        {element("prog_minor", std::to_string(Version_Minor())), element("prog_minor", "@PROG_MINOR@")},
        {element("prog_revision", std::to_string(Version_Revision())), element("prog_revision", "@PROG_REVISION@")},
        {element("os_version", Get_OS_Version_Number() + Get_OS_Service_Pack()), element("os_version", "@OS_VERSION@")},
    };
}

// Replaces the first match of each live element. An element that is not found fails the test with
// its text, but the rest are still replaced, so one run shows every mismatch.
std::string With_Placeholders(std::string bytes) {
    for (const auto& [live, placeholder] : Machine_Texts()) {
        const size_t at = bytes.find(live);
        EXPECT_NE(at, std::string::npos) << live;
        if (at != std::string::npos) bytes.replace(at, live.size(), placeholder);
    }
    return bytes;
}

// The children of an element as names, "CRLF" for each line break of a text made of line
// breaks only (two text nodes next to each other read back as one) and "text" for other text.
std::vector<std::string> Child_Names(const pugi::xml_node& element) {
    std::vector<std::string> names;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) {
            names.push_back(child.name());
            continue;
        }
        std::string text = child.value();
        // Counts the line breaks at the start of the text. Four characters "\r\n\r\n" give 2
        // breaks and match 2 * 2, so two "CRLF" are added; "\r\nab" gives 1 break, does not match
        // in length, and counts as "text".
        size_t breaks = 0;
        while (text.size() >= 2 * (breaks + 1) && text.compare(2 * breaks, 2, "\r\n") == 0) ++breaks;
        if (breaks > 0 && text.size() == 2 * breaks) names.insert(names.end(), breaks, "CRLF");
        else names.push_back("text");
    }
    return names;
}

class DefaultHeaderTest : public KvTest {
protected:
    // These values end up in the built header: the clock gives the creation date "11-01-02
    // 09:05:03", the other two the computer name and the program's id. Changing one of them means
    // changing the golden file as well.
    void SetUp() override {
        KvTest::SetUp();
        clock.set_now(QDateTime(QDate(2011, 1, 2), QTime(9, 5, 3)));
        Local_Computer_Name = "FINISH-PC";
        Program_Title = "Kelvaron";
    }

    // The built document parsed again, to look at its nodes.
    pugi::xml_document Parsed(Cls_XML_header& header) {
        pugi::xml_document document;
        const std::string text = header.XML_string();
        // pugixml drops text of white space only unless parse_ws_pcdata is given, and would turn
        // "\r\n" into "\n" under parse_eol, which is therefore left out. The encoding is given
        // outright because the string is UTF-8 although its declaration names iso-8859-1.
        EXPECT_TRUE(document.load_buffer(text.data(), text.size(),
                                         pugi::parse_escapes | pugi::parse_ws_pcdata | pugi::parse_declaration |
                                             pugi::parse_comments,
                                         pugi::encoding_utf8));
        return document;
    }
};

TEST_F(DefaultHeaderTest, MatchesTheGoldenFile) {
    Cls_XML_header header;
    header.Create_Header();
    const std::string bytes = header.XML_bytes();
    // The length is that of the encoded bytes, not of the UTF-8 string.
    EXPECT_EQ(header.XML_len(), static_cast<int32_t>(bytes.size()));

    // With KV_UPDATE_GOLDEN set, the golden file is written before it is read, so such a run
    // accepts whatever was built. Placeholders go in first, to keep the file free of one machine's
    // versions.
    if (std::getenv("KV_UPDATE_GOLDEN")) Write_File_Bytes(Golden_Path, With_Placeholders(bytes));
    const std::string golden = Read_File_Bytes(Golden_Path);
    ASSERT_FALSE(golden.empty()) << Golden_Path;
    EXPECT_EQ(With_Placeholders(bytes), golden);

    // About 21,400 characters, as headers of the capture station.
    EXPECT_GT(header.XML_len(), 21000);
    EXPECT_LT(header.XML_len(), 22000);
}

TEST_F(DefaultHeaderTest, DocumentLevelAndRootInOrder) {
    Cls_XML_header header;
    header.Create_Header();
    EXPECT_TRUE(header.XML_string().starts_with(
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<!--XML file containing QDX DV header-->\r\n<QDX_header>"));
    const pugi::xml_document document = Parsed(header);
    // Without any flag set the root holds kelvaron but neither pelk nor tessivar.
    EXPECT_EQ(Child_Names(document.child("QDX_header")),
              (std::vector<std::string>{"CRLF", "file_data", "CRLF", "kelvaron", "CRLF", "traces", "CRLF"}));
    EXPECT_FALSE(document.select_node("//pelk"));
    EXPECT_FALSE(document.select_node("//tessivar"));
}

TEST_F(DefaultHeaderTest, SectionFlagsChooseWhatTheRootHolds) {
    Cls_XML_header without_regatta;
    // The flag has to be set before Create_Header, which reads it while building. The section's
    // own line break goes with it, so no double break is left between file_data and traces.
    without_regatta.Kelvaron(false);
    without_regatta.Create_Header();
    EXPECT_EQ(Child_Names(Parsed(without_regatta).child("QDX_header")),
              (std::vector<std::string>{"CRLF", "file_data", "CRLF", "traces", "CRLF"}));

    Cls_XML_header all_sections;
    all_sections.Pelking(true);
    all_sections.Tessivar(true);
    all_sections.Create_Header();
    const pugi::xml_document document = Parsed(all_sections);
    // The breaks are not even: pelk follows file_data directly and has two breaks behind it.
    // Readers of the text see this layout, so it is pinned as it is.
    EXPECT_EQ(Child_Names(document.child("QDX_header")),
              (std::vector<std::string>{"CRLF", "file_data", "pelk", "CRLF", "CRLF", "kelvaron", "CRLF", "tessivar",
                                        "CRLF", "traces", "CRLF"}));
    EXPECT_EQ(document.select_nodes("//graph_object").size(), 25u);
    EXPECT_EQ(document.select_nodes("//anp_line").size(), 150u);
    EXPECT_EQ(document.select_nodes("//box").size(), 8u);
    EXPECT_EQ(document.select_node("//graded_at").node().child_value(), std::string(" "));
    // About 39,900 characters: more than a 16-bit length could count, which recordings do not need.
    EXPECT_GT(all_sections.XML_len(), 39000);
    EXPECT_LT(all_sections.XML_len(), 41000);
}

TEST_F(DefaultHeaderTest, RecordsAndTheirWhitespace) {
    Cls_XML_header header;
    header.Create_Header();
    const pugi::xml_document document = Parsed(header);

    const auto ids = [&](const char* path) {
        std::vector<std::string> values;
        for (const pugi::xpath_node& node : document.select_nodes(path)) values.push_back(node.node().attribute("id").value());
        return values;
    };
    // Both ends are included: numbers(0, 15) gives sixteen texts, "0" to "15".
    const auto numbers = [](int from, int to) {
        std::vector<std::string> values;
        for (int i = from; i <= to; ++i) values.push_back(std::to_string(i));
        return values;
    };
    // Lanes count from 0, while heats, marathon classes, traces and streams count from 1.
    EXPECT_EQ(ids("//heat_record[@id='1']/lane_record"), numbers(0, 15));
    EXPECT_EQ(ids("//heat_record"), numbers(1, 5));
    EXPECT_EQ(ids("//marathonclass"), numbers(1, 30));
    EXPECT_EQ(ids("//trace"), numbers(1, 10));
    EXPECT_EQ(ids("//stream_header"), numbers(1, 2));

    const pugi::xml_node heat = document.select_node("//heat_record[@id='3']").node();
    // The whole record makes 46 entries: 12 up to the double break, 16 lanes with a break each,
    // then a second heat_comment with its break.
    std::vector<std::string> expected = {"CRLF", "heat_ID", "CRLF", "heat_comment", "CRLF", "start_local_mill", "CRLF",
                                         "start_pc_mill", "CRLF", "heat_correction_mill", "CRLF", "CRLF"};
    for (int lane = 0; lane <= 15; ++lane) expected.insert(expected.end(), {"lane_record", "CRLF"});
    expected.insert(expected.end(), {"heat_comment", "CRLF"});
    EXPECT_EQ(Child_Names(heat), expected);
    // The last child is the closing line break, so the element before it is the second
    // heat_comment. It holds "nnn", while Heat_comment reads the first one, which is empty.
    EXPECT_EQ(heat.last_child().previous_sibling().child_value(), std::string("nnn"));

    EXPECT_EQ(Child_Names(document.select_node("//lane_record[@id='7']").node()),
              (std::vector<std::string>{"CRLF", "heat_time_mill", "click_time_mill", "CRLF", "CRLF", "goal_field", "CRLF"}));
    EXPECT_EQ(Child_Names(document.select_node("//marathonclass[@id='4']").node()),
              (std::vector<std::string>{"class_name", "class_start", "CRLF"}));
    const std::vector<std::string> file_data = Child_Names(document.child("QDX_header").child("file_data"));
    // One opening break, 28 elements with a break each and the two stream headers make 59. The
    // stream headers stand side by side with no break between them.
    ASSERT_EQ(file_data.size(), 1u + 28 * 2 + 2);
    EXPECT_EQ(file_data.front(), "CRLF");
    EXPECT_EQ((std::vector<std::string>(file_data.end() - 3, file_data.end())),
              (std::vector<std::string>{"CRLF", "stream_header", "stream_header"}));
    EXPECT_EQ(Child_Names(document.child("QDX_header").child("traces")).front(), "num_traces");
}

// The gets turn placeholder texts into usable values: a text that is no number, such as "xxxxx",
// reads as 0, while Timing_Bias hands back its "000" as text.
TEST_F(DefaultHeaderTest, FieldsReadAsTheWorkstationReadsThem) {
    Cls_XML_header header;
    header.Create_Header();
    EXPECT_EQ(header.Creation_date(), "11-01-02 09:05:03");
    EXPECT_EQ(header.Streams_no(), 1);  // although there are two stream records
    EXPECT_FALSE(header.Lanes_Visible());  // "t" is not "True"
    EXPECT_EQ(header.Heat_comment(1), "");  // the first of the two
    EXPECT_EQ(header.Start_PC_mill(1), 0);
    EXPECT_EQ(header.Heat_result(5, 15), 0);
    EXPECT_EQ(header.Num_Lanes(), 0);
    EXPECT_EQ(header.Start_lane(), 1);
    EXPECT_EQ(header.Event_name(), "nnn");
    EXPECT_EQ(header.Stream_CameraPos(2), 0);  // "xxxxx"
    EXPECT_EQ(header.Comp_name(), "FINISH-PC");
    EXPECT_EQ(header.prog_id(), "Kelvaron");
    EXPECT_EQ(header.Prog_Major(), std::to_string(Version_Major()));
    EXPECT_EQ(header.OS_version(), Get_OS_Version_Number() + Get_OS_Service_Pack());
    EXPECT_EQ(header.SpecApp(), "None");
    EXPECT_EQ(header.Timing_Bias(), "000");
    EXPECT_NE(header.XML_string().find("<prog_version>Compiled</prog_version>"), std::string::npos);

    // The flag is looked at during the build, so the header must be created again before
    // prog_version changes from "Compiled" to "IDE".
    Trap_Errors = false;  // a development run
    header.Create_Header();
    EXPECT_NE(header.XML_string().find("<prog_version>IDE</prog_version>"), std::string::npos);
}

TEST_F(DefaultHeaderTest, EveryBuildStartsFromANewDocument) {
    Cls_XML_header header;
    header.Create_Header();
    // The event name lives in the document and is lost with it; the section flag set next is used
    // by the second build, which then holds a pelk section.
    header.Event_name("Heat 7");
    header.Pelking(true);
    header.Create_Header();
    EXPECT_EQ(header.Event_name(), "nnn");
    const pugi::xml_document document = Parsed(header);
    EXPECT_EQ(document.select_nodes("//QDX_header").size(), 1u);
    EXPECT_EQ(document.select_nodes("//heat_record").size(), 5u);
    EXPECT_TRUE(document.select_node("//pelk"));
}

TEST_F(DefaultHeaderTest, ContentTestsLookAtTheLoadedTextNotTheBuiltDocument) {
    Cls_XML_header fresh;
    fresh.Create_Header();
    // The built document does contain a kelvaron section, yet the answer is false because no text
    // was loaded.
    EXPECT_FALSE(fresh.is_Kelvaron());

    Cls_XML_header loaded;
    // Loading must come before Create_Header. The build replaces the document, but the loaded text
    // is kept beside it, and that is what is_Kelvaron searches.
    loaded.XML_string("<QDX_header><kelvaron/></QDX_header>");
    loaded.Create_Header();
    EXPECT_TRUE(loaded.is_Kelvaron());
    EXPECT_EQ(loaded.Kept_Header_Text(), "<QDX_header><kelvaron/></QDX_header>");
    EXPECT_EQ(loaded.Num_Lanes(), 0);  // the built document replaced the loaded one
}

TEST_F(DefaultHeaderTest, BuildersKeepTheirElementOutsideTheDocument) {
    Cls_XML_header header;
    header.Create_Header();
    const std::string before = header.XML_string();
    // The ids 7 and 9 lie outside the default document's ranges, which end at 2 streams and 5
    // heats, so an element added by mistake would be easy to tell apart.
    header.Build_Stream_Header(7);
    header.Build_Heat_Data(9);
    header.Create_Trace(3);
    EXPECT_EQ(std::string(header.Stream_Header_Node().attribute("id").value()), "7");
    EXPECT_EQ(std::string(header.Heat_Record_Node().attribute("id").value()), "9");
    // Each of these gives the element built last: lane 15 ends the run from 0 to 15, and graph
    // object 25 is the last of 25.
    EXPECT_EQ(std::string(header.Lane_Record_Node().attribute("id").value()), "15");
    EXPECT_EQ(std::string(header.Trace_Node().attribute("id").value()), "3");
    EXPECT_EQ(std::string(header.Traces_Node().name()), "traces");
    EXPECT_EQ(std::string(header.Grade_Record_Node().name()), "grade_record");
    EXPECT_EQ(std::string(header.Graph_Object_Node().attribute("id").value()), "25");
    // Comparing the full text shows that none of the three builders attached its element to the
    // document.
    EXPECT_EQ(header.XML_string(), before);
}

}  // namespace
}  // namespace kv::test
