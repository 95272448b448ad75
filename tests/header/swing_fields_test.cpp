// The swing-analysis section `pelk` with its grade record, and the traces.
#include "field_cases.h"

namespace kv::test {
namespace {

using H = Cls_XML_header;

// The golden default header serves as the header without the section. Unlike a bare root element
// it still has stream headers, so a let that writes outside `pelk` can be seen to succeed. These
// accessors take no number, so the record is a dummy 0 and there is no missing record to try.
Section_Under_Test Swing_Section() {
    return {.build = [](H& h) {
                h.Pelking(true);
                h.Create_Header();
            },
            .record = 0,
            .absent = Golden_Default_Header(),
            .missing_record = std::nullopt};
}

class SwingFieldsTest : public FieldCasesTest {};

TEST_F(SwingFieldsTest, SectionAccessors) {
    // The outcome for a header without the section. Grade_slice and Grade_direction are the two
    // getters in the table that answer an empty string instead; their lets still fail.
    const std::string text_91 = "error 91";
    // The lambdas ignore the number they are given. Flags appear in two spellings: the let stores
    // the word True in the element, while the get's result is reported as true. For
    // trimmed_Start_Field the value after the let is still 0, because the get looks at another
    // element than the let writes.
    const std::vector<Field_Case> cases = {
        {"Player_name", Get_Of([](H& h, int16_t) { return h.Player_name(); }), [](H& h, int16_t) { h.Player_name("Åsa"); },
         "//player_name", Says("xxx"), "Åsa", Says("Åsa"), text_91, text_91},
        {"Player_Comment", Get_Of([](H& h, int16_t) { return h.Player_Comment(); }),
         [](H& h, int16_t) { h.Player_Comment("hooks <left>"); }, "//player_comment", Says("xxx"), "hooks <left>",
         Says("hooks <left>"), text_91, text_91},
        {"Venue", Get_Of([](H& h, int16_t) { return h.Venue(); }), [](H& h, int16_t) { h.Venue("Range 2"); },
         "//venue_name", Says("xxx"), "Range 2", Says("Range 2"), text_91, text_91},
        // Field numbers beyond 16 bits: a recording of more than 32767 fields.
        {"Impact_field", Get_Of([](H& h, int16_t) { return h.Impact_field(); }), [](H& h, int16_t) { h.Impact_field(40000); },
         "//pelk/impact_field", "0", "40000", "40000", text_91, text_91},
        {"Top_field", Get_Of([](H& h, int16_t) { return h.Top_field(); }), [](H& h, int16_t) { h.Top_field(-2); },
         "//pelk/top_field", "0", "-2", "-2", text_91, text_91},
        // The let writes the clip's start, which a header without the section holds as well.
        {"trimmed_Start_Field", Get_Of([](H& h, int16_t) { return h.trimmed_Start_Field(); }),
         [](H& h, int16_t) { h.trimmed_Start_Field(35000); }, "//stream_header[@id='1']/sel_start", "0", "35000", "0",
         text_91, "written"},
        {"trimmed_End_Field", Get_Of([](H& h, int16_t) { return h.trimmed_End_Field(); }),
         [](H& h, int16_t) { h.trimmed_End_Field(40001); }, "//pelk/trimmed_end_field", "0", "40001", "40001", text_91,
         text_91},
        {"Has_weight_data", Get_Of([](H& h, int16_t) { return h.Has_weight_data(); }),
         [](H& h, int16_t) { h.Has_weight_data(true); }, "//b_has_weightdata", "false", "True", "true", text_91, text_91},
        {"Graded_at", Get_Of([](H& h, int16_t) { return h.Graded_at(); }), [](H& h, int16_t) { h.Graded_at("12:04"); },
         "//graded_at", Says(" "), "12:04", Says("12:04"), text_91, text_91},
        {"Graded_active", Get_Of([](H& h, int16_t) { return h.Graded_active(); }),
         [](H& h, int16_t) { h.Graded_active(true); }, "//b_grade_active", "false", "True", "true", text_91, text_91},
        {"Grade_slice", Get_Of([](H& h, int16_t) { return h.Grade_slice(); }), [](H& h, int16_t) { h.Grade_slice("3"); },
         "//slice_grade", Says("99"), "3", Says("3"), Says(""), text_91},
        {"Grade_direction", Get_Of([](H& h, int16_t) { return h.Grade_direction(); }),
         [](H& h, int16_t) { h.Grade_direction("-1"); }, "//direction_grade", Says("99"), "-1", Says("-1"), Says(""),
         text_91},
        {"Grade_top", Get_Of([](H& h, int16_t) { return h.Grade_top(); }), [](H& h, int16_t) { h.Grade_top("5"); },
         "//top_grade", Says("99"), "5", Says("5"), text_91, text_91},
        {"Grade_toe", Get_Of([](H& h, int16_t) { return h.Grade_toe(); }), [](H& h, int16_t) { h.Grade_toe("4"); },
         "//toe_grade", Says("99"), "4", Says("4"), text_91, text_91},
        {"Grade_club", Get_Of([](H& h, int16_t) { return h.Grade_club(); }), [](H& h, int16_t) { h.Grade_club("7i"); },
         "//club_used", Says("xx"), "7i", Says("7i"), text_91, text_91},
        {"Grade_comment", Get_Of([](H& h, int16_t) { return h.Grade_comment(); }),
         [](H& h, int16_t) { h.Grade_comment("late release"); }, "//grade_comment", Says("xxx"), "late release",
         Says("late release"), text_91, text_91},
        {"anp_filename", Get_Of([](H& h, int16_t) { return h.anp_filename(); }),
         [](H& h, int16_t) { h.anp_filename("swing.anp"); }, "//anp_file_name", Says("000"), "swing.anp",
         Says("swing.anp"), text_91, text_91},
        {"anp_numlines", Get_Of([](H& h, int16_t) { return h.anp_numlines(); }), [](H& h, int16_t) { h.anp_numlines(150); },
         "//anp_file_lines", "0", "150", "150", text_91, text_91},
    };
    // One run takes the rows through both the built section and the header that lacks it.
    Run(Swing_Section(), cases);
}

// A line without an element fails on reading as well as on writing, unlike a fresh line, which
// exists and reads as an empty string.
TEST_F(SwingFieldsTest, AnimationLines) {
    const std::vector<Field_Case> cases = {
        {"anp_line", Get_Of([](H& h, int16_t line) { return h.anp_line(line); }),
         [](H& h, int16_t line) { h.anp_line(line, "M 10 20 L 30 40"); }, "//anp_line[@id='{}']", Says(""),
         "M 10 20 L 30 40", Says("M 10 20 L 30 40"), "error 91", "error 91", true},
    };
    // This is a local copy of the common section, changed because these accessors do take a
    // number. 150 is the last animation line and 151 the first without an element, so the pair
    // pins down the upper end.
    Section_Under_Test section = Swing_Section();
    section.record = 150;
    section.missing_record = 151;
    Run(section, cases);
}

TEST_F(SwingFieldsTest, Traces) {
    const std::string text_91 = "error 91";
    // The getters tolerate a missing trace and answer an empty string, false or 0. The lets split:
    // Trace_Name and Trace_Bezier fail with error 91, while Trace_Color and Trace_Thickness raise
    // no error and do nothing. A missing thickness reads 0, which differs from the 1 of a fresh
    // trace.
    const std::vector<Field_Case> cases = {
        {"Trace_Name", Get_Of([](H& h, int16_t channel) { return h.Trace_Name(channel); }),
         [](H& h, int16_t channel) { h.Trace_Name(channel, "hands"); }, "//trace[@id='{}']/trace_name", Says("noname"),
         "hands", Says("hands"), Says(""), text_91, true},
        {"Trace_Color", Get_Of([](H& h, int16_t channel) { return h.Trace_Color(channel); }),
         [](H& h, int16_t channel) { h.Trace_Color(channel, "255"); }, "//trace[@id='{}']/trace_color", Says("0"), "255",
         Says("255"), Says(""), "nothing", true},
        {"Trace_Bezier", Get_Of([](H& h, int16_t channel) { return h.Trace_Bezier(channel); }),
         [](H& h, int16_t channel) { h.Trace_Bezier(channel, true); }, "//trace[@id='{}']/trace_bezier", "false", "True",
         "true", "false", text_91, true},
        {"Trace_Thickness", Get_Of([](H& h, int16_t channel) { return h.Trace_Thickness(channel); }),
         [](H& h, int16_t channel) { h.Trace_Thickness(channel, 4); }, "//trace[@id='{}']/trace_thickness", "1", "4", "4",
         "0", "nothing", true},
    };
    // Every header holds the traces: the golden one as it is, and one without them.
    for (const bool golden : {true, false}) {
        // Both rounds run the same rows, so a failure message needs this label to tell which
        // header it came from.
        SCOPED_TRACE(golden ? "golden default header" : "built default header");
        // The second header is created without setting Pelking, so the traces cannot depend on
        // that flag. Channel 3 is present in both headers and 11 in neither.
        Run({.build = [golden](H& h) {
                 if (golden) h.Load_Latin1_Bytes(Golden_Default_Header());
                 else h.Create_Header();
             },
             .record = 3,
             .absent = "<QDX_header><file_data/></QDX_header>",
             .missing_record = 11},
            cases);
    }
}

// A fresh flag holds "f", but the let writes whole words, so false has two spellings in a header.
// Both read as false because the getter accepts nothing but True.
TEST_F(SwingFieldsTest, FreshFlagsReadFalseAndFlagsAreWrittenAsWords) {
    H header;
    Swing_Section().build(header);
    EXPECT_EQ(Element_Text_At(header, "//b_has_weightdata"), "f");
    EXPECT_FALSE(header.Has_weight_data());
    // Writing false to a flag that already reads false still changes the text, from "f" to
    // "False".
    header.Has_weight_data(false);
    EXPECT_EQ(Element_Text_At(header, "//b_has_weightdata"), "False");
    // These getters are stricter than the filled flag of a graph object, which takes "TRUE" and
    // "-1" as true. The two readings cannot be exchanged.
    for (const char* text : {"true", "TRUE", "t", "-1"}) {
        H loaded;
        // The flag is the only element in this section, so the getter must not depend on its
        // neighbours.
        loaded.XML_string(std::string("<QDX_header><pelk><b_grade_active>") + text + "</b_grade_active></pelk></QDX_header>");
        EXPECT_FALSE(loaded.Graded_active()) << text << ": only exactly True is true";
    }
}

// The whole XML is compared, so a getter that created or normalised an element while reading would
// be caught.
TEST_F(SwingFieldsTest, ReadingChangesNothing) {
    H header;
    Swing_Section().build(header);
    const std::string before = header.XML_string();
    EXPECT_EQ(header.Player_name(), "xxx");
    EXPECT_EQ(header.Grade_club(), "xx");
    EXPECT_EQ(header.XML_string(), before);
}

// The let writes sel_start of stream 1, while the get of the same name reads trimmed_start_field
// in `pelk`. Code that sets the start and wants it back has to call Selection_start(1).
TEST_F(SwingFieldsTest, TheClipStartLetAndItsGetNameDifferentElements) {
    H header;
    Swing_Section().build(header);
    // A non-zero start is set first, since a fresh header already reads 0 and clearing it would
    // prove nothing. The value goes from 120 to 0.
    header.Selection_start(1, 120);
    EXPECT_EQ(header.Selection_start(1), 120);
    header.trimmed_Start_Field(0);  // clearing the start
    EXPECT_EQ(header.Selection_start(1), 0) << "clearing undoes setting";
    EXPECT_EQ(Element_Text_At(header, "//stream_header[@id='2']/sel_start"), "000") << "stream 1 only";
    // The section's own element keeps its fresh text: "000" and not the "0" that the let would
    // have written.
    EXPECT_EQ(Element_Text_At(header, "//pelk/trimmed_start_field"), "000");
}

// Callers cannot rely on one behaviour when the section is missing: Impact_field raises an error,
// while Grade_slice returns an empty string, which looks the same as an empty grade.
TEST_F(SwingFieldsTest, WithoutTheSectionOnlyTheToleratingGettersAnswer) {
    H header;
    header.Load_Latin1_Bytes(Golden_Default_Header());
    EXPECT_EQ(Outcome([&] { return header.Impact_field(); }), "error 91");
    EXPECT_EQ(header.Grade_slice(), "");
}

}  // namespace
}  // namespace kv::test
