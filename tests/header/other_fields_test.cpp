// The stream headers' other fields, the file comments and subject, and the graph objects.
#include "field_cases.h"

namespace kv::test {
namespace {

using H = Cls_XML_header;

// The stream headers and file data of every header: the golden default header holds streams 1
// and 2; the absent header has no stream header and no file data elements.
Section_Under_Test Golden_Streams(int16_t record, int16_t missing_record) {
    // The two numbers are parameters because callers count different things with them: stream 2
    // with 3 as the missing one, or file comments 1 and 5 with 6 as the missing one.
    return {.build = [](H& h) { h.Load_Latin1_Bytes(Golden_Default_Header()); },
            .record = record,
            .absent = "<QDX_header><file_data/></QDX_header>",
            .missing_record = missing_record};
}

class OtherFieldsTest : public FieldCasesTest {};

TEST_F(OtherFieldsTest, StreamHeaderAccessors) {
    // The outcome for a missing stream header. Selection_start and Selection_end differ on the
    // reading side: they answer 0 there, though their lets still fail with this error.
    const std::string text_91 = "error 91";
    // A row holds a get and a let, the element's path, the value read from a fresh header, the
    // element text after the let, what the get then says, and the outcomes of get and let where
    // the element is missing. The {} in a path takes the record number. Let_Selection_rectangle
    // has no get here, so its reading columns stay empty.
    const std::vector<Field_Case> cases = {
        {"Camera_pos", Get_Of([](H& h, int16_t s) { return h.Camera_pos(s); }),
         [](H& h, int16_t s) { h.Camera_pos(s, "12 m before the line"); }, "//stream_header[@id='{}']/camera_pos",
         Says("xxxxx"), "12 m before the line", Says("12 m before the line"), text_91, text_91, true},
        {"Camera_ID", Get_Of([](H& h, int16_t s) { return h.Camera_ID(s); }), [](H& h, int16_t s) { h.Camera_ID(s, "CAM-B"); },
         "//stream_header[@id='{}']/camera_ID", Says("000"), "CAM-B", Says("CAM-B"), text_91, text_91, true},
        {"Let_Selection_rectangle", nullptr, [](H& h, int16_t s) { h.Let_Selection_rectangle(s, "l", -5); },
         "//stream_header[@id='{}']/selrect_left", "", "-5", "", "", text_91, true},
        // Frame numbers beyond 16 bits.
        {"Selection_start", Get_Of([](H& h, int16_t s) { return h.Selection_start(s); }),
         [](H& h, int16_t s) { h.Selection_start(s, 70000); }, "//stream_header[@id='{}']/sel_start", "0", "70000",
         "70000", "0", text_91, true},
        {"Selection_end", Get_Of([](H& h, int16_t s) { return h.Selection_end(s); }),
         [](H& h, int16_t s) { h.Selection_end(s, 70500); }, "//stream_header[@id='{}']/sel_end", "0", "70500", "70500",
         "0", text_91, true},
        {"model_size_factor", Get_Of([](H& h, int16_t s) { return h.model_size_factor(s); }),
         [](H& h, int16_t s) { h.model_size_factor(s, 150); }, "//stream_header[@id='{}']/model_size_factor", "0", "150",
         "150", text_91, text_91, true},
        {"Model_FileName", Get_Of([](H& h, int16_t s) { return h.Model_FileName(s); }),
         [](H& h, int16_t s) { h.Model_FileName(s, "pro.mdl"); }, "//stream_header[@id='{}']/model_filename",
         Says("xxx"), "pro.mdl", Says("pro.mdl"), text_91, text_91, true},
        {"model_X_offset", Get_Of([](H& h, int16_t s) { return h.model_X_offset(s); }),
         [](H& h, int16_t s) { h.model_X_offset(s, -32768); }, "//stream_header[@id='{}']/model_x_offset", "0",
         "-32768", "-32768", text_91, text_91, true},
        {"model_Y_offset", Get_Of([](H& h, int16_t s) { return h.model_Y_offset(s); }),
         [](H& h, int16_t s) { h.model_Y_offset(s, 32767); }, "//stream_header[@id='{}']/model_y_offset", "0", "32767",
         "32767", text_91, text_91, true},
        {"Offset_fields", Get_Of([](H& h, int16_t s) { return h.Offset_fields(s); }),
         [](H& h, int16_t s) { h.Offset_fields(s, 3); }, "//stream_header[@id='{}']/offset_fields", "0", "3", "3",
         text_91, text_91, true},
    };
    // Stream 2 is used rather than 1, so an accessor that ignored its stream number and went to
    // the first stream header would fail. Stream 3 is the first one the golden header lacks.
    Run(Golden_Streams(2, 3), cases);
}

TEST_F(OtherFieldsTest, FileDataAccessors) {
    // The Subject_name lambdas take the number only to fit the table's signature. Without file
    // data both gets answer an empty string, while both lets fail with error 91.
    const std::vector<Field_Case> cases = {
        {"comment", Get_Of([](H& h, int16_t n) { return h.comment(n); }), [](H& h, int16_t n) { h.comment(n, "windy"); },
         // Numbers without an element of their own: CommentNumbersOutsideTheirRange.
         "//file_comment{}", Says("0000"), "windy", Says("windy"), Says(""), "error 91"},
        {"Subject_name", Get_Of([](H& h, int16_t) { return h.Subject_name(); }),
         [](H& h, int16_t) { h.Subject_name("K1 Herrar"); }, "//subject_name", Says("0000"), "K1 Herrar",
         Says("K1 Herrar"), Says(""), "error 91"},
    };
    // 1 and 5 are the ends of the range of comment numbers, and 6 lies just past it.
    for (const int16_t comment : {1, 5}) Run(Golden_Streams(comment, 6), cases);
}

// Outside 1 to 5 the get answers an empty string, but the let raises error 9 instead of the 91 of
// a missing element: the number itself is refused. The values cover both neighbours of the range,
// a negative number and the largest int16_t.
TEST_F(OtherFieldsTest, CommentNumbersOutsideTheirRange) {
    H header;
    header.Load_Latin1_Bytes(Golden_Default_Header());
    const std::string before = header.XML_string();
    for (const int16_t number : {0, 6, -1, 32767}) {
        EXPECT_EQ(header.comment(number), "") << number;
        // The lambda returns 0 after the let, so a let that wrongly went through would give an
        // outcome other than the error.
        EXPECT_EQ(Outcome([&] { header.comment(number, "x"); return 0; }), "error 9") << number;
    }
    EXPECT_EQ(header.XML_string(), before);
}

// The get checks its range before it looks for the element. Stream 3 is within the range, so it is
// looked up and fails with error 91; 4 and 0 are outside and give an empty string. The let goes
// straight to the lookup, so stream 4 fails there.
TEST_F(OtherFieldsTest, CameraIdReadsOnlyStreamsOneToThree) {
    H header;
    header.Load_Latin1_Bytes(Golden_Default_Header());
    EXPECT_EQ(header.Camera_pos(1), "xxxxx");
    EXPECT_EQ(Outcome([&] { return header.Camera_ID(3); }), "error 91") << "read, and missing";
    EXPECT_EQ(header.Camera_ID(4), "");
    EXPECT_EQ(header.Camera_ID(0), "");
    EXPECT_EQ(Outcome([&] { header.Camera_ID(4, "x"); return 0; }), "error 91") << "the let reads no such limit";
}

// The side letter is case-sensitive: "l" addresses selrect_left, while "L" matches no side and
// raises error 5. Reading -5 at the end shows that the refused call did not store its 1.
TEST_F(OtherFieldsTest, SelectionRectangleSideIsExact) {
    H header;
    header.Load_Latin1_Bytes(Golden_Default_Header());
    header.Let_Selection_rectangle(1, "l", -5);
    EXPECT_EQ(Element_Text_At(header, "//stream_header[@id='1']/selrect_left"), "-5");
    EXPECT_EQ(Outcome([&] { header.Let_Selection_rectangle(1, "L", 1); return 0; }), "error 5");
    EXPECT_EQ(header.Selection_Rectangle(1, "l"), -5);
}

// Selection getters do not raise on bad text. The last value is a number, but it exceeds the
// 32-bit limit of 2147483647, so it also reads as 0.
TEST_F(OtherFieldsTest, SelectionGettersReadZeroForAnythingButANumber) {
    for (const std::string& text : {std::string("000"), std::string(""), std::string("abc"), std::string("99999999999")}) {
        H header;
        header.XML_string("<QDX_header><stream_header id=\"1\"><sel_start>" + text + "</sel_start><sel_end>" + text +
                          "</sel_end></stream_header></QDX_header>");
        EXPECT_EQ(header.Selection_start(1), 0) << text;
        EXPECT_EQ(header.Selection_end(1), 0) << text;
    }
}

// ---- Graph objects ----

struct Figure {
    // The defaults are markers: a field that a load does not reach keeps its -1. The flag starts
    // as true because a fresh graph object reads false. The number selects the object to save or
    // load.
    int16_t number = 0, type = -1, layer = -1;
    int32_t color = -1;
    int16_t linetype = -1, linewidth = -1;
    bool filled = true;
    int16_t x1 = -1, y1 = -1, x2 = -1, y2 = -1, x3 = -1, y3 = -1, x4 = -1, y4 = -1;

    // The arguments are positional and the eight coordinates share one type, so swapping two of
    // them would still compile. Keep this order the same as in Load.
    void Save(H& h) const {
        h.Graph_object(number, type, layer, color, linetype, linewidth, filled, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    // The call fills the members passed to it, so this method cannot be const although the header
    // is. When it fails midway, the members read so far keep their new values.
    void Load(const H& h) {
        h.get_Graph_object(number, type, layer, color, linetype, linewidth, filled, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    // The object number is left out, so two figures compare by content alone. The text follows the
    // order of the arguments, with the flag as T or F before the coordinates.
    std::string Text() const {
        std::string text = std::to_string(type) + "," + std::to_string(layer) + "," + std::to_string(color) + "," +
                           std::to_string(linetype) + "," + std::to_string(linewidth) + "," + (filled ? "T" : "F");
        for (int16_t v : {x1, y1, x2, y2, x3, y3, x4, y4}) text += "," + std::to_string(v);
        return text;
    }
};

TEST_F(OtherFieldsTest, GraphObjectOfTheDefaultSectionReadsZeros) {
    H header;
    // The flag is set before Create_Header so that the header is built with the graph objects in
    // it.
    header.Pelking(true);
    header.Create_Header();
    // 25 is the last object the section holds; 26 fails in a later test. Since the figure starts
    // with -1 and true, the zeros and the F must come from the header.
    Figure figure{.number = 25};
    figure.Load(header);
    EXPECT_EQ(figure.Text(), "0,0,0,0,0,F,0,0,0,0,0,0,0,0");
}

TEST_F(OtherFieldsTest, GraphObjectWritesItsFourteenElements) {
    H header;
    header.Pelking(true);
    header.Create_Header();
    // The values test the types: 16711680 does not fit in 16 bits, -20 needs its sign kept, and
    // 32767 is the largest int16_t. The fourteen elements are the six attributes from type to
    // filled and the eight coordinates.
    const Figure saved{.number = 3, .type = 2, .layer = 1, .color = 16711680, .linetype = 1, .linewidth = 3,
                       .filled = true, .x1 = 10, .y1 = -20, .x2 = 30, .y2 = 40, .x3 = 50, .y3 = 60, .x4 = 70, .y4 = 32767};
    saved.Save(header);
    const std::string object = "//graph_object[@id='3']/";
    EXPECT_EQ(Element_Text_At(header, object + "filled"), "True");
    EXPECT_EQ(Element_Text_At(header, object + "color"), "16711680");
    // These elements belong to the object but have no argument in Save, so they must keep their
    // fresh text.
    for (const char* untouched : {"x5", "y5", "x6", "y6", "spare1", "spare2"})
        EXPECT_EQ(Element_Text_At(header, object + untouched), "000") << untouched;
    EXPECT_EQ(Element_Text_At(header, "//graph_object[@id='4']/x1"), "000");

    // A second header is loaded from the bytes of the first, so the comparison covers the written
    // form and not just the tree in memory.
    H reloaded;
    reloaded.Load_Latin1_Bytes(std::string(header.XML_bytes()));
    Figure loaded{.number = 3};
    loaded.Load(reloaded);
    EXPECT_EQ(loaded.Text(), saved.Text());
}

TEST_F(OtherFieldsTest, GraphObjectFailuresStopWhereTheyHappen) {
    H header;
    header.Pelking(true);
    header.Create_Header();
    const std::string before = header.XML_string();
    EXPECT_EQ(Outcome([&] { Figure{.number = 26}.Save(header); return 0; }), "error 91");
    EXPECT_EQ(header.XML_string(), before) << "object 26 fails at its first element";

    // An object without x2: the elements before it are written, the reading stops there.
    H partial;
    // The elements are found by name, not by position: filled stands before color here, yet both
    // are read and written.
    partial.XML_string("<QDX_header><graph_object id=\"1\"><obj_type>000</obj_type><layer>0</layer><filled>f</filled>"
                       "<color>00000</color><linetype>0</linetype><linewidth>0</linewidth><x1>000</x1><y1>000</y1>"
                       "<y2>000</y2></graph_object></QDX_header>");
    const Figure saved{.number = 1, .type = 5, .layer = 2, .color = 7, .linetype = 1, .linewidth = 1, .filled = true,
                       .x1 = 11, .y1 = 12, .x2 = 13, .y2 = 14};
    EXPECT_EQ(Outcome([&] { saved.Save(partial); return 0; }), "error 91");
    EXPECT_EQ(Element_Text_At(partial, "//y1"), "12");
    // y2 does exist in this object, so its old text shows that the save stopped at x2 instead of
    // skipping it and going on.
    EXPECT_EQ(Element_Text_At(partial, "//y2"), "000");
    // The load takes the values up to y1 = 12 and then fails on x2. The six coordinates from x2 on
    // keep their -1, y2 included, although its element could be read.
    Figure loaded{.number = 1};
    EXPECT_EQ(Outcome([&] { loaded.Load(partial); return 0; }), "error 91");
    EXPECT_EQ(loaded.Text(), "5,2,7,1,1,T,11,12,-1,-1,-1,-1,-1,-1");
}

TEST_F(OtherFieldsTest, FilledFlagReadsBooleanTexts) {
    // True and false are accepted in several letter cases, and a number is true unless it is zero,
    // with blanks around it allowed. A lone "f" reads as false but "t" has no such meaning: like
    // empty text, it raises error 13.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"f", "false"},  {"True", "true"},  {"TRUE", "true"},   {"false", "false"}, {"False", "false"},
        {"0", "false"},  {"-1", "true"},    {" 2 ", "true"},    {"0.0", "false"},   {"t", "error 13"},
        {"", "error 13"}, {"yes", "error 13"},
    };
    for (const auto& [text, read] : texts) {
        H header;
        // The other elements hold valid numbers, so the outcome depends on the filled text alone.
        header.XML_string("<QDX_header><graph_object id=\"1\"><obj_type>1</obj_type><layer>1</layer><filled>" + text +
                          "</filled><color>1</color><linetype>1</linetype><linewidth>1</linewidth><x1>1</x1><y1>1</y1>"
                          "<x2>1</x2><y2>1</y2><x3>1</x3><y3>1</y3><x4>1</x4><y4>1</y4></graph_object></QDX_header>");
        // The flag starts as the opposite of the expected value, so a load that left it alone
        // could not pass. For the text "f" it starts as true and must become false.
        Figure figure{.number = 1, .filled = !(read == "true")};
        const std::string outcome = Outcome([&] {
            figure.Load(header);
            return figure.filled;
        });
        EXPECT_EQ(outcome, read) << "\"" << text << "\"";
    }
}

TEST_F(OtherFieldsTest, FilledFlagIsWrittenAsWords) {
    H header;
    header.Pelking(true);
    header.Create_Header();
    // The figure's other fields are written as their -1 markers, which does not matter here
    // because just the flag is looked at.
    Figure{.number = 2, .filled = false}.Save(header);
    EXPECT_EQ(Element_Text_At(header, "//graph_object[@id='2']/filled"), "False");
}

}  // namespace
}  // namespace kv::test
