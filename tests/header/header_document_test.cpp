/*
 * Drives one XML header object as a whole document: text goes in as Latin-1 bytes or as UTF-8,
 * members read or change single elements, and the result is compared with the exact bytes or text
 * that come out again. Expected documents are built from the loaded bytes by replacing single
 * passages, so a change anywhere else in the document fails the comparison. Several tests depend
 * on call order, because the length the header reports belongs to the last serialisation and not
 * to the current content. Later tests cover texts that do not parse, very deep nesting, the trace
 * line on release and the dump to a file.
 */
#include "header/Cls_XML_header.h"

#include "support/errors.h"
#include "support/globals.h"
#include "support/text_codec.h"

#include "kv_test.h"

namespace kv::test {
namespace {

const std::string Foreign_Header_Path = std::string(KV_FIXTURES_DIR) + "/header/foreign_sections.xml";

// Runs `body` and gives the number of the run-time error it raised (0 for none).
template <class Body>
int32_t Error_Of(Body&& body) {
    // Only RuntimeError is turned into a number. An exception of another type passes through and
    // fails the calling test, so it cannot be mistaken for the 0 that stands for no error.
    try {
        body();
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

std::string Replaced_Once(std::string text, const std::string& from, const std::string& to) {
    // The checks are EXPECT and not ASSERT because ASSERT needs a function that returns void. The
    // function therefore runs on after a failure. When `from` is not found, `at + 1` wraps round
    // to 0, the second search finds nothing either, and the text comes back unchanged.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Searching from `at + 1` also catches a second occurrence that overlaps the first.
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class HeaderDocumentTest : public KvTest {};

TEST_F(HeaderDocumentTest, AHeaderOfOtherProgramsComesBackByteForByte) {
    const std::string file_bytes = Read_File_Bytes(Foreign_Header_Path);
    ASSERT_FALSE(file_bytes.empty());
    Cls_XML_header header;
    header.Load_Latin1_Bytes(file_bytes);
    // XML_bytes() has to come before XML_len(), since the length is that of the last
    // serialisation.
    EXPECT_EQ(header.XML_bytes(), file_bytes);
    EXPECT_EQ(header.XML_len(), static_cast<int32_t>(file_bytes.size()));
    EXPECT_TRUE(header.is_Kelvaron());

    // Latin-1 letters read as text.
    EXPECT_EQ(header.Comp_name(), "M\xC3\x85LDATOR-1");
    // The file holds this name with `&amp;` and one byte for each accented letter. The member
    // gives the plain ampersand and UTF-8, two bytes for each of these letters.
    EXPECT_EQ(header.Event_name(), "Sprint-SM \xC3\x85rsta, V\xC3\xA4xj\xC3\xB6 & Lund");
    EXPECT_EQ(header.Heat_ID(1), "A-final \xC3\xA9");
    EXPECT_EQ(header.Stream_CameraPos(1), 12);

    // The same text handed over as UTF-8 gives the same document.
    Cls_XML_header from_text;
    // This overload takes UTF-8, so the Latin-1 file has to be converted first. Passing the raw
    // bytes would not test the same text.
    from_text.XML_string(Latin1_To_Utf8(file_bytes));
    EXPECT_EQ(from_text.XML_bytes(), file_bytes);
    EXPECT_EQ(from_text.XML_string(), Latin1_To_Utf8(file_bytes));
}

TEST_F(HeaderDocumentTest, StoringResultsChangesOnlyTheirElements) {
    const std::string file_bytes = Read_File_Bytes(Foreign_Header_Path);
    Cls_XML_header header;
    header.Load_Latin1_Bytes(file_bytes);
    header.Heat_result(1, 0, 987);
    header.Heat_Click_time(1, 0, 123456);
    header.Heat_Goal_Field(1, 0, 2222);
    header.Lanes_locked(true);
    header.Event_name("Sprint-SM \xC3\x85rsta");

    // The pattern begins at the lane_record tag to tie the three zero values to lane 0, and it
    // carries the CRLF pairs between the elements, so the line breaks must survive the writes too.
    std::string expected = Replaced_Once(
        file_bytes,
        "<lane_record id=\"0\">\r\n<heat_time_mill>000</heat_time_mill><click_time_mill>000</click_time_mill>\r\n\r\n"
        "<goal_field>000</goal_field>",
        "<lane_record id=\"0\">\r\n<heat_time_mill>987</heat_time_mill><click_time_mill>123456</click_time_mill>\r\n\r\n"
        "<goal_field>2222</goal_field>");
    expected = Replaced_Once(expected, "<b_lanes_locked>False<", "<b_lanes_locked>True<");
    expected = Replaced_Once(expected, "<event_name>Sprint-SM \xC5rsta, V\xE4xj\xF6 &amp; Lund<",
                             "<event_name>Sprint-SM \xC5rsta<");
    EXPECT_EQ(header.XML_bytes(), expected);
}

// A change that could not be stored is put back whole: the document writes the bytes it wrote
// before, empty elements in their own form, and takes changes again afterwards.
TEST_F(HeaderDocumentTest, ARestoredDocumentWritesWhatItWroteWhenItWasSaved) {
    const std::string file_bytes = Read_File_Bytes(Foreign_Header_Path);
    Cls_XML_header header;
    header.Load_Latin1_Bytes(file_bytes);
    header.Lanes_locked(true);  // kept in memory before the change
    // The bytes are taken after Lanes_locked(true), so restoring must lead back to this state,
    // with the flag set, and not to the file as it was loaded.
    const std::string saved_bytes = header.XML_bytes();
    const Cls_XML_header::Saved_Document saved = header.Save_Document();

    header.Event_name("Refused");
    header.Heat_ID(1, "B7");
    header.Heat_comment(1, "a comment where the file has none");
    header.Restore_Document(saved);
    EXPECT_EQ(header.XML_bytes(), saved_bytes);
    EXPECT_TRUE(header.Lanes_locked());
    EXPECT_TRUE(header.is_Kelvaron()) << "the content tests read the text last loaded";

    // A write after the restore shows that lookups work on the restored document. It also sets up
    // the second restore, which would fail if this change had reached the saved copy.
    header.Heat_ID(1, "A2");
    EXPECT_EQ(header.XML_bytes(),
              Replaced_Once(saved_bytes, "<heat_ID>A-final \xE9<", "<heat_ID>A2<"));
    header.Restore_Document(saved);
    EXPECT_EQ(header.XML_bytes(), saved_bytes) << "a saved document serves more than once";
}

TEST_F(HeaderDocumentTest, TextBeyondLatin1IsStoredAsReferencesAndReadsBackWhole) {
    Cls_XML_header header;
    header.XML_string("<QDX_header><kelvaron><event_name/></kelvaron></QDX_header>");
    const std::string name = "\xC3\x85re \xE2\x80\x93 \xE2\x82\xAC 500 m";  // "Åre – € 500 m"
    header.Event_name(name);
    const std::string bytes = header.XML_bytes();
    // Å fits in Latin-1 and becomes the single byte C5. The dash U+2013 and the euro sign U+20AC
    // do not fit, so they are written as the decimal references 8211 and 8364. XML_len() counts
    // the bytes of those references, seven for each, and not the characters they stand for.
    EXPECT_EQ(bytes, "<QDX_header><kelvaron><event_name>\xC5re &#8211; &#8364; 500 m</event_name></kelvaron></QDX_header>");
    EXPECT_EQ(header.XML_len(), static_cast<int32_t>(bytes.size()));

    Cls_XML_header reread;
    reread.Load_Latin1_Bytes(bytes);
    EXPECT_EQ(reread.Event_name(), name);
}

TEST_F(HeaderDocumentTest, ANewObjectHasNothingToRead) {
    Cls_XML_header header;
    EXPECT_EQ(header.XML_len(), 0);
    // With nothing loaded, ordinary gets and lets raise the error, while the members with a
    // fallback value answer with it.
    EXPECT_EQ(Error_Of([&] { header.Num_Lanes(); }), errObjectNotSet);
    EXPECT_EQ(Error_Of([&] { header.Heat_ID(1, "A"); }), errObjectNotSet);
    EXPECT_TRUE(header.Lanes_Visible());
    EXPECT_EQ(header.SpecApp(), "None");
    EXPECT_EQ(header.Timing_Bias(), "0");
    EXPECT_EQ(header.OS_version(), "");
    EXPECT_EQ(header.XML_string(), "");
    EXPECT_FALSE(header.is_Kelvaron());
}

TEST_F(HeaderDocumentTest, ATextThatDoesNotParseLeavesTheDocumentEmptyWithoutAWord) {
    // A viewer is needed for the check at the end to mean something, because it makes trace lines
    // observable. The header is still alive at that check, so its own release line has not been
    // sent yet.
    trace.set_viewer_present(true);
    Cls_XML_header header;
    header.XML_string("<QDX_header><num_lanes>6</num_lanes></QDX_header>");
    EXPECT_EQ(header.Num_Lanes(), 6);
    const int32_t length = static_cast<int32_t>(header.XML_bytes().size());

    // The closing tags of kelvaron and QDX_header are left out to make the parse fail. The
    // num_lanes value of the previous document must not remain readable afterwards.
    header.XML_string("<QDX_header><kelvaron><num_lanes>6</num_lanes>");
    EXPECT_TRUE(header.is_Kelvaron());
    EXPECT_EQ(Error_Of([&] { header.Num_Lanes(); }), errObjectNotSet);
    EXPECT_EQ(Error_Of([&] { header.Num_Lanes(4); }), errObjectNotSet);
    EXPECT_TRUE(header.Lanes_Visible());
    EXPECT_EQ(header.Timing_Bias(), "0");
    // This must be read before XML_string(), which serialises the now empty document and so sets
    // the length to 0.
    EXPECT_EQ(header.XML_len(), length);  // still the last serialisation
    EXPECT_EQ(header.XML_string(), "");
    EXPECT_EQ(header.XML_len(), 0);
    EXPECT_TRUE(trace.lines().empty());
    // The fixture fails the test for any error report or prompt.
}

// Heat records nested one in another, as a hostile header of 1.4 MB holds them: every lookup of a
// lane result searched every nested record's whole subtree again, and the 48 lookups after an
// open froze the window for many minutes. A header nests five deep; one nested far deeper loads
// as a text that does not parse, and every lookup fails at once.
std::string Nested_Heat_Records(int depth) {
    // The heat records stay open until the end, so each lies inside the one before. The deepest
    // element sits at `depth` + 4: QDX_header, kelvaron, `depth` heat records, a lane record and
    // its fields. Lane ids repeat from 0 to 15, so at least 16 levels are needed for each lane to
    // occur.
    std::string text = "<QDX_header><num_streams>1</num_streams><kelvaron>";
    for (int level = 0; level < depth; ++level)
        text += "<heat_record id=\"1\"><lane_record id=\"" + std::to_string(level % 16) +
                "\"><heat_time_mill>1</heat_time_mill><click_time_mill>2</click_time_mill><goal_field>3</goal_field>"
                "</lane_record>";
    for (int level = 0; level < depth; ++level) text += "</heat_record>";
    return text + "</kelvaron></QDX_header>";
}

TEST_F(HeaderDocumentTest, AHeaderNestedFarDeeperThanAnyHeaderLoadsAsNoHeader) {
    const std::string hostile = Nested_Heat_Records(9000);
    // Guards the size of the input: if the generated text shrank, the test would still pass
    // without trying a large header.
    ASSERT_GT(hostile.size(), 1400000u);
    Cls_XML_header header;
    header.XML_string(hostile);
    EXPECT_TRUE(header.is_Kelvaron()) << "the text is kept for the content tests";
    EXPECT_EQ(header.XML_string(), "");
    for (int16_t lane = 0; lane < 16; ++lane) {
        EXPECT_EQ(Error_Of([&] { header.Heat_result(1, lane); }), errObjectNotSet);
        EXPECT_EQ(Error_Of([&] { header.Heat_Click_time(1, lane); }), errObjectNotSet);
        EXPECT_EQ(Error_Of([&] { header.Heat_Goal_Field(1, lane); }), errObjectNotSet);
    }

    // Up to 64 elements deep a header loads, and its nested heat records answer as before.
    // Under QDX_header and kelvaron, with a lane record and its fields inside the deepest.
    const int deepest = Cls_XML_header::Max_Element_Nesting - 4;
    header.XML_string(Nested_Heat_Records(deepest));
    EXPECT_EQ(header.Streams_no(), 1);
    // The limit of 64 allows 60 records, which hold each lane id at least three times. All of them
    // lie inside the outermost record with id 1, and the first match answers.
    for (int16_t lane = 0; lane < 16; ++lane) EXPECT_EQ(header.Heat_Goal_Field(1, lane), 3) << lane;
    // One more record puts the fields at level 65, so the whole document is refused and even
    // num_streams near the top is gone.
    header.XML_string(Nested_Heat_Records(deepest + 1));
    EXPECT_EQ(Error_Of([&] { header.Streams_no(); }), errObjectNotSet);
}

TEST_F(HeaderDocumentTest, XmlLenCountsTheLastSerialisationOnly) {
    Cls_XML_header header;
    header.XML_string("<a><num_lanes>6</num_lanes></a>");
    // Loading does not serialise, so the count is still 0.
    EXPECT_EQ(header.XML_len(), 0);
    EXPECT_EQ(header.XML_string(), "<a><num_lanes>6</num_lanes></a>");
    EXPECT_EQ(header.XML_len(), 31);
    header.Num_Lanes(12);
    EXPECT_EQ(header.XML_len(), 31);
    // Get_DOM_string() gives the current text, already 32 characters long, but leaves the stored
    // count at 31. Only DOM_serialize() below brings it up to date.
    EXPECT_EQ(header.Get_DOM_string(), "<a><num_lanes>12</num_lanes></a>");
    EXPECT_EQ(header.XML_len(), 31);
    header.DOM_serialize();
    EXPECT_EQ(header.XML_len(), 32);
}

TEST_F(HeaderDocumentTest, AHeaderLongerThan32767BytesIsCountedInFull) {
    std::string text = "<QDX_header><file_data><num_frames>40000</num_frames>";
    while (text.size() < 70000) text += "<hdr_spare1>0000</hdr_spare1>\r\n";
    // At 70000 bytes or more the text exceeds both the signed and the unsigned 16-bit range, so a
    // length kept in 16 bits would show. The frame count of 40000 is beyond the signed range as
    // well.
    text += "</file_data></QDX_header>";
    Cls_XML_header header;
    header.XML_string(text);
    EXPECT_EQ(header.XML_string(), text);
    EXPECT_EQ(header.XML_len(), static_cast<int32_t>(text.size()));
    EXPECT_EQ(header.Frames_no(), 40000);
}

TEST_F(HeaderDocumentTest, ContentTests) {
    const struct {
        const char* text;
        bool kelvaron, pelk;
    } cases[] = {
        {"<QDX_header><kelvaron/></QDX_header>", true, false},
        {"<QDX_header><prog_id>Kelvaron</prog_id></QDX_header>", true, false},
        {"<QDX_header><prog_id>KELVARON</prog_id></QDX_header>", false, false},
        {"<QDX_header><pelk></pelk></QDX_header>", false, true},
        {"<QDX_header><pelk/></QDX_header>", false, false},
        {"not xml but kelvaron", true, false},
    };
    // The texts pin down that the answer depends on spelling: `Kelvaron` and `kelvaron` count but
    // capitals do not, `<pelk></pelk>` counts but `<pelk/>` does not, and the text need not be
    // XML.
    for (const auto& c : cases) {
        Cls_XML_header header;
        header.XML_string(c.text);
        EXPECT_EQ(header.is_Kelvaron(), c.kelvaron) << c.text;
        EXPECT_EQ(header.is_Equestrian(), c.kelvaron) << c.text;
        EXPECT_EQ(header.is_Pelk(), c.pelk) << c.text;
    }
}

TEST_F(HeaderDocumentTest, ReleasingTheObjectSendsATraceLine) {
    // The viewer has to be set before the object is destroyed at the closing brace of the inner
    // block, which is when the line is sent.
    trace.set_viewer_present(true);
    { Cls_XML_header header; }
    // ASSERT stops the test here, because the next line reads element 0.
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_TRUE(trace.lines()[0].ends_with(": Cls_XML_header_Terminate\t")) << trace.lines()[0];
}

TEST_F(HeaderDocumentTest, DumpWritesTheDocumentIntoTheDataFolderAndSaysWhere) {
    Cls_XML_header header;
    header.XML_string("<QDX_header><event_name>V\xC3\xA4xj\xC3\xB6</event_name></QDX_header>");
    const std::string path = data_home() + "/xmldump.xml";
    // An existing file at the target shows that the dump replaces the old content.
    Write_File_Bytes(path, "old and longer content");
    // The answer is queued before the call because the dump shows its message while it runs. An
    // empty name selects xmldump.xml.
    dialogs.answer_message("XML header dumped to: " + path, platform::vbOK);
    header.Dump_XML_to_file("");
    EXPECT_EQ(Read_File_Bytes(path), "<QDX_header><event_name>V\xE4xj\xF6</event_name></QDX_header>");

    dialogs.answer_message("XML header dumped to: " + data_home() + "/heat1.xml", platform::vbOK);
    header.Dump_XML_to_file("heat1.xml");
    EXPECT_EQ(Read_File_Bytes(data_home() + "/heat1.xml"), Read_File_Bytes(path));
}

TEST_F(HeaderDocumentTest, DumpTakesABareFileNameOnly) {
    Cls_XML_header header;
    header.XML_string("<QDX_header/>");
    // Both files carry different known content, so a dump that got through to either of them would
    // show.
    Write_File_Bytes(root_folder() + "/keep.xml", "kept");
    Write_File_Bytes(data_home() + "/keep.xml", "kept too");
    const std::string outside = "../root/keep.xml";
    // No message answer is queued, so a name must be refused before any prompt appears. The last
    // name passes its length of 9 explicitly; without it the string would end at the zero byte and
    // become the acceptable name `heat`.
    for (const std::string& name : {outside, std::string("sub/heat.xml"), std::string("..\\root\\keep.xml"),
                                    root_folder() + "/keep.xml", std::string(".."), std::string("."),
                                    std::string("heat\0.xml", 9)})
        EXPECT_EQ(Error_Number_Of([&] { header.Dump_XML_to_file(name); }), errBadFileName) << name;
    EXPECT_EQ(Read_File_Bytes(root_folder() + "/keep.xml"), "kept");
    EXPECT_EQ(Read_File_Bytes(data_home() + "/keep.xml"), "kept too");
    // Dots inside a name are only dots.
    dialogs.answer_message("XML header dumped to: " + data_home() + "/heat..1.xml", platform::vbOK);
    header.Dump_XML_to_file("heat..1.xml");
    EXPECT_EQ(Read_File_Bytes(data_home() + "/heat..1.xml"), "<QDX_header/>");
}

}  // namespace
}  // namespace kv::test
