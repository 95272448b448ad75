// The marathon heat file's document: the new file's bytes, Latin-1 on disk, reading by path,
// and what counts as a heat file.
#include "marathon/Marathon_Heat_Document.h"
#include "support/errors.h"
#include "support/text_codec.h"

#include "kv_test.h"

#include <QString>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Checks the heat document from creation through saving to loading again, mostly by comparing
// bytes, because other readers depend on the exact encoding. A load reports its outcome as a
// Heat_File_Reading and leaves the document empty unless it is Loaded. Access to a missing
// element, or a save that would not load again with the same heats, raises an error instead. Many
// tests call Create before a load, so that an emptied document can be told from one that was never
// filled.
class MarathonHeatDocumentTest : public KvTest {};

// Only heat_running has a text in a new heat. A line break follows each child, but none stands
// between the opening tag and the first child.
const std::string Heat_1 = "<heat id=\"1\"><heat_num/>\r\n<heat_name/>\r\n<heat_time/>\r\n"
                           "<heat_running>t</heat_running>\r\n<heat_start/>\r\n</heat>";

TEST_F(MarathonHeatDocumentTest, ANewFileHoldsThirtyRunningHeatsInIdOrderAfterTheEventElements) {
    Marathon_Heat_Document document;
    // The text given to Create goes unchanged into the comment at the top of the file; it is not
    // parsed as a date.
    document.Create("2010-04-18 11:11:00");
    const std::string path = temp_path("marathon.xml");
    document.Save(path);
    const std::string bytes = Read_File_Bytes(path);

    EXPECT_THAT(bytes, StartsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<Kelvaron_marathon_file>"
                                  "<!--XML file containing Kelvaron "));
    // The opening tag of heat 2 follows heat 1 directly, which fixes both the order and the
    // missing line break.
    EXPECT_THAT(bytes, HasSubstr("marathon file, created at: 2010-04-18 11:11:00-->\r\n<event_name/>\r\n<event_date/>"
                                 "\r\n<event_day/>\r\n" + Heat_1 + "<heat id=\"2\">"));
    // No text between the heats, and the last one closes the root.
    EXPECT_THAT(bytes, HasSubstr("</heat><heat id=\"30\"><heat_num/>"));
    EXPECT_THAT(bytes, HasSubstr("<heat_start/>\r\n</heat></Kelvaron_marathon_file>\r\n"));
    size_t heats = 0;
    // The search goes on one character after the last hit, or it would find the same heat for
    // ever. The children do not count, because "<heat_num" has no space after "<heat".
    for (size_t at = bytes.find("<heat id="); at != std::string::npos; at = bytes.find("<heat id=", at + 1)) ++heats;
    EXPECT_EQ(heats, 30u);
    for (int16_t heat = 1; heat <= 30; ++heat) EXPECT_EQ(document.Heat_Text(heat, "heat_running"), "t");
    EXPECT_TRUE(document.Is_Marathon_File());
}

TEST_F(MarathonHeatDocumentTest, TextsAreLatin1OnDiskAndComeBackWhole) {
    Marathon_Heat_Document document;
    document.Create("now");
    // The texts are UTF-8 in memory, where "ö" takes two bytes; in the saved file it has to be the
    // single byte F6.
    document.Set_Event_Name("Göta älv Maraton");
    document.Set_Heat_Text(7, "heat_name", "K1 Dam <20 år & äldre");
    document.Set_Heat_Text(7, "heat_start", "10:15:00");
    const std::string path = temp_path("marathon.xml");
    document.Save(path);

    const std::string bytes = Read_File_Bytes(path);
    EXPECT_THAT(bytes, HasSubstr("<event_name>G\xF6ta \xE4lv Maraton</event_name>"));
    // "<" and "&" are escaped on disk, as they would otherwise break the markup; the load below
    // gives them back as plain characters.
    EXPECT_THAT(bytes, HasSubstr("<heat_name>K1 Dam &lt;20 \xE5r &amp; \xE4ldre</heat_name>"));

    Marathon_Heat_Document loaded;
    ASSERT_EQ(loaded.Load(path), Heat_File_Reading::Loaded);
    EXPECT_EQ(loaded.Event_Name(), "Göta älv Maraton");
    EXPECT_EQ(loaded.Heat_Text(7, "heat_name"), "K1 Dam <20 år & äldre");
    EXPECT_EQ(loaded.Heat_Text(7, "heat_start"), "10:15:00");
    // Saving what was loaded gives the same bytes again, so repeated saves do not slowly alter the
    // file.
    loaded.Save(temp_path("again.xml"));
    EXPECT_EQ(Read_File_Bytes(temp_path("again.xml")), bytes);
}

TEST_F(MarathonHeatDocumentTest, AFileInAnotherOrderWithFurtherElementsReadsTheSame) {
    const std::string path = temp_path("marathon.xml");
    // The file turns the usual order round and has only heat 3, without heat_num. Elements are
    // therefore found by name and id, not by position.
    Write_File_Bytes(path,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kelvaron_marathon_file><note/>"
                     "<heat id=\"3\"><heat_start>09:00:00</heat_start><extra/><heat_name>C1 \xC3\xA5</heat_name>"
                     "</heat><event_name>Race</event_name></Kelvaron_marathon_file>");
    Marathon_Heat_Document document;
    ASSERT_EQ(document.Load(path), Heat_File_Reading::Loaded);
    EXPECT_EQ(document.Heat_Text(3, "heat_name"), "C1 å");
    EXPECT_EQ(document.Heat_Text(3, "heat_start"), "09:00:00");
    EXPECT_EQ(document.Event_Name(), "Race");
    // A heat or child that is not there is error 91; the file is no complete heat file.
    EXPECT_EQ(Error_Number_Of([&] { document.Heat_Text(4, "heat_name"); }), errObjectNotSet);
    // Setting a text does not add a missing child, so heat_num cannot be filled in here.
    EXPECT_EQ(Error_Number_Of([&] { document.Set_Heat_Text(3, "heat_num", "1"); }), errObjectNotSet);
    EXPECT_FALSE(document.Is_Marathon_File());
    // Declared UTF-8, it is written back as UTF-8.
    document.Save(temp_path("again.xml"));
    EXPECT_THAT(Read_File_Bytes(temp_path("again.xml")), HasSubstr("C1 \xC3\xA5"));
}

TEST_F(MarathonHeatDocumentTest, WhatDoesNotParseLeavesAnEmptyDocument) {
    // A heat that is not closed, text without markup, and two roots where XML allows one.
    for (const std::string& bytes : {std::string("<Kelvaron_marathon_file><heat>"), std::string("not xml"),
                                     std::string("<a/><b/>")}) {
        Marathon_Heat_Document document;
        // Filled first, so that the empty text below shows that a failed load discards the old
        // content and does not keep it.
        document.Create("now");
        EXPECT_EQ(document.Load_Bytes(bytes), Heat_File_Reading::Not_Read) << bytes;
        EXPECT_EQ(document.Text(), "") << bytes;
        EXPECT_FALSE(document.Is_Marathon_File());
    }
    Marathon_Heat_Document missing;
    // A missing file is told by the return value, like an unreadable one, and not by an error.
    EXPECT_EQ(missing.Load(temp_path("none.xml")), Heat_File_Reading::Not_Read);
}

TEST_F(MarathonHeatDocumentTest, IdentifiersOfHeatsAreMatchedAsText) {
    Marathon_Heat_Document document;
    // The heat with id "01" stands first on purpose: a comparison by number would take it for heat
    // 1 and return "a".
    ASSERT_EQ(document.Load_Bytes("<Kelvaron_marathon_file><heat id=\"01\"><heat_name>a</heat_name></heat>"
                                  "<heat id=\"1\"><heat_name>b</heat_name></heat></Kelvaron_marathon_file>"),
              Heat_File_Reading::Loaded);
    EXPECT_EQ(document.Heat_Text(1, "heat_name"), "b");
}

// A heat file whose heat 1 is named "Åsa", in UTF-8, under the declaration given; `extra`
// goes into the root.
std::string Heat_File_Text(const std::string& declaration, const std::string& extra = {}) {
    // Heat 1 gets a name and none of its other children, which is enough for a load.
    return declaration + "<Kelvaron_marathon_file><event_name>Lake</event_name>" + extra +
           "<heat id=\"1\"><heat_name>\u00C5sa</heat_name></heat></Kelvaron_marathon_file>\r\n";
}

std::string Declaration(const std::string& encoding) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n";
}

std::string Utf16_Little_Endian(const std::string& utf8) {
    // QString keeps UTF-16 in the machine's byte order, which on a little-endian machine agrees
    // with the FF FE mark put in front. size() counts units of two bytes, hence the doubling.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return std::string("\xFF\xFE") +
           std::string(reinterpret_cast<const char*>(text.utf16()), static_cast<size_t>(text.size()) * 2);
}

const std::string Utf8_Mark = "\xEF\xBB\xBF";

// The text with its first `what` replaced by `with`.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    // `what` has to occur in the text: if it is not found, find returns npos and replace throws.
    // The text is passed by value, so the caller's string stays as it is.
    return text.replace(text.find(what), what.size(), with);
}

// A byte order mark decides by itself; otherwise the declaration names the encoding (by any of
// its usual names, in any letter case), and bytes not in it are refused, as is an encoding this
// program does not read. Whatever loads is saved in the declared encoding and loads again with
// the same heats; what could not be saved so is refused at the load.
TEST_F(MarathonHeatDocumentTest, AHeatFileIsReadByTheRulesOfResultFilesAndOnlyWhatWritesBackLoads) {
    // "Å" is the single byte C5 in Latin-1 and the pair C3 85 in UTF-8, so these two strings tell
    // which encoding was saved.
    const std::string latin1_heat = "<heat_name>\xC5sa</heat_name>";
    const std::string utf8_heat = "<heat_name>\xC3\x85sa</heat_name>";
    // The euro sign in an element name cannot be saved as Latin-1, because a name, unlike a text,
    // cannot hold a character reference. The UTF-16 file with its mark can be read but not written
    // back, while the one without a mark holds bytes that contradict its declaration. For
    // windows-1252 the word "euro" is exchanged for the raw byte 80 after the conversion, as
    // Latin-1 has no euro sign. In US-ASCII "Å" is written as &#197;, 197 being C5 in decimal.
    const struct {
        const char* what;
        std::string bytes;
        Heat_File_Reading reading;
        std::string saved;  // in the saved file
    } files[] = {
        {"Latin-1", Utf8_To_Latin1(Heat_File_Text(Declaration("ISO-8859-1"))), Heat_File_Reading::Loaded, latin1_heat},
        {"UTF-8", Heat_File_Text(Declaration("UTF-8")), Heat_File_Reading::Loaded, utf8_heat},
        {"UTF-8 without a declaration", Heat_File_Text(""), Heat_File_Reading::Loaded, utf8_heat},
        {"UTF-8 mark over a Latin-1 declaration", Utf8_Mark + Heat_File_Text(Declaration("iso-8859-1")),
         Heat_File_Reading::Loaded, latin1_heat},
        {"UTF-8 mark, Latin-1 declaration, a name beyond Latin-1",
         Utf8_Mark + Heat_File_Text(Declaration("iso-8859-1"), "<note\u20AC/>"), Heat_File_Reading::Not_Written_Back,
         ""},
        {"UTF-16 mark and declaration", Utf16_Little_Endian(Heat_File_Text(Declaration("UTF-16"))),
         Heat_File_Reading::Not_Written_Back, ""},
        {"UTF-16 declared without a mark", Heat_File_Text(Declaration("UTF-16")), Heat_File_Reading::Not_Its_Encoding,
         ""},
        {"windows-1252", Utf8_To_Latin1(Heat_File_Text(Declaration("windows-1252"))), Heat_File_Reading::Loaded,
         latin1_heat},
        {"cp1252, the euro sign at 0x80",
         Replaced(Utf8_To_Latin1(Heat_File_Text(Declaration("CP1252"), "<note>euro</note>")), "euro", "\x80"),
         Heat_File_Reading::Loaded, "<note>\x80</note>"},
        {"ISO8859-1", Utf8_To_Latin1(Heat_File_Text(Declaration("ISO8859-1"))), Heat_File_Reading::Loaded, latin1_heat},
        {"US-ASCII, the name as a reference", Replaced(Heat_File_Text(Declaration("US-ASCII")), "\u00C5", "&#197;"),
         Heat_File_Reading::Loaded, "<heat_name>&#197;sa</heat_name>"},
        {"ascii, the name as a reference", Replaced(Heat_File_Text(Declaration("ascii")), "\u00C5", "&#197;"),
         Heat_File_Reading::Loaded, "<heat_name>&#197;sa</heat_name>"},
        {"Latin-1 bytes declared US-ASCII", Utf8_To_Latin1(Heat_File_Text(Declaration("US-ASCII"))),
         Heat_File_Reading::Not_Its_Encoding, ""},
        {"a byte windows-1252 leaves undefined", Heat_File_Text(Declaration("windows-1252"), "<note>\x81</note>"),
         Heat_File_Reading::Not_Its_Encoding, ""},
        {"EBCDIC declared", Heat_File_Text(Declaration("IBM037")), Heat_File_Reading::Unsupported_Encoding, ""},
        {"an unknown encoding", Heat_File_Text(Declaration("x-kelvaron")), Heat_File_Reading::Unsupported_Encoding, ""},
        {"Latin-1 bytes declared UTF-8", Utf8_To_Latin1(Heat_File_Text(Declaration("UTF-8"))),
         Heat_File_Reading::Not_Its_Encoding, ""},
        {"Latin-1 bytes without a declaration", Utf8_To_Latin1(Heat_File_Text("")),
         Heat_File_Reading::Not_Its_Encoding, ""},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        Marathon_Heat_Document document;
        // Gives the document thirty heats that a refused load has to clear away.
        document.Create("now");
        ASSERT_EQ(document.Load_Bytes(file.bytes), file.reading);
        if (file.reading != Heat_File_Reading::Loaded) {
            // A refusal leaves nothing behind, even where the bytes could be read and only the way
            // back was closed.
            EXPECT_EQ(document.Text(), "");
            continue;
        }
        // Whatever the encoding on disk, the program sees the same UTF-8 name.
        EXPECT_EQ(document.Heat_Text(1, "heat_name"), "\u00C5sa");
        const std::string path = temp_path("saved.xml");
        document.Save(path);
        // The declared encoding decides the saved bytes: the file with a UTF-8 mark over a Latin-1
        // declaration is saved with the single byte C5.
        EXPECT_THAT(Read_File_Bytes(path), HasSubstr(file.saved));
        Marathon_Heat_Document again;
        // Loading the saved file closes the circle; the bytes alone would not show that they agree
        // with the declaration saved with them.
        ASSERT_EQ(again.Load(path), Heat_File_Reading::Loaded);
        EXPECT_EQ(again.Heat_Text(1, "heat_name"), "\u00C5sa");
        EXPECT_EQ(again.Event_Name(), "Lake");
    }
}

// A text that does not come back the same once saved (bytes that are no UTF-8) is not saved,
// under either declaration: the file on disk stays as it was.
TEST_F(MarathonHeatDocumentTest, ASaveThatWouldNotLoadAgainWithTheSameHeatsLeavesTheFileAsItWas) {
    // Both encodings are tried because they fail differently: Latin-1 needs a conversion, whereas
    // UTF-8 could let the bad byte through unchanged.
    for (const bool latin1 : {true, false}) {
        SCOPED_TRACE(latin1 ? "Latin-1" : "UTF-8");
        const std::string path = temp_path("marathon.xml");
        const std::string old_bytes = latin1 ? Utf8_To_Latin1(Heat_File_Text(Declaration("iso-8859-1")))
                                             : Heat_File_Text(Declaration("UTF-8"));
        Write_File_Bytes(path, old_bytes);
        Marathon_Heat_Document document;
        ASSERT_EQ(document.Load(path), Heat_File_Reading::Loaded);
        // The byte FF occurs nowhere in valid UTF-8. Set_Heat_Text accepts it, so the check falls
        // to Save.
        document.Set_Heat_Text(1, "heat_name", "K1 \xFF");
        EXPECT_EQ(Error_Number_Of([&] { document.Save(path); }), errInvalidCall);
        // Equal bytes show that the save was refused before the old file was opened for writing or
        // replaced.
        EXPECT_EQ(Read_File_Bytes(path), old_bytes);
    }
}

}  // namespace
}  // namespace kv::test
