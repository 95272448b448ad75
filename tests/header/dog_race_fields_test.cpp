// The dog-race section `tessivar`: its scalar fields and the eight start boxes.
#include "field_cases.h"

namespace kv::test {
namespace {

using H = Cls_XML_header;

// The flag comes before the build, since it decides whether tessivar is created. Record 3 is one
// of the eight boxes and 9 lies just past them, so it serves as a box that does not exist. The
// default header has no tessivar section and so stands for a document where these elements are
// absent.
Section_Under_Test Dog_Race_Section() {
    return {.build = [](H& h) {
                h.Tessivar(true);
                h.Create_Header();
            },
            .record = 3,
            .absent = Golden_Default_Header(),
            .missing_record = 9};
}

// Adds nothing to FieldCasesTest; it gives the dog-race tests a suite name of their own.
class DogRaceFieldsTest : public FieldCasesTest {};

// Fields differ in what a missing element does, and callers depend on it. Most gets fail with
// error 91, but the heat length reads as "", the compensations and the box delay as "0", the click
// time as 0 and the dead heat as false. Among the sets, those of the two goal names give "flagged"
// and that of the box delay "nothing".
TEST_F(DogRaceFieldsTest, Accessors) {
    const std::string text_91 = "error 91";
    // Each row holds the name, the get, the set, the element's path, what the get gives on the
    // fresh document, the text the set leaves in the element, what the get gives afterwards, and
    // the outcomes of get and set when the element is absent. The closing true marks a field
    // repeated per box, whose number takes the place of {} in the path. A field without a get has
    // nullptr and empty texts for the readings. The order matters, as the values are matched by
    // position.
    const std::vector<Field_Case> cases = {
        {"Tessi_event", Get_Of([](H& h, int16_t) { return h.Tessi_event(); }), [](H& h, int16_t) { h.Tessi_event("Derby"); },
         "//tessi_event", Says("Tessi event name"), "Derby", Says("Derby"), text_91, text_91},
        {"Tessi_Heat_ID", Get_Of([](H& h, int16_t) { return h.Tessi_Heat_ID(); }), [](H& h, int16_t) { h.Tessi_Heat_ID("R7"); },
         "//tessi_heat_ID", Says("Tessi heat ID"), "R7", Says("R7"), text_91, text_91},
        {"Tessi_Heat_Name", Get_Of([](H& h, int16_t) { return h.Tessi_Heat_Name(); }),
         [](H& h, int16_t) { h.Tessi_Heat_Name("Final"); }, "//tessi_heat_name", Says("Tessi heat name"), "Final",
         Says("Final"), text_91, text_91},
        {"Tessi_Heat_Length", Get_Of([](H& h, int16_t) { return h.Tessi_Heat_Length(); }),
         [](H& h, int16_t) { h.Tessi_Heat_Length("480"); }, "//tessi_heat_length", Says("000"), "480", Says("480"),
         Says(""), text_91},
        {"Tessi_goal_finish", Get_Of([](H& h, int16_t) { return h.Tessi_goal_finish(); }),
         [](H& h, int16_t) { h.Tessi_goal_finish("line A"); }, "//tessi_goal_finish", Says("Tessi goal finish"),
         "line A", Says("line A"), text_91, "flagged"},
        {"Tessi_goal_split", Get_Of([](H& h, int16_t) { return h.Tessi_goal_split(); }),
         [](H& h, int16_t) { h.Tessi_goal_split("line B"); }, "//tessi_goal_split", Says("Tessi goal split"), "line B",
         Says("line B"), text_91, "flagged"},
        {"Tessi_start_DateTime", Get_Of([](H& h, int16_t) { return h.Tessi_start_DateTime(); }),
         [](H& h, int16_t) { h.Tessi_start_DateTime("2011-01-02 19:30"); }, "//tessi_start_datetime",
         Says("tessi start date time"), "2011-01-02 19:30", Says("2011-01-02 19:30"), text_91, text_91},
        {"Tessi_heat_start_local_mill", nullptr, [](H& h, int16_t) { h.Tessi_heat_start_local_mill("70200000"); },
         "//tessi_start_local_mill", "", "70200000", "", "", text_91},
        {"Tessi_heat_start_PC_mill", Get_Of([](H& h, int16_t) { return h.Tessi_heat_start_PC_mill(); }),
         [](H& h, int16_t) { h.Tessi_heat_start_PC_mill("123456"); }, "//tessi_start_PC_mill",
         Says("tessi_start_PC_mill"), "123456", Says("123456"), text_91, text_91},
        {"Goal_Compensation", Get_Of([](H& h, int16_t) { return h.Goal_Compensation(); }),
         [](H& h, int16_t) { h.Goal_Compensation(" -12.5"); }, "//tessi_goal_time_offset", Says("0000"), " -12.5",
         Says(" -12.5"), Says("0"), text_91},
        {"Split_Compensation", Get_Of([](H& h, int16_t) { return h.Split_Compensation(); }),
         [](H& h, int16_t) { h.Split_Compensation("late"); }, "//tessi_split_time_offset", Says("0000"), "late",
         Says("0"), Says("0"), text_91},
        {"Tessi_Box_delay", Get_Of([](H& h, int16_t) { return h.Tessi_Box_delay(); }),
         [](H& h, int16_t) { h.Tessi_Box_delay("250"); }, "//tessi_box_delay", Says("0000"), "250", Says("250"),
         Says("0"), "nothing"},
        {"Tessi_split_firewire_ID", nullptr, [](H& h, int16_t) { h.Tessi_split_firewire_ID("0x1A"); },
         "//tessi_split_firewire_ID", "", "0x1A", "", "", text_91},
        {"Tessi_goal_firewire_ID", nullptr, [](H& h, int16_t) { h.Tessi_goal_firewire_ID("0x1B"); },
         "//tessi_goal_firewire_ID", "", "0x1B", "", "", text_91},
        {"Tessi_ph_serial", nullptr, [](H& h, int16_t) { h.Tessi_ph_serial("PH-77"); }, "//tessi_ph_serial", "",
         "PH-77", "", "", text_91},

        {"Tessi_Dog_name", Get_Of([](H& h, int16_t box) { return h.Tessi_Dog_name(box); }),
         [](H& h, int16_t box) { h.Tessi_Dog_name(box, "Blixt & Dunder"); }, "//box[@id='{}']/dog_name",
         Says("dog name"), "Blixt & Dunder", Says("Blixt & Dunder"), text_91, text_91, true},
        {"Tessi_Heat_time goal", Get_Of([](H& h, int16_t box) { return h.Tessi_Heat_time(box, false); }),
         [](H& h, int16_t box) { h.Tessi_Heat_time(box, false, 29870); }, "//box[@id='{}']/dog_heat_time", "0",
         "29870", "29870", text_91, text_91, true},
        {"Tessi_Heat_time split", Get_Of([](H& h, int16_t box) { return h.Tessi_Heat_time(box, true); }),
         [](H& h, int16_t box) { h.Tessi_Heat_time(box, true, -40); }, "//box[@id='{}']/dog_split_time", "0", "-40",
         "-40", text_91, text_91, true},
        {"Tessi_Heat_Click_Time", Get_Of([](H& h, int16_t box) { return h.Tessi_Heat_Click_Time(box); }),
         [](H& h, int16_t box) { h.Tessi_Heat_Click_Time(box, 2147483647); }, "//box[@id='{}']/dog_heat_click_time",
         "0", "2147483647", "2147483647", "0", text_91, true},
        // Frame numbers beyond 16 bits: a recording of more than 32767 frames.
        {"Tessi_heat_frame", Get_Of([](H& h, int16_t box) { return h.Tessi_heat_frame(box); }),
         [](H& h, int16_t box) { h.Tessi_heat_frame(box, 40000); }, "//box[@id='{}']/dog_heat_frame", "0", "40000",
         "40000", text_91, text_91, true},
        {"Tessi_split_frame", Get_Of([](H& h, int16_t box) { return h.Tessi_split_frame(box); }),
         [](H& h, int16_t box) { h.Tessi_split_frame(box, 33000); }, "//box[@id='{}']/dog_split_frame", "0", "33000",
         "33000", text_91, text_91, true},
        {"Tessi_dead_heat", Get_Of([](H& h, int16_t box) { return h.Tessi_dead_heat(box); }),
         [](H& h, int16_t box) { h.Tessi_dead_heat(box, true); }, "//box[@id='{}']/dog_dead_heat", "false", "True",
         "true", "false", text_91, true},
    };
    // The fresh time elements hold "000000", which the gets give as 0, and a set writes the plain
    // number without padding. Texts are stored unchecked: the split compensation "late" is in the
    // element as written and becomes "0" only when read.
    Run(Dog_Race_Section(), cases);
}

TEST_F(DogRaceFieldsTest, TheSplitFlagChoosesTheElement) {
    H header;
    Dog_Race_Section().build(header);
    // Box 3's split time must change alone. The two checks for "000000" cover the ways to miss:
    // the other time of the same box, and the same time of another box.
    header.Tessi_Heat_time(3, true, 12345);
    EXPECT_EQ(Element_Text_At(header, "//box[@id='3']/dog_split_time"), "12345");
    EXPECT_EQ(Element_Text_At(header, "//box[@id='3']/dog_heat_time"), "000000");
    EXPECT_EQ(Element_Text_At(header, "//box[@id='2']/dog_split_time"), "000000");
    // Box 8 is the last of the eight and still has its built name.
    EXPECT_EQ(header.Tessi_Dog_name(8), "dog name");
}

// The get hands the text back unchanged, spaces included, if all of it reads as a number, and "0"
// otherwise. Hexadecimal "&H1F" passes, while "12ms" does not: a number at the start is not
// enough.
TEST_F(DogRaceFieldsTest, CompensationIsTheTextOfANumberOrZero) {
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"0000", "0000"}, {" 25", " 25"}, {"-1.5 ", "-1.5 "}, {"&H1F", "&H1F"}, {"", "0"}, {"abc", "0"}, {"12ms", "0"},
    };
    for (const auto& [text, read] : texts) {
        H header;
        // The set fills an existing element and fails with error 91 without one, so the smallest
        // document that works holds an empty tessi_goal_time_offset. A new header for each text
        // keeps the cases apart.
        header.XML_string("<QDX_header><tessivar><tessi_goal_time_offset/></tessivar></QDX_header>");
        header.Goal_Compensation(text);
        EXPECT_EQ(header.Goal_Compensation(), read) << "\"" << text << "\"";
    }
}

TEST_F(DogRaceFieldsTest, NumbersThatAreNoNumbersFail) {
    H header;
    header.XML_string("<QDX_header><box id=\"1\"><dog_heat_frame>later</dog_heat_frame>"
                      "<dog_heat_time>99999999999</dog_heat_time><dog_heat_click_time>x</dog_heat_click_time>"
                      "</box></QDX_header>");
    // Outcome turns the error into text, so that the test goes on to the next get. Text that is no
    // number gives error 13; the time below is a number but too large, and gives error 6.
    EXPECT_EQ(Outcome([&] { return header.Tessi_heat_frame(1); }), "error 13");
    EXPECT_EQ(Outcome([&] { return header.Tessi_Heat_time(1, false); }), "error 6");
    // The same kind of bad text as in the frame, "x", raises nothing here, so a caller cannot tell
    // it from a stored 0.
    EXPECT_EQ(header.Tessi_Heat_Click_Time(1), 0) << "its get returns 0 on any failure";
}

TEST_F(DogRaceFieldsTest, BoxNumbersAreComparedAsText) {
    H header;
    // The box "01" comes first and has the same numeric value, so a comparison by number would
    // return "Zero-one". Box 1 is looked up as the text "1" and finds the second.
    header.XML_string("<QDX_header><box id=\"01\"><dog_name>Zero-one</dog_name></box>"
                      "<box id=\"1\"><dog_name>One</dog_name></box></QDX_header>");
    EXPECT_EQ(header.Tessi_Dog_name(1), "One");
    // A negative number gets no check of its own: "-1" matches no id, and the get fails as for
    // other missing boxes.
    EXPECT_EQ(Outcome([&] { return header.Tessi_Dog_name(-1); }), "error 91");
}

}  // namespace
}  // namespace kv::test
