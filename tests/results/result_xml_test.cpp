/*
 * Follows the result document from building through saving to loading again. Initialize_DOM lays
 * down a skeleton that the header setters fill; Create_Heat_node and Create_Result_Node add the
 * elements for an id, and Create_Competitor_Node needs that result element to exist. XML gives the
 * text in UTF-8, Serialize writes it to the path set with XML_Filename in the encoding its
 * declaration names, and Load_Existing_XML replaces the content with a file's. Failures arrive as
 * message boxes answered beforehand, as reports of trapped errors, or as errors that reach the
 * caller and that Error_Of turns into a number.
 */
#include "results/Class_Kelvaron_result_XML.h"

#include "export_test_fixture.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Unfilled header elements hold one blank rather than nothing, and the line breaks are CRLF. The
// value of initiated_at comes from the test clock, so this text fits only while that clock stands
// at 11:11:00.
const std::string Skeleton =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<race><raceinfo>\r\n<initiated_at>2010-04-18 11:11:00</initiated_at>\r\n"
    "<lastfile>false</lastfile><event> </event>\r\n"
    "<racetype> </racetype><capturehost> </capturehost><backofficehost> </backofficehost>\r\n"
    "</raceinfo><heats/><results/></race>\r\n";

class ResultXmlTest : public ExportTest {
protected:
    // A marathon document with heat 7 and its result element.
    void Start_Marathon(Class_Kelvaron_result_XML& document) {
        // Has to come first: the setters and the Create calls fail with errObjectNotSet while
        // there is no skeleton.
        document.Initialize_DOM();
        // Only sets the target. Nothing is on disk until Serialize or a successful override writes
        // it.
        document.XML_Filename(in_folder("marathon.xml"));
        document.RaceType("marathon");
        document.Create_Heat_node("7", "Final", "10:00:00");
        document.Create_Result_Node("7");
    }
};

TEST_F(ResultXmlTest, ANewDocumentHasTheSkeletonWithEmptyHeatsAndResults) {
    Class_Kelvaron_result_XML document;
    EXPECT_EQ(document.XML(), "");  // empty until initialised
    document.Initialize_DOM();
    EXPECT_EQ(document.XML(), Skeleton);
}

TEST_F(ResultXmlTest, InitializeReplacesTheWholeDocument) {
    Class_Kelvaron_result_XML document;
    // Gives the second Initialize_DOM a heat, a result and a comment to throw away.
    Start_Marathon(document);
    document.Set_Comment("old");
    // Moving the clock shows that initiated_at is taken anew at each initialisation and not kept
    // from the first one.
    clock.set_now(QDateTime(QDate(2011, 1, 2), QTime(3, 4, 5)));
    document.Initialize_DOM();
    EXPECT_THAT(document.XML(), HasSubstr("<initiated_at>2011-01-02 03:04:05</initiated_at>"));
    EXPECT_EQ(document.Count_Competitor_Nodes(), 0);
    EXPECT_EQ(document.XML().find("old"), std::string::npos);
    // The blank in the search text matters: without it the skeleton's own heats element would
    // match.
    EXPECT_EQ(document.XML().find("heat "), std::string::npos);
}

TEST_F(ResultXmlTest, TheCourseDocumentMatchesTheGoldenFileByteForByte) {
    Class_Kelvaron_result_XML document;
    // These calls have to give the same bytes as an XML export of the sample heat, since the
    // export test compares with the same fixture.
    document.Initialize_DOM();
    document.Set_Comment(Course_Result_Comment());
    document.XML_Filename(in_folder("KV_Result_Heat12.xml"));
    document.Backoffice_Host("BACKOFFICE-1");
    document.Capture_Host("CAPTURE-PC");
    document.EventName("\u00C5re Sprint Regatta");
    document.RaceType("course");
    document.lastFile("True");
    document.Create_Heat_node("12", "K1 200m Final A & B", "10:05:00");
    document.Create_Result_Node("12");
    // Places are handed in ready-made: lanes 4 and 2 tie at 00:41,23 and still have places 1 and
    // 2, while DSQ, DNS and DNF go on with 4 to 6 and an empty gap.
    const struct {
        const char *lane, *time, *gap, *place;
    } entries[] = {{"4", "00:41,23", "+0,00", "1"}, {"2", "00:41,23", "+0,00", "2"}, {"6", "00:42,01", "+0,78", "3"},
                   {"1", "DSQ", "", "4"},           {"3", "DNS", "", "5"},           {"5", "DNF", "", "6"}};
    for (const auto& entry : entries)
        document.Create_Competitor_Node("12", entry.lane, entry.time, entry.gap, entry.place, "", "");
    ASSERT_TRUE(document.Serialize());
    const std::string golden = Fixture("KV_Result_Heat12.xml");
    EXPECT_EQ(Read_File_Bytes(in_folder("KV_Result_Heat12.xml")), golden);
    // The saved bytes equal the text in memory because the skeleton declares UTF-8, so saving has
    // nothing to convert.
    EXPECT_EQ(document.XML(), golden);
    EXPECT_EQ(document.Count_Competitor_Nodes(), 6);
}

TEST_F(ResultXmlTest, AHeatAndAResultAreCreatedOnlyOncePerId) {
    Class_Kelvaron_result_XML document;
    Start_Marathon(document);
    const std::string before = document.XML();
    // The first creation wins. Another name and start time for heat 7 are ignored, not merged into
    // the existing element.
    document.Create_Heat_node("7", "Other name", "11:00:00");
    document.Create_Result_Node("7");
    EXPECT_EQ(document.XML(), before);

    document.Create_Heat_node("8", "Semi", "12:00:00");
    document.Create_Result_Node("8");
    // A line break follows each heat, while the empty results stand side by side without one.
    EXPECT_THAT(document.XML(), HasSubstr("<heats><heat id=\"7\" name=\"Final\" start_time=\"10:00:00\"/>\r\n"
                                          "<heat id=\"8\" name=\"Semi\" start_time=\"12:00:00\"/>\r\n</heats>"));
    EXPECT_THAT(document.XML(), HasSubstr("<results><result id=\"7\"/><result id=\"8\"/></results>"));
}

TEST_F(ResultXmlTest, ACompetitorWritesElapsedTimeAlwaysAndTheOthersOnlyWhenNotEmpty) {
    Class_Kelvaron_result_XML document;
    Start_Marathon(document);
    // Competitor 12 has no time and still gets an elapsed_time element, an empty one. Competitor
    // 14 has no gap, place or frame, so those children are absent and video_file comes straight
    // after the time.
    document.Create_Competitor_Node("7", "12", "", "", "", "", "");
    document.Create_Competitor_Node("7", "13", "01:02,03", "+0,50", "2", "/rec/heat7_a.qd2", "0815");
    document.Create_Competitor_Node("7", "14", "01:03,00", "", "", "/rec/heat7_a.qd2", "");
    // The line break stands before each competitor and not after it, so the closing result tag
    // directly follows the last entry.
    EXPECT_THAT(document.XML(),
                HasSubstr("<result id=\"7\">\r\n<competitor nbr=\"12\"><elapsed_time/></competitor>\r\n"
                          "<competitor nbr=\"13\"><elapsed_time>01:02,03</elapsed_time><delta_time>+0,50</delta_time>"
                          "<place>2</place><video_file>/rec/heat7_a.qd2</video_file><video_frame>0815</video_frame>"
                          "</competitor>\r\n<competitor nbr=\"14\"><elapsed_time>01:03,00</elapsed_time>"
                          "<video_file>/rec/heat7_a.qd2</video_file></competitor></result>"));
}

TEST_F(ResultXmlTest, TheSameCompetitorTwiceGivesTwoEntriesAndTheCountSeesAllHeats) {
    Class_Kelvaron_result_XML document;
    Start_Marathon(document);
    document.Create_Heat_node("8", "Semi", "12:00:00");
    document.Create_Result_Node("8");
    document.Create_Competitor_Node("7", "12", "01:00,00", "", "", "a.qd2", "100");
    // Unlike heats and results, competitors are not tested for duplicates: 12 now stands twice
    // under result 7.
    document.Create_Competitor_Node("7", "12", "01:01,00", "", "", "b.qd2", "200");
    // A field of a recording longer than eleven minutes: beyond 16 bits.
    document.Create_Competitor_Node("8", "12", "01:02,00", "", "", "c.qd2", "45000");
    // Two entries in heat 7 and one in heat 8; the count runs over the whole document.
    EXPECT_EQ(document.Count_Competitor_Nodes(), 3);

    std::string file;
    // Starts at a value no entry holds, so a frame left untouched would be noticed.
    int32_t frame = -1;
    document.Read_Competitor_node("7", "12", file, frame);  // the first entry
    EXPECT_EQ(file, "a.qd2");
    EXPECT_EQ(frame, 100);
    document.Read_Competitor_node("8", "12", file, frame);  // the same number in another heat
    EXPECT_EQ(file, "c.qd2");
    // 45000 lies above 32767, the highest signed 16-bit value, so the frame has to stay a 32-bit
    // number all the way.
    EXPECT_EQ(frame, 45000);
}

TEST_F(ResultXmlTest, ReadingAnEntryThatIsNotThereGivesAnEmptyFileAndFrameZero) {
    Class_Kelvaron_result_XML document;
    Start_Marathon(document);
    document.Create_Competitor_Node("7", "12", "01:00,00", "", "", "a.qd2", "100");
    // The first pair has a known heat and an unknown competitor, the second an unknown heat and a
    // known competitor. A lookup that used only one half would find a.qd2.
    for (const auto& [heat, competitor] : std::vector<std::pair<std::string, std::string>>{{"7", "13"}, {"9", "12"}}) {
        // Stale values in both outputs prove that a miss resets them and does not just leave them
        // alone.
        std::string file = "left over";
        int32_t frame = 5;
        document.Read_Competitor_node(heat, competitor, file, frame);
        EXPECT_EQ(file, "") << heat << "/" << competitor;
        EXPECT_EQ(frame, 0);
    }
}

TEST_F(ResultXmlTest, AFoundEntryWithoutItsVideoChildrenOrANumberFailsToTheCaller) {
    Class_Kelvaron_result_XML document;
    Start_Marathon(document);
    // Empty video arguments create no video elements, so reading entry 12 stops at a missing
    // child. Entry 13 has both children, but its frame is not a number. An absent entry is a quiet
    // miss, as in the test above, while an incomplete one raises an error.
    document.Create_Competitor_Node("7", "12", "01:00,00", "", "", "", "");
    document.Create_Competitor_Node("7", "13", "01:00,00", "", "", "a.qd2", "many");
    std::string file;
    int32_t frame = 0;
    EXPECT_EQ(Error_Of([&] { document.Read_Competitor_node("7", "12", file, frame); }), errObjectNotSet);
    EXPECT_EQ(Error_Of([&] { document.Read_Competitor_node("7", "13", file, frame); }), errTypeMismatch);
}

// A competitor recorded again beside an entry that cannot be read has two; each is read from
// itself alone.
TEST_F(ResultXmlTest, EachEntryOfACompetitorIsReadFromItself) {
    Class_Kelvaron_result_XML document;
    Start_Marathon(document);
    document.Create_Competitor_Node("7", "12", "01:00,00", "", "", "a.qd2", "many");
    document.Create_Competitor_Node("7", "12", "01:01,00", "", "", "b.qd2", "200");
    EXPECT_EQ(document.Count_Competitor_Entries("7", "12"), 2);
    // Heat 8 does not exist; counting there gives 0 and no error.
    EXPECT_EQ(document.Count_Competitor_Entries("8", "12"), 0);
    std::string file;
    int32_t frame = 0;
    // The index starts at 0 and runs over the entries of this competitor in this heat, in document
    // order. Entry 0 fails on its own frame without blocking entry 1, and index 2 equals the
    // count, so it is past the end.
    EXPECT_EQ(Error_Of([&] { document.Read_Competitor_Entry("7", "12", 0, file, frame); }), errTypeMismatch);
    document.Read_Competitor_Entry("7", "12", 1, file, frame);
    EXPECT_EQ(file, "b.qd2");
    EXPECT_EQ(frame, 200);
    EXPECT_EQ(Error_Of([&] { document.Read_Competitor_Entry("7", "12", 2, file, frame); }), errSubscript);
}

TEST_F(ResultXmlTest, IdentifiersAreComparedAsTextAndNeverChangeTheLookup) {
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    // Quotes of both kinds, text that looks like a condition, and a leading zero. 07 and 7 have to
    // stay two heats, which rules out comparing ids as numbers.
    const std::vector<std::string> ids = {"7'x", "a\"b", "x' or '1'='1", "07", "7"};
    for (const std::string& id : ids) {
        document.Create_Heat_node(id, "name " + id, "10:00:00");
        document.Create_Result_Node(id);
        // The added quote puts the competitor number to the same test as the heat id. The file
        // name carries the id, so the read below shows which entry was really found.
        document.Create_Competitor_Node(id, id + "'", "01:00,00", "", "", "file " + id, "1");
    }
    EXPECT_EQ(document.Count_Competitor_Nodes(), 5);  // every id got its own heat and result
    for (const std::string& id : ids) {
        std::string file;
        int32_t frame = 0;
        document.Read_Competitor_node(id, id + "'", file, frame);
        EXPECT_EQ(file, "file " + id);
    }
    std::string file;
    int32_t frame = 0;
    // Inside an expression this text could hold for other results. Compared as text it equals none
    // of the five ids, so the read is a plain miss.
    document.Read_Competitor_node("' or '1'='1", "x", file, frame);
    EXPECT_EQ(file, "");
    EXPECT_THAT(document.XML(), HasSubstr("<heat id=\"a&quot;b\" name=\"name a&quot;b\""));
}

TEST_F(ResultXmlTest, AHeaderSetterWithoutItsElementFails) {
    Class_Kelvaron_result_XML document;
    // Before Initialize_DOM there is neither an event element to fill nor a heats element to
    // append to.
    EXPECT_EQ(Error_Of([&] { document.EventName("x"); }), errObjectNotSet);
    EXPECT_EQ(Error_Of([&] { document.Create_Heat_node("1", "a", "b"); }), errObjectNotSet);
    document.Initialize_DOM();
    // A competitor for a heat without result element adds nothing at all.
    const std::string before = document.XML();
    // The missing result has to be noticed before anything is attached, or the next save would
    // carry a stray entry.
    EXPECT_EQ(Error_Of([&] { document.Create_Competitor_Node("3", "1", "t", "", "", "", ""); }), errObjectNotSet);
    EXPECT_EQ(document.XML(), before);
}

TEST_F(ResultXmlTest, TheCommentComesAfterTheRootElement) {
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.Set_Comment("first");
    // Set_Comment adds and does not replace: each call puts a further comment behind the earlier
    // ones, closed by its own line break.
    document.Set_Comment("second");
    EXPECT_THAT(document.XML(), HasSubstr("</race>\r\n<!--first-->\r\n<!--second-->\r\n"));
}

TEST_F(ResultXmlTest, OverrideReplacesElapsedTimeAndVideoOfTheEntryAndSaves) {
    Class_Kelvaron_result_XML document;
    Start_Marathon(document);
    document.Create_Competitor_Node("7", "12", "01:00,00", "+1,00", "3", "a.qd2", "0100");
    // The new gap +9,99 and place 9 are not taken over; the entry keeps +1,00 and 3. The leading
    // blank of the time is kept as given. A successful override saves at once, so the file name
    // has to be set beforehand.
    EXPECT_TRUE(document.Override_Competitor_Node("7", "12", " 01:05,00", "+9,99", "9", "b.qd2", "0200"));
    const std::string saved = Read_File_Bytes(in_folder("marathon.xml"));
    EXPECT_THAT(saved, HasSubstr("<competitor nbr=\"12\"><elapsed_time> 01:05,00</elapsed_time>"
                                 "<delta_time>+1,00</delta_time><place>3</place><video_file>b.qd2</video_file>"
                                 "<video_frame>0200</video_frame></competitor>"));
    EXPECT_EQ(saved, document.XML());
}

TEST_F(ResultXmlTest, AFailedOverrideSaysSoAndChangesAndSavesNothing) {
    Class_Kelvaron_result_XML document;
    Start_Marathon(document);
    document.Create_Competitor_Node("7", "12", "01:00,00", "", "", "a.qd2", "");  // no video_frame
    const std::string before = document.XML();
    dialogs.answer_message("Override failed!", platform::vbOK).answer_message("Override failed!", platform::vbOK);
    // Entry 12 has a video_file but no video_frame, and entry 99 does not exist. The missing child
    // has to be found before the time is changed, or the entry would be left half overridden.
    EXPECT_FALSE(document.Override_Competitor_Node("7", "12", "02:00,00", "", "", "b.qd2", "0200"));
    EXPECT_FALSE(document.Override_Competitor_Node("7", "99", "02:00,00", "", "", "b.qd2", "0200"));
    EXPECT_EQ(document.XML(), before);
    EXPECT_FALSE(FileExists(in_folder("marathon.xml")));
}

TEST_F(ResultXmlTest, ASavedDocumentLoadsAgainAndGrowsByTheNewEntryOnly) {
    const std::string path = in_folder("marathon.xml");
    {
        // The inner block ends this document before the load, so whatever the second one knows
        // comes from the file.
        Class_Kelvaron_result_XML document;
        Start_Marathon(document);
        document.Set_Comment("XML file containg Kelvaron result data for marathon race.");
        document.Create_Competitor_Node("7", "12", "01:00,00", "", "", "a.qd2", "0100");
        ASSERT_TRUE(document.Serialize());
    }
    const std::string first = Read_File_Bytes(path);

    Class_Kelvaron_result_XML loaded;
    ASSERT_TRUE(loaded.Load_Existing_XML(path));
    EXPECT_EQ(loaded.XML(), first);  // every text node as it was
    EXPECT_EQ(loaded.Count_Competitor_Nodes(), 1);
    loaded.XML_Filename(path);
    loaded.Create_Competitor_Node("7", "13", "01:01,00", "", "", "b.qd2", "0200");
    ASSERT_TRUE(loaded.Serialize());

    const std::string entry = "\r\n<competitor nbr=\"13\"><elapsed_time>01:01,00</elapsed_time>"
                              "<video_file>b.qd2</video_file><video_frame>0200</video_frame></competitor>";
    std::string expected = first;
    // There is one result element, so the first closing result tag is that of heat 7; the closing
    // tag of results has a further letter and does not match. The inserted entry is the only
    // difference the second save may make.
    expected.insert(expected.find("</result>"), entry);
    EXPECT_EQ(Read_File_Bytes(path), expected);
    // Saving over the existing file leaves no second file beside it.
    EXPECT_THAT(Files_In(export_folder), ElementsAre("marathon.xml"));
}

TEST_F(ResultXmlTest, AMissingOrBrokenFileLeavesAnEmptyDocument) {
    Class_Kelvaron_result_XML document;
    // Gives the failing load a skeleton to clear. Without that clearing, old content could later
    // be saved under the name of another file.
    document.Initialize_DOM();
    EXPECT_FALSE(document.Load_Existing_XML(in_folder("missing.xml")));
    EXPECT_EQ(document.XML(), "");
    // After a failed load the document is back in the state before Initialize_DOM, so setters fail
    // the same way.
    EXPECT_EQ(Error_Of([&] { document.RaceType("marathon"); }), errObjectNotSet);

    // The raceinfo element is not closed, so the parser rejects the text. The outcome is the same
    // as for a missing file.
    Write_File_Bytes(in_folder("broken.xml"), "<race><raceinfo></race>");
    document.Initialize_DOM();
    EXPECT_FALSE(document.Load_Existing_XML(in_folder("broken.xml")));
    EXPECT_EQ(document.XML(), "");
}

TEST_F(ResultXmlTest, TextBeyondAsciiIsSavedInTheDeclaredUtf8) {
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.XML_Filename(in_folder("utf8.xml"));
    document.EventName("\u00C5re \u20AC <Cup>");
    ASSERT_TRUE(document.Serialize());
    // In UTF-8 the first letter takes the two bytes C3 85 and the euro sign the three bytes E2 82
    // AC. The angle brackets are escaped, so Cup stays text and does not become an element.
    EXPECT_THAT(Read_File_Bytes(in_folder("utf8.xml")), HasSubstr("<event>\xC3\x85re \xE2\x82\xAC &lt;Cup&gt;</event>"));
}

TEST_F(ResultXmlTest, AFileDeclaredLatin1LoadsAndIsSavedAsLatin1Again) {
    const std::string path = in_folder("latin1.xml");
    // The lone byte C5 is a letter in Latin-1 and invalid in UTF-8 at this place, so the load
    // succeeds only when the declaration is followed.
    Write_File_Bytes(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<race><raceinfo>\r\n"
                           "<event>\xC5re</event><racetype> </racetype></raceinfo><heats/><results/></race>\r\n");
    Class_Kelvaron_result_XML document;
    ASSERT_TRUE(document.Load_Existing_XML(path));
    EXPECT_THAT(document.XML(), HasSubstr("<event>\u00C5re</event>"));  // UTF-8 inside
    document.XML_Filename(path);
    // Latin-1 has a byte for the first letter but none for the euro sign, U+20AC, which is 8364 in
    // decimal and is saved as that reference.
    document.EventName("\u00C5re \u20AC");
    ASSERT_TRUE(document.Serialize());
    // Latin-1 bytes under the Latin-1 declaration; a character beyond it as a reference.
    EXPECT_EQ(Read_File_Bytes(path), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<race><raceinfo>\r\n"
                                     "<event>\xC5re &#8364;</event><racetype> </racetype></raceinfo><heats/><results/>"
                                     "</race>\r\n");
}

// A Latin-1 file whose declaration follows a blank line: read as UTF-8 it lost its accented text,
// and its accented element name made the saved file unloadable.
TEST_F(ResultXmlTest, ALatin1FileIsReadByItsDeclarationWhereverItStandsAndSavedLoadable) {
    const std::string path = in_folder("latin1_late.xml");
    // The encoding is named in lower case this time. The accented element name is the hard part: a
    // character in a name cannot be replaced by a reference, so it has to be saved as the right
    // byte.
    Write_File_Bytes(path, "\r\n<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<race><raceinfo>\r\n"
                           "<event>V\xE4xj\xF6</event><racetype> </racetype><anm\xE4rkning>\xC5</anm\xE4rkning>"
                           "</raceinfo><heats/><results/></race>\r\n");
    Class_Kelvaron_result_XML document;
    ASSERT_TRUE(document.Load_Existing_XML(path));
    EXPECT_THAT(document.XML(), HasSubstr("<event>V\u00E4xj\u00F6</event>"));
    EXPECT_THAT(document.XML(), HasSubstr("<anm\u00E4rkning>\u00C5</anm\u00E4rkning>"));
    document.XML_Filename(path);
    document.RaceType("marathon");
    ASSERT_TRUE(document.Serialize());
    // The blank line before the declaration is gone after saving, and the encoding name keeps its
    // letter case.
    EXPECT_EQ(Read_File_Bytes(path), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<race><raceinfo>\r\n"
                                     "<event>V\xE4xj\xF6</event><racetype>marathon</racetype><anm\xE4rkning>\xC5"
                                     "</anm\xE4rkning></raceinfo><heats/><results/></race>\r\n");
    Class_Kelvaron_result_XML again;
    ASSERT_TRUE(again.Load_Existing_XML(path));
    EXPECT_EQ(again.XML(), document.XML());
}

TEST_F(ResultXmlTest, AFileNotInTheEncodingItNamesIsRefusedWithAMessage) {
    // The two reasons for a refusal: bytes that do not fit the named encoding, and a name outside
    // the four supported sets.
    const std::string not_its_encoding = "The result file is not written in the encoding its declaration names";
    const std::string unsupported = "The result file declares an encoding that is not supported (UTF-8, ISO-8859-1, "
                                    "windows-1252 and US-ASCII are)";
    // UTF-16 belongs to the first reason: the name is accepted, but these one-byte characters are
    // not UTF-16. Without a declaration the bytes have to be UTF-8, which a lone E5 is not, and
    // US-ASCII ends at 7F.
    const struct {
        const char* what;
        std::string bytes;
        std::string said;
    } files[] = {
        {"Latin-1 bytes declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><race><event>\xE5</event></race>",
         not_its_encoding},
        {"Latin-1 bytes without a declaration", "<race><event>\xE5</event></race>", not_its_encoding},
        {"UTF-16 without its byte order mark", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><race/>", not_its_encoding},
        {"Latin-1 bytes declared US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><race><event>\xE5</event></race>",
         not_its_encoding},
        {"a byte windows-1252 leaves undefined",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><race><event>\x8D</event></race>", not_its_encoding},
        {"EBCDIC", "<?xml version=\"1.0\" encoding=\"IBM037\"?><race/>", unsupported},
        {"Shift JIS", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><race/>", unsupported},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const std::string path = in_folder("refused.xml");
        Write_File_Bytes(path, file.bytes);
        // The expected text joins the reason and the path, so each file has to be refused for its
        // own reason and not merely refused.
        dialogs.answer_message(file.said + " and was not loaded: " + path, platform::vbOK);
        Class_Kelvaron_result_XML document;
        document.Initialize_DOM();
        EXPECT_FALSE(document.Load_Existing_XML(path));
        EXPECT_EQ(document.XML(), "");
    }
}

// Result files of other programs, declared in a single-byte set by one of its usual names in any
// letter case: each loads with its entries and is saved under its own declaration, a character
// the set has no byte for as a reference, and loads again with the same entries.
TEST_F(ResultXmlTest, FilesDeclaredInTheSingleByteSetsOfOtherProgramsLoadAndSaveUnderTheirDeclaration) {
    // Heat 8's name shows what each set can hold. US-ASCII has neither special character, so both
    // become references, 197 and 8364. Latin-1 has C5 for the letter, and windows-1252 also has 80
    // for the euro sign. The windows-1252 names use bytes from 80 to 9F, where that set has
    // printable characters and Latin-1 has control codes.
    const struct {
        const char* encoding;
        std::string name_bytes;  // heat 7's name in the file
        const char* name;
        std::string saved_name;  // heat 8's name "Åsa €" as saved
    } files[] = {
        {"US-ASCII", "K1 Men", "K1 Men", "&#197;sa &#8364;"},
        {"ascii", "K1 Men", "K1 Men", "&#197;sa &#8364;"},
        {"ANSI_X3.4-1968", "K1 Men", "K1 Men", "&#197;sa &#8364;"},
        {"ISO8859-1", "K1 H\xE4st", "K1 H\u00E4st", "\xC5sa &#8364;"},
        {"latin1", "K1 H\xE4st", "K1 H\u00E4st", "\xC5sa &#8364;"},
        {"windows-1252", "\x93K1\x94 \x80 \x8A", "\u201CK1\u201D \u20AC \u0160", "\xC5sa \x80"},
        {"CP1252", "\x9F\xE4", "\u0178\u00E4", "\xC5sa \x80"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.encoding);
        const std::string path = in_folder("other.xml");
        Write_File_Bytes(path, std::string("<?xml version=\"1.0\" encoding=\"") + file.encoding +
                                   "\"?>\r\n<race><raceinfo><lastfile>false</lastfile></raceinfo><heats>"
                                   "<heat id=\"7\" name=\"" + file.name_bytes + "\" start_time=\"10:00:00\"/>"
                                   "</heats><results><result id=\"7\">\r\n<competitor nbr=\"12\"><elapsed_time>"
                                   "01:00,00</elapsed_time><video_file>a.qd2</video_file><video_frame>0011</video_frame>"
                                   "</competitor></result></results></race>\r\n");
        Class_Kelvaron_result_XML document;
        ASSERT_TRUE(document.Load_Existing_XML(path));
        EXPECT_THAT(document.XML(), HasSubstr(std::string("name=\"") + file.name + "\""));
        document.XML_Filename(path);
        // Adds a second heat with one competitor to the one loaded, which makes the count of 2 at
        // the end.
        document.Create_Heat_node("8", "\u00C5sa \u20AC", "11:00:00");
        document.Create_Result_Node("8");
        document.Create_Competitor_Node("8", "3", "02:00,00", "", "", "b.qd2", "0022");
        ASSERT_TRUE(document.Serialize());

        const std::string saved = Read_File_Bytes(path);
        // The alias is written back exactly as it was found and not replaced by a standard name.
        EXPECT_THAT(saved, HasSubstr(std::string("encoding=\"") + file.encoding + "\"?>"));
        EXPECT_THAT(saved, HasSubstr(file.name_bytes));
        EXPECT_THAT(saved, HasSubstr("name=\"" + file.saved_name + "\""));
        Class_Kelvaron_result_XML again;
        ASSERT_TRUE(again.Load_Existing_XML(path));
        // Equal texts mean that references and single bytes both came back as the characters they
        // were saved from.
        EXPECT_EQ(again.XML(), document.XML());
        EXPECT_EQ(again.Count_Competitor_Nodes(), 2);
    }
}

TEST_F(ResultXmlTest, ADocumentThatWouldNotLoadAgainIsNotSaved) {
    // The byte order mark makes the file UTF-8 whatever its declaration says; under the
    // Latin-1 declaration the euro sign in the element name has no form a parser takes.
    const std::string path = in_folder("mark.xml");
    const std::string old_bytes = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><race><n\xE2\x82\xAC/></race>";
    Write_File_Bytes(path, old_bytes);
    Class_Kelvaron_result_XML document;
    ASSERT_TRUE(document.Load_Existing_XML(path));
    document.XML_Filename(path);
    // The document loads and can be used, but it cannot be written under its own declaration: text
    // may turn into a reference, an element name may not.
    EXPECT_FALSE(document.Serialize());
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("would not load again once saved")));
    // The refusal comes before the target is touched, so the earlier file survives byte for byte.
    EXPECT_EQ(Read_File_Bytes(path), old_bytes);
}

TEST_F(ResultXmlTest, AFailedSaveIsReportedAsAFailure) {
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.XML_Filename(temp_path("root/no such folder/result.xml"));
    EXPECT_FALSE(document.Serialize());
    // Taking the reports also clears them, so each count of 1 further down belongs to the latest
    // save alone.
    auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Serialize of Class Module Class_Kelvaron_result_XML"));

    // An empty path counts as a failed save with its own report, the same as a path into a missing
    // folder.
    document.XML_Filename("");
    EXPECT_FALSE(document.Serialize());
    EXPECT_EQ(take_error_reports().size(), 1u);

    Class_Kelvaron_result_XML empty;  // nothing to save: no root element
    empty.XML_Filename(in_folder("empty.xml"));
    EXPECT_FALSE(empty.Serialize());
    EXPECT_EQ(take_error_reports().size(), 1u);
    EXPECT_FALSE(FileExists(in_folder("empty.xml")));
}

TEST_F(ResultXmlTest, WithoutErrorTrappingAFailedSaveGoesToTheCaller) {
    // With trapping on, the same save ends in a report and false, as in the test above. With it
    // off, the error itself leaves Serialize and keeps its number.
    Trap_Errors = false;
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.XML_Filename(temp_path("root/no such folder/result.xml"));
    EXPECT_EQ(Error_Of([&] { document.Serialize(); }), errPathNotFound);
}

TEST_F(ResultXmlTest, AWriteProtectedFileIsNotReplacedAndAWritableOneIsReplacedWhole) {
    const std::string path = in_folder("result.xml");
    // Longer than the skeleton that replaces it, so a write that did not cut the old content off
    // would leave a tail of x behind.
    const std::string long_old_text(5000, 'x');
    Write_File_Bytes(path, long_old_text);
    Make_Read_Only(path);
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.XML_Filename(path);
    // The protection has to stop the save before the old text is lost, and it is reported as an
    // error, not asked about.
    EXPECT_FALSE(document.Serialize());
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("Permission denied")));
    EXPECT_EQ(Read_File_Bytes(path), long_old_text);

    ::chmod(path.c_str(), 0640);
    EXPECT_TRUE(document.Serialize());
    EXPECT_EQ(Read_File_Bytes(path), document.XML());  // nothing of the longer old text is left
    // The mask 0777 drops the file type bits from st_mode. 0640 differs from the 0644 a new file
    // commonly gets, so a save that lost the old permissions would be noticed.
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file keeps its permissions
    EXPECT_THAT(Files_In(export_folder), ElementsAre("result.xml"));
}

TEST_F(ResultXmlTest, OlderLaneItemsRefuseARepeatedLane) {
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.Create_Result_Node("3");
    // This form adds item elements and not competitor elements, which is why
    // Count_Competitor_Nodes gives 0 at the end. It writes both video children with a blank in
    // them.
    document.xCreate_lane_Node("3", 4, 1, "00:41,23", "+0,00");
    const std::string once = document.XML();
    dialogs.answer_message("Heat/competitor already assigned!", platform::vbOK);
    // Place and time differ from the first call; the same heat and lane are enough for the
    // refusal, and the first entry stays as it was.
    document.xCreate_lane_Node("3", 4, 2, "00:42,00", "+0,77");
    EXPECT_EQ(document.XML(), once);
    EXPECT_THAT(once, HasSubstr("<result id=\"3\">\r\n<item nbr=\"4\"><elapsed_time>00:41,23</elapsed_time>"
                                "<delta_time>+0,00</delta_time><place>1</place><video_file> </video_file>"
                                "<video_frame> </video_frame></item></result>"));
    EXPECT_EQ(document.Count_Competitor_Nodes(), 0);
}

TEST_F(ResultXmlTest, OlderParticipantItemsLeaveTheDeltaTimeOut) {
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.Create_Result_Node("3");
    // The gap +1,00 is passed in, yet no delta_time is written. The frame comes as a number and is
    // stored as its digits.
    document.xCreate_Participant_Node("3", 17, "12:03,45", "+1,00", "/rec/x.qd2", 9812);
    document.xCreate_Participant_Node("3", 17, "12:04,00", "", "/rec/x.qd2", 9900);  // no duplicate test
    EXPECT_THAT(document.XML(), HasSubstr("<result id=\"3\">\r\n<item nbr=\"17\"><elapsed_time>12:03,45</elapsed_time>"
                                          "<video_file>/rec/x.qd2</video_file><video_frame>9812</video_frame></item>\r\n"
                                          "<item nbr=\"17\">"));
    // Heat 4 has no result element, so this older call fails like Create_Competitor_Node does.
    EXPECT_EQ(Error_Of([&] { document.xCreate_Participant_Node("4", 1, "", "", "", 0); }), errObjectNotSet);
}

TEST_F(ResultXmlTest, OlderItemsFindTheirResultByTheWholeIdAsText) {
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.Create_Result_Node("3");
    // Pasted into an expression, this id would read as 4 or 3 and could hit result 3. It is a
    // result of its own here, next to the real 3.
    document.Create_Result_Node("4' or @id='3");
    document.xCreate_lane_Node("3", 4, 1, "00:41,23", "+0,00");
    // An id that would read as a condition in an expression is only a text here.
    document.xCreate_Participant_Node("4' or @id='3", 17, "12:03,45", "", "x.qd2", 12);
    EXPECT_THAT(document.XML(), HasSubstr("<result id=\"4' or @id='3\">\r\n<item nbr=\"17\">"));
    const std::string before = document.XML();
    // No result has this id, but 3 exists. A lookup that took the text as a condition would add
    // the item there, so the error and the unchanged document are both checked.
    EXPECT_EQ(Error_Of([&] { document.xCreate_lane_Node("9' or @id='3", 4, 2, "00:42,00", "+0,77"); }),
              errObjectNotSet);
    EXPECT_EQ(document.XML(), before);
}

}  // namespace
}  // namespace kv::test
