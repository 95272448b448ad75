/*
 * Checks the single members of the XML header against small documents built in the test, mostly
 * from tables of cases. A read case loads a document and compares the value or error number a
 * member gives; a write case compares the whole serialised document afterwards, so side effects
 * show too. The builder functions nest their output to form the surroundings a member looks in,
 * such as a heat record inside kelvaron. Further tests cover writes that fail halfway, the one
 * element that is added when it is missing, the text conversions, and the table of element paths.
 */
#include "header/Cls_XML_header.h"
#include "header/header_fields.h"

#include "support/errors.h"

#include "kv_test.h"

#include <functional>

namespace kv::test {
namespace {

// The builders insert their text as it is, without escaping or added blanks. Callers can therefore
// pass markup as content, and the result can be compared character by character with what the
// header serialises.
std::string Header(const std::string& inner) { return "<QDX_header>" + inner + "</QDX_header>"; }
// An empty text gives a start tag and an end tag, not the short form. An element emptied by a let
// is serialised as `<heat_ID/>`, so expected texts for that case have to be written out by hand.
std::string Element(const std::string& name, const std::string& text) { return "<" + name + ">" + text + "</" + name + ">"; }
std::string Regatta(const std::string& inner) { return Header("<kelvaron>" + inner + "</kelvaron>"); }
// The id is a string so that cases can use spellings such as `01` and `1.0`, which must not match
// record 1.
std::string Heat(const std::string& id, const std::string& inner) {
    return Regatta("<heat_record id=\"" + id + "\">" + inner + "</heat_record>");
}
// Stream records lie under file_data and not under kelvaron, so stream members need this builder
// rather than Regatta().
std::string Stream(const std::string& id, const std::string& inner) {
    return Header("<file_data><stream_header id=\"" + id + "\">" + inner + "</stream_header></file_data>");
}

std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(int32_t value) { return std::to_string(value); }
// The quotes keep a text apart from a number: the timing bias `"0"` and the number `0` would
// otherwise look the same in the tables. A member that returned a plain `const char*` would pick
// the bool overload, because a pointer converts to bool before it converts to std::string.
std::string Text(const std::string& value) { return "\"" + value + "\""; }

// A value read from a header, or the number of the error raised.
template <class Read>
std::string Outcome(Cls_XML_header& header, Read&& read) {
    // The read and the conversion to text both happen inside the try, so a case gives either a
    // value or an error number. Exceptions of other types are not caught and fail the test.
    try {
        return Text(read(header));
    } catch (const RuntimeError& error) {
        return "error " + std::to_string(error.number());
    }
}

// One row of the read table. `what` only labels a failure, and `header` is a complete document, so
// rows do not depend on each other.
struct Read_Case {
    const char* what;
    std::string header;
    std::function<std::string(Cls_XML_header&)> read;
    std::string expected;  // the value as Text() writes it, or "error N"
};

template <class Read>
std::function<std::string(Cls_XML_header&)> Reads(Read read) {
    // `read` is captured by copy because the returned function is stored in the table and called
    // long after Reads() has returned. The table's lambdas take `auto&`, which becomes the header
    // class here.
    return [read](Cls_XML_header& header) { return Outcome(header, read); };
}

class HeaderFieldsTest : public KvTest {};

// The error numbers in the rows follow from the input: 91 where the element or its record is
// missing, 13 where the text is not a number, 6 where the number does not fit the member's type,
// and 5 for an unknown side letter. So 40000 fails as a lane count, which is limited to 32767, but
// is fine as a frame count, and 2147483648 is one more than a 32-bit value can hold.
TEST_F(HeaderFieldsTest, ReadingFields) {
    // Some rows fold two reads into one number so that a single comparison covers both: x 345 and
    // y -7 give 345 * 1000 - 7 = 344993, and a goal field of 13 found through both heats gives 13
    // * 100 + 13 = 1313. The camera position is read more loosely than other numbers. Blanks
    // inside it are skipped and trailing letters end it, so ` -1 2.5m` is taken as -12.5 and comes
    // back as -12, while text without a leading number gives 0.
    const std::vector<Read_Case> cases = {
        // Regatta flags: only exactly "True" is true.
        {"regatta True", Regatta(Element("b_lanes_locked", "True")), Reads([](auto& h) { return h.Lanes_locked(); }), "true"},
        {"regatta true", Regatta(Element("b_lanes_locked", "true")), Reads([](auto& h) { return h.Lanes_locked(); }), "false"},
        {"regatta TRUE", Regatta(Element("b_lanes_flipped", "TRUE")), Reads([](auto& h) { return h.Lanes_flipped(); }), "false"},
        {"regatta t", Regatta(Element("b_show_goalline", "t")), Reads([](auto& h) { return h.Show_goalline(); }), "false"},
        {"regatta empty", Regatta(Element("b_lanes_reversed", "")), Reads([](auto& h) { return h.Lanes_reversed(); }), "false"},
        {"regatta missing", Regatta(""), Reads([](auto& h) { return h.Lanes_flipped(); }), "error 91"},
        // Stream flags: only exactly "t" is true.
        {"stream t", Stream("1", Element("b_stream_active", "t")), Reads([](auto& h) { return h.Stream_Active(1); }), "true"},
        {"stream True", Stream("1", Element("b_stream_rotated", "True")), Reads([](auto& h) { return h.Stream_rotated(1); }), "false"},
        {"stream f", Stream("2", Element("b_stream_rotated", "f")), Reads([](auto& h) { return h.Stream_rotated(2); }), "false"},
        {"stream other id", Stream("2", Element("b_stream_active", "t")), Reads([](auto& h) { return h.Stream_Active(1); }), "error 91"},
        // Numbers.
        {"000", Heat("1", Element("start_pc_mill", "000")), Reads([](auto& h) { return h.Start_PC_mill(1); }), "0"},
        {"empty number", Heat("1", Element("start_pc_mill", "")), Reads([](auto& h) { return h.Start_PC_mill(1); }), "error 13"},
        {"not a number", Regatta(Element("num_lanes", "six")), Reads([](auto& h) { return int32_t{h.Num_Lanes()}; }), "error 13"},
        {"blanks around", Regatta(Element("num_lanes", " 8 ")), Reads([](auto& h) { return int32_t{h.Num_Lanes()}; }), "8"},
        {"01", Regatta(Element("num_lanes", "01")), Reads([](auto& h) { return int32_t{h.Num_Lanes()}; }), "1"},
        {"-5", Heat("1", "<lane_record id=\"0\">" + Element("heat_time_mill", "-5") + "</lane_record>"),
         Reads([](auto& h) { return h.Heat_result(1, 0); }), "-5"},
        {"40000 as Integer", Regatta(Element("num_lanes", "40000")), Reads([](auto& h) { return int32_t{h.Num_Lanes()}; }), "error 6"},
        {"40000 frames", Header(Element("num_frames", "40000")), Reads([](auto& h) { return h.Frames_no(); }), "40000"},
        {"beyond a Long", Heat("2", Element("heat_correction_mill", "2147483648")),
         Reads([](auto& h) { return h.Heat_Correction_mill(2); }), "error 6"},
        {"Long through Integer", Regatta(Element("goal_x_1", "70000") + Element("goal_y_1", "1")),
         Reads([](auto& h) { int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; h.Get_Goalline(x1, y1, x2, y2); return int32_t{x1}; }),
         "error 6"},
        // Ids are compared as text.
        {"id 01", Heat("01", Element("start_pc_mill", "5")), Reads([](auto& h) { return h.Start_PC_mill(1); }), "error 91"},
        {"id 1.0", Heat("1.0", Element("start_pc_mill", "5")), Reads([](auto& h) { return h.Start_PC_mill(1); }), "error 91"},
        {"id 1", Heat("1", Element("start_pc_mill", "5")), Reads([](auto& h) { return h.Start_PC_mill(1); }), "5"},
        {"lane in its heat", Regatta("<heat_record id=\"1\"><lane_record id=\"3\">" + Element("goal_field", "11") +
                                     "</lane_record></heat_record><heat_record id=\"2\"><lane_record id=\"3\">" +
                                     Element("goal_field", "22") + "</lane_record></heat_record>"),
         Reads([](auto& h) { return h.Heat_Goal_Field(2, 3); }), "22"},
        // A lane record counts for every heat record it lies in, and the first in the text wins.
        {"lane in a heat inside another", Regatta("<heat_record id=\"2\"><heat_record id=\"1\"><lane_record id=\"3\">" +
                                                  Element("goal_field", "13") + "</lane_record></heat_record></heat_record>"),
         Reads([](auto& h) { return h.Heat_Goal_Field(2, 3) * 100 + h.Heat_Goal_Field(1, 3); }), "1313"},
        {"lane deeper down", Heat("1", "<lanes><x><lane_record id=\"4\">" + Element("goal_field", "7") + "</lane_record></x></lanes>"),
         Reads([](auto& h) { return h.Heat_Goal_Field(1, 4); }), "7"},
        {"lane outside its heat", Regatta("<heat_record id=\"1\"/><lane_record id=\"3\">" + Element("goal_field", "9") + "</lane_record>"),
         Reads([](auto& h) { return h.Heat_Goal_Field(1, 3); }), "error 91"},
        {"first lane in the text", Regatta("<heat_record id=\"1\"><lane_record id=\"3\"/><heat_record id=\"1\"><lane_record id=\"3\">" +
                                           Element("goal_field", "1") + "</lane_record></heat_record><lane_record id=\"3\">" +
                                           Element("goal_field", "2") + "</lane_record></heat_record>"),
         Reads([](auto& h) { return h.Heat_Goal_Field(1, 3); }), "1"},
        {"missing element", Header(""), Reads([](auto& h) { return int32_t{h.Streams_no()}; }), "error 91"},
        {"lane position", Regatta(Element("lane_x_12", "345") + Element("lane_y_12", "-7")),
         Reads([](auto& h) { return h.Lane_pos_X(12) * 1000 + h.Lane_pos_Y(12); }), "344993"},
        {"lane 1 is not lane 12", Regatta(Element("lane_x_12", "345")), Reads([](auto& h) { return h.Lane_pos_X(1); }), "error 91"},
        // The four fallbacks.
        {"visible missing", Regatta(""), Reads([](auto& h) { return h.Lanes_Visible(); }), "true"},
        {"visible t", Regatta(Element("b_lanes_visible", "t")), Reads([](auto& h) { return h.Lanes_Visible(); }), "false"},
        {"visible True", Regatta(Element("b_lanes_visible", "True")), Reads([](auto& h) { return h.Lanes_Visible(); }), "true"},
        {"specapp missing", Header("<file_data/>"), Reads([](auto& h) { return h.SpecApp(); }), "\"None\""},
        {"specapp empty", Header("<file_data><specapp1></specapp1></file_data>"), Reads([](auto& h) { return h.SpecApp(); }), "\"None\""},
        {"specapp text", Header(Element("specapp1", "abc")), Reads([](auto& h) { return h.SpecApp(); }), "\"abc\""},
        {"bias missing", Header(""), Reads([](auto& h) { return h.Timing_Bias(); }), "\"0\""},
        {"bias text", Header(Element("timing_bias", "000")), Reads([](auto& h) { return h.Timing_Bias(); }), "\"000\""},
        {"os missing", Header(""), Reads([](auto& h) { return h.OS_version(); }), "\"\""},
        {"os text", Header(Element("os_version", "6.01")), Reads([](auto& h) { return h.OS_version(); }), "\"6.01\""},
        {"no other fallback", Header(""), Reads([](auto& h) { return h.Comp_name(); }), "error 91"},
        // Members with their own rules.
        {"side l", Stream("1", Element("selrect_left", "-5") + Element("selrect_top", "9")),
         Reads([](auto& h) { return int32_t{h.Selection_Rectangle(1, "l")}; }), "-5"},
        {"side T", Stream("1", Element("selrect_top", "9")),
         Reads([](auto& h) { return int32_t{h.Selection_Rectangle(1, "T")}; }), "error 5"},
        {"camera 12 letters", Stream("1", Element("camera_pos", "12abc")), Reads([](auto& h) { return int32_t{h.Stream_CameraPos(1)}; }), "12"},
        {"camera xxxxx", Stream("1", Element("camera_pos", "xxxxx")), Reads([](auto& h) { return int32_t{h.Stream_CameraPos(1)}; }), "0"},
        {"camera blanks", Stream("1", Element("camera_pos", " -1 2.5m")), Reads([](auto& h) { return int32_t{h.Stream_CameraPos(1)}; }), "-12"},
        {"camera half", Stream("1", Element("camera_pos", "2.5")), Reads([](auto& h) { return int32_t{h.Stream_CameraPos(1)}; }), "2"},
        {"camera huge", Stream("1", Element("camera_pos", "99999")), Reads([](auto& h) { return int32_t{h.Stream_CameraPos(1)}; }), "error 6"},
        {"event in regatta", Header(Element("event_name", "outside") + "<kelvaron>" + Element("event_name", "inside") + "</kelvaron>"),
         Reads([](auto& h) { return h.Event_name(); }), "\"inside\""},
        {"event outside only", Header(Element("event_name", "outside")), Reads([](auto& h) { return h.Event_name(); }), "error 91"},
        {"first heat comment", Heat("1", Element("heat_comment", "") + Element("heat_comment", "nnn")),
         Reads([](auto& h) { return h.Heat_comment(1); }), "\"\""},
        {"marathon class", Regatta("<marathonclass id=\"30\">" + Element("class_name", "K1 Dam") + "</marathonclass>"),
         Reads([](auto& h) { return h.Kelvaron_Marathon_Class_Name(30); }), "\"K1 Dam\""},
    };
    for (const Read_Case& c : cases) {
        // A new object for each row keeps a failed load from being hidden by the document of the
        // row before.
        Cls_XML_header header;
        header.XML_string(c.header);
        // EXPECT lets the remaining rows run after a failure, and the message gives the document
        // that caused it.
        EXPECT_EQ(c.read(header), c.expected) << c.what << ": " << c.header;
    }
}

// One row of the write table. Because `expected` is the whole document, a row also proves that the
// let touched nothing else. An error text cannot be confused with a document, which begins with
// `<`.
struct Write_Case {
    const char* what;
    std::string header;
    std::function<void(Cls_XML_header&)> write;
    std::string expected;  // the serialised header afterwards, or "error N"
};

TEST_F(HeaderFieldsTest, WritingFields) {
    // Two lanes with the same starting value, shared by several rows: a result written to the
    // wrong lane gives a different document and fails the row.
    const std::string lane_records = "<lane_record id=\"0\">" + Element("heat_time_mill", "000") + "</lane_record>" +
                                     "<lane_record id=\"1\">" + Element("heat_time_mill", "000") + "</lane_record>";
    // The two groups of flags differ in what they write: regatta flags become `True` or `False`,
    // stream flags `t` or `f`, whatever spelling stood there before. A let replaces all content of
    // its element, including comments and child elements. The event name let changes the first
    // event_name in the document, so `a` becomes `c` while the one inside kelvaron stays `b`,
    // although the get reads the inner one.
    const std::vector<Write_Case> cases = {
        {"regatta true", Regatta(Element("b_lanes_locked", "f")), [](auto& h) { h.Lanes_locked(true); },
         Regatta(Element("b_lanes_locked", "True"))},
        {"regatta false", Regatta(Element("b_lanes_visible", "t")), [](auto& h) { h.Lanes_Visible(false); },
         Regatta(Element("b_lanes_visible", "False"))},
        {"stream true", Stream("1", Element("b_stream_rotated", "f")), [](auto& h) { h.Stream_rotated(1, true); },
         Stream("1", Element("b_stream_rotated", "t"))},
        {"stream false", Stream("1", Element("b_stream_active", "True")), [](auto& h) { h.Stream_Active(1, false); },
         Stream("1", Element("b_stream_active", "f"))},
        {"result 987", Heat("1", lane_records), [](auto& h) { h.Heat_result(1, 0, 987); },
         Heat("1", "<lane_record id=\"0\">" + Element("heat_time_mill", "987") + "</lane_record><lane_record id=\"1\">" +
                       Element("heat_time_mill", "000") + "</lane_record>")},
        {"result -5", Heat("1", lane_records), [](auto& h) { h.Heat_result(1, 1, -5); },
         Heat("1", "<lane_record id=\"0\">" + Element("heat_time_mill", "000") + "</lane_record><lane_record id=\"1\">" +
                       Element("heat_time_mill", "-5") + "</lane_record>")},
        {"missing heat", Heat("1", lane_records), [](auto& h) { h.Heat_result(2, 0, 1); }, "error 91"},
        {"whole content replaced", Header("<num_lanes>6<!--six--><x/></num_lanes>"), [](auto& h) { h.Num_Lanes(8); },
         Header(Element("num_lanes", "8"))},
        {"empty text", Heat("1", Element("heat_ID", "A")), [](auto& h) { h.Heat_ID(1, ""); }, Heat("1", "<heat_ID/>")},
        {"escaped text", Heat("1", Element("heat_ID", "")), [](auto& h) { h.Heat_ID(1, "A<B & C"); },
         Heat("1", Element("heat_ID", "A&lt;B &amp; C"))},
        {"event anywhere", Header(Element("event_name", "a") + "<kelvaron>" + Element("event_name", "b") + "</kelvaron>"),
         [](auto& h) { h.Event_name("c"); },
         Header(Element("event_name", "c") + "<kelvaron>" + Element("event_name", "b") + "</kelvaron>")},
        {"frames", Header(Element("num_frames", "000")), [](auto& h) { h.Frames_no(1250); }, Header(Element("num_frames", "1250"))},
        {"side r", Stream("2", Element("selrect_right", "0")), [](auto& h) { h.Selection_Rectangle(2, "r", -5); },
         Stream("2", Element("selrect_right", "-5"))},
        {"side x", Stream("2", Element("selrect_right", "0")), [](auto& h) { h.Selection_Rectangle(2, "x", 1); }, "error 5"},
        {"lane pos", Regatta(Element("lane_x_3", "0") + Element("lane_y_3", "0")), [](auto& h) { h.Lane_pos(3, 40, 570); },
         Regatta(Element("lane_x_3", "40") + Element("lane_y_3", "570"))},
        {"lane pos half", Regatta(Element("lane_x_3", "0")), [](auto& h) { h.Lane_pos(3, 40, 570); }, "error 91"},
        {"lane result stores nothing", Heat("1", lane_records), [](auto& h) { h.Lane_result(1, 0, 987, 5, 6); },
         Heat("1", lane_records)},
        {"update stamps", Header(Element("update_program", "program name") + Element("update_date", "not updated")),
         [](auto& h) { h.Update_Program("Kelvaron"); h.Update_Time("2011-01-02 09:05:03"); },
         Header(Element("update_program", "Kelvaron") + Element("update_date", "2011-01-02 09:05:03"))},
        {"marathon start", Regatta("<marathonclass id=\"2\"><class_name/><class_start/></marathonclass>"),
         [](auto& h) { h.Kelvaron_Marathon_Class_Start(2, "10:30"); },
         Regatta("<marathonclass id=\"2\"><class_name/>" + Element("class_start", "10:30") + "</marathonclass>")},
    };
    for (const Write_Case& c : cases) {
        Cls_XML_header header;
        header.XML_string(c.header);
        std::string outcome;
        try {
            c.write(header);
            // This is reached only when the write did not throw. For a failing row the outcome is
            // the error number alone, and the state of the document is not looked at; the next
            // test does that for a failed lane position.
            outcome = header.XML_string();
        } catch (const RuntimeError& error) {
            outcome = "error " + std::to_string(error.number());
        }
        EXPECT_EQ(outcome, c.expected) << c.what;
    }
}

// A failed let creates no missing element, but a let that writes two elements is not undone as a
// whole. Lane_pos() stores x, then fails because lane_y_3 does not exist, so x stays changed from
// 0 to 40.
TEST_F(HeaderFieldsTest, AFailedWriteAddsNothing) {
    const std::string text = Regatta(Element("lane_x_3", "0"));
    Cls_XML_header header;
    header.XML_string(text);
    EXPECT_THROW(header.Lane_pos(3, 40, 570), RuntimeError);
    EXPECT_EQ(header.XML_string(), Regatta(Element("lane_x_3", "40")));  // the x was written first
    // There is no heat record at all here, so this let fails before it changes anything, and the
    // document is the same as after the lane position.
    EXPECT_THROW(header.Heat_ID(1, "A"), RuntimeError);
    EXPECT_EQ(header.XML_string(), Regatta(Element("lane_x_3", "40")));
}

TEST_F(HeaderFieldsTest, GoalLineStopsAtTheFirstFailure) {
    Cls_XML_header header;
    // goal_x_2 is left out on purpose while goal_y_2 is present. The members work in the order x1,
    // y1, x2, y2, so the third step fails and the fourth is never reached.
    header.XML_string(Regatta(Element("goal_x_1", "360") + Element("goal_y_1", "0") + Element("goal_y_2", "575")));
    // The -1 values are markers: an argument that still holds -1 after the call was not assigned.
    int16_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    EXPECT_THROW(header.Get_Goalline(x1, y1, x2, y2), RuntimeError);
    // The first two arguments keep the values read before the failure, and y2 stays -1 although
    // its element holds 575. The extra parentheses are needed because the preprocessor would
    // otherwise split the macro's arguments at the commas inside the braces.
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{360, 0, -1, -1}));

    // Writing stops at the same place: 1 and 2 are stored and remain, and goal_y_2 keeps its 575.
    EXPECT_THROW(header.Set_Goalline(1, 2, 3, 4), RuntimeError);
    EXPECT_EQ(header.XML_string(), Regatta(Element("goal_x_1", "1") + Element("goal_y_1", "2") + Element("goal_y_2", "575")));
}

TEST_F(HeaderFieldsTest, SpecAppAddsItsElementOnlyWhenThereIsNone) {
    Cls_XML_header header;
    // The word in a comment or a text is no element.
    header.XML_string(Header("<file_data>" + Element("num_frames", "1") + "<!--specapp1-->" + Element("comp_name", "specapp1") +
                             "</file_data>"));
    // The new element goes to the end of file_data, followed by a line break. A plain search for
    // the word in the text would have found the comment or the comp_name content and taken the
    // element for present.
    header.SpecApp("tool");
    EXPECT_EQ(header.XML_string(), Header("<file_data>" + Element("num_frames", "1") + "<!--specapp1-->" +
                                          Element("comp_name", "specapp1") + Element("specapp1", "tool") + "\r\n</file_data>"));
    // The element exists now, so only its text changes. A second element or a second line break in
    // the expected text below would mean that it had been added again.
    header.SpecApp("other");
    EXPECT_EQ(header.SpecApp(), "other");
    EXPECT_EQ(header.XML_string(), Header("<file_data>" + Element("num_frames", "1") + "<!--specapp1-->" +
                                          Element("comp_name", "specapp1") + Element("specapp1", "other") + "\r\n</file_data>"));

    // The element is only ever added inside file_data. Without that parent the let raises an error
    // and leaves the document as it was.
    Cls_XML_header without_file_data;
    without_file_data.XML_string(Header(""));
    EXPECT_THROW(without_file_data.SpecApp("x"), RuntimeError);
    EXPECT_EQ(without_file_data.XML_string(), Header(""));
}

TEST_F(HeaderFieldsTest, FlagConversions) {
    EXPECT_EQ(Cls_XML_header::Bool_to_XML_string(true), "t");
    EXPECT_EQ(Cls_XML_header::Bool_to_XML_string(false), "f");
    EXPECT_TRUE(Cls_XML_header::XML_string_to_Bool("t"));
    // Only the exact text `t` counts as true. Capitals, the longer words used by the regatta
    // flags, an empty text and a leading blank all give false, so this conversion cannot be used
    // to read a regatta flag.
    for (const char* text : {"f", "T", "True", "true", "", " t"}) EXPECT_FALSE(Cls_XML_header::XML_string_to_Bool(text)) << text;
}

TEST_F(HeaderFieldsTest, LeadingNumber) {
    // Blanks, tabs and line breaks are skipped even between digits, so `1 2 3` is 123. Reading
    // stops at the first character that cannot continue the number: `1.2.3` gives 1.2 and `--1`
    // gives 0. Both `e` and `d` start an exponent, which makes `2d2` equal to 200, but an exponent
    // without digits is dropped, so `3e` is 3. A value too small for a double becomes 0 rather
    // than an error.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"12abc", 12},  {"xxxxx", 0},    {"", 0},        {"  7", 7},       {"1 2 3", 123},
                 {"-4.5e1x", -45}, {"3e", 3},      {"+8", 8},      {"1.2.3", 1.2},   {"--1", 0},
                 {"\t9\n", 9},    {"1e-400", 0},   {"2d2", 200}};
    // The comparison allows a few units in the last place, so a result such as 1.2 does not have
    // to match the literal bit for bit.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(header::Leading_Number(c.text), c.value) << c.text;
}

TEST_F(HeaderFieldsTest, EveryRowHasAPathThatCompiles) {
    // Count is the end marker of the enumeration and has no row. Walking up to it brings a newly
    // added field into the test by itself.
    for (int i = 0; i < static_cast<int>(header::Field::Count); ++i) {
        const header::Field_Row& row = header::Row(static_cast<header::Field>(i));
        // The row returned for a field must name that same field. A row added in a different order
        // from the enumeration would give members the path of another element.
        EXPECT_EQ(static_cast<int>(row.field), i);
        pugi::xml_document empty;
        // Nothing can be found in an empty document, so false is the only right answer for a path.
        // The point of the call is that the path gets evaluated at all, and `row.name` tells which
        // one failed.
        EXPECT_FALSE(header::Element_Exists(empty, row.path)) << row.name;
        // The path for writing is optional and may be null, so it is tried only where a row has
        // one.
        if (row.let_path) {
            EXPECT_FALSE(header::Element_Exists(empty, row.let_path)) << row.name;
        }
    }
}

}  // namespace
}  // namespace kv::test
