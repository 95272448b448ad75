// The older marathon result files: the line of an entry and its file, and the older marathon
// result document with its file.
#include "marathon/older_marathon_results.h"

#include "support/errors.h"
#include "support/globals.h"

#include "kv_test.h"

#include <sys/stat.h>

#include <filesystem>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::HasSubstr;

// The fields of a line read back by the usual rules of comma-separated values.
std::vector<std::string> Read_Fields(const std::string& line) {
    // Starting with one empty field means that an empty line gives one field, and that a comma at
    // the end of a line gives a last empty field instead of dropping it.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one quote character, so this is tested before
        // the single quote that opens or closes a field. For "Final ""A""" the two inner pairs
        // each give one quote, and the last quote closes the field.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The entry as plain values: heat, heat name, competitor, elapsed time, video file, video frame
// and time of day. The elapsed time holds a comma and the path a backslash, which the line and the
// XML must both carry unchanged.
Marathon_Entry Final_Entry() {
    return {"3", "Final", "17", "00:12:03,45", "C:\\x.qd2", 9812, "14:05:09"};
}

class OlderMarathonResultsTest : public KvTest {
protected:
    // The data folder is made here because appending a line does not create it: the test for error
    // 76 removes it again and gets that error.
    void SetUp() override {
        KvTest::SetUp();
        initialise_with_settings_file();
        std::filesystem::create_directories(Data_Folder);
    }
    // The start of the document up to its leading XML comment, with the event in Latin-1 bytes.
    // The closing tag is left out so that a test can put its elements between this and
    // "</Marathon_results>". The time is the one the fixture's clock starts with.
    std::string head() const {
        return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
               "<Marathon_results Event=\"V\xE4xj\xF6 Marathon\" File_initiated_at=\"2010-04-18 11:11:00\" Computer=\"" +
               Local_Computer_Name +
               "\"><!--XML file containing Kelvaron marathon results - https://www.kelvaron.example-->";
    }
    // The line break and tab stand before the element, not after it, so the closing tag follows
    // the last element without a break.
    static std::string element(const std::string& competitor, const std::string& frame) {
        return "\r\n\t<Marathon_result heat_ID=\"3\" heat_name=\"Final\" participant_nbr=\"" + competitor +
               "\" elapsed_time=\"00:12:03,45\" video_file=\"C:\\x.qd2\" video_frame=\"" + frame +
               "\" set_time=\"14:05:09\"/>";
    }
    static Marathon_Entry entry(const std::string& competitor, int32_t frame) {
        Marathon_Entry made = Final_Entry();
        made.competitor = competitor;
        made.video_frame = frame;
        return made;
    }
    // The same event name as in head(), here in UTF-8: two bytes for each accented letter, where
    // the file must hold one.
    const std::string event = "V\xC3\xA4xj\xC3\xB6 Marathon";
};

TEST_F(OlderMarathonResultsTest, TheLineKeepsSevenFieldsWhateverTheyHold) {
    // The elapsed time's decimal comma is the separator too: that field is quoted.
    EXPECT_EQ(Marathon_Result_Line(Final_Entry()), "3,Final,17,\"00:12:03,45\",C:\\x.qd2,9812,14:05:09");
    // `written` is the field as it must stand in the line. A quote, a comma or a line break makes
    // the field quoted, and plain or empty text stays bare.
    struct Case {
        std::string heat_name;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"Final", "Final"},
        {"", ""},
        {"Final \"A\"", "\"Final \"\"A\"\"\""},
        {"Final, men", "\"Final, men\""},
        {"Final\r\nmen", "\"Final\r\nmen\""},
    };
    for (const Case& c : cases) {
        Marathon_Entry made = Final_Entry();
        made.heat_name = c.heat_name;
        const std::string line = Marathon_Result_Line(made);
        // This pins the exact quoting, while reading the fields back proves that a comma or quote
        // in the name moves no later field: the elapsed time stays at index 3.
        EXPECT_THAT(line, HasSubstr("3," + c.written + ",17,")) << c.heat_name;
        const std::vector<std::string> fields = Read_Fields(line);
        ASSERT_EQ(fields.size(), 7u) << line;
        EXPECT_EQ(fields[1], c.heat_name);
        EXPECT_EQ(fields[3], "00:12:03,45");
    }
}

TEST_F(OlderMarathonResultsTest, LinesAreAppendedInLatin1AndTheFileIsMadeWhenMissing) {
    Append_Marathon_Result_Line(Marathon_Result_Line(Final_Entry()));
    Marathon_Entry second = entry("18", 9900);
    // The second line checks two things at once: the first line is kept, and UTF-8 text becomes
    // one Latin-1 byte a letter.
    second.heat_name = "V\xC3\xA4xj\xC3\xB6";
    Append_Marathon_Result_Line(Marathon_Result_Line(second));
    EXPECT_EQ(Read_File_Bytes(Data_Folder + "/marathon_results.csv"),
              "3,Final,17,\"00:12:03,45\",C:\\x.qd2,9812,14:05:09\r\n"
              "3,V\xE4xj\xF6,18,\"00:12:03,45\",C:\\x.qd2,9900,14:05:09\r\n");
}

TEST_F(OlderMarathonResultsTest, AppendingWithoutTheDataFolderIsError76) {
    std::filesystem::remove_all(Data_Folder);
    EXPECT_EQ(Error_Number_Of([] { Append_Marathon_Result_Line("x"); }), errPathNotFound);
}

TEST_F(OlderMarathonResultsTest, TheTimeOfDayIsOn24Hours) {
    clock.set_now(QDateTime(QDate(2010, 4, 18), QTime(14, 5, 9)));
    EXPECT_EQ(Entry_Time_Of_Day(), "14:05:09");
}

TEST_F(OlderMarathonResultsTest, TheFirstEntryInitiatesTheFileAndEveryEntryIsSaved) {
    Older_Marathon_Result_Document document;
    document.Add_Marathon_Result(entry("17", 9812), event);
    EXPECT_EQ(Read_File_Bytes(Marathon_Results_XML), head() + element("17", "9812") + "</Marathon_results>\r\n");
    document.Add_Marathon_Result(entry("18", 9900), event);
    // The whole file is compared, so the new element must stand before a single closing tag, with
    // the head written once and the first entry unchanged.
    EXPECT_EQ(Read_File_Bytes(Marathon_Results_XML),
              head() + element("17", "9812") + element("18", "9900") + "</Marathon_results>\r\n");
}

TEST_F(OlderMarathonResultsTest, InitiatingTwiceGivesOneFreshDocument) {
    Older_Marathon_Result_Document document;
    document.Initiate_Marathon_DOM(event);
    document.Initiate_Marathon_DOM(event);
    EXPECT_EQ(Read_File_Bytes(Marathon_Results_XML), head() + "</Marathon_results>\r\n");
}

// The second document object has seen no entry, so it must read the file before it writes. The
// head still carries the first event: "Another event" is not taken into a file that already
// exists.
TEST_F(OlderMarathonResultsTest, ANewRunAddsToTheEntriesTheFileHolds) {
    Older_Marathon_Result_Document first_run;
    first_run.Add_Marathon_Result(entry("17", 9812), event);
    Older_Marathon_Result_Document second_run;
    second_run.Add_Marathon_Result(entry("18", 9900), "Another event");
    EXPECT_EQ(Read_File_Bytes(Marathon_Results_XML),
              head() + element("17", "9812") + element("18", "9900") + "</Marathon_results>\r\n");
}

TEST_F(OlderMarathonResultsTest, AFileThatHoldsNoMarathonResultsIsNotReplaced) {
    // One content does not parse, the other is well-formed XML with a different root. Both must
    // raise the error and leave the bytes as they were.
    for (const std::string& content : {std::string("not xml at all"), std::string("<other/>")}) {
        Write_File_Bytes(Marathon_Results_XML, content);
        Older_Marathon_Result_Document document;
        EXPECT_EQ(Error_Number_Of([&] { document.Add_Marathon_Result(entry("17", 9812), event); }), errObjectNotSet);
        EXPECT_EQ(Read_File_Bytes(Marathon_Results_XML), content);
    }
}

TEST_F(OlderMarathonResultsTest, AnEntryTheFileCouldNotTakeIsNotKept) {
    Older_Marathon_Result_Document document;
    document.Add_Marathon_Result(entry("17", 9812), event);
    ::chmod(Marathon_Results_XML.c_str(), 0444);
    EXPECT_EQ(Error_Number_Of([&] { document.Add_Marathon_Result(entry("18", 9900), event); }), errPermissionDenied);
    ::chmod(Marathon_Results_XML.c_str(), 0644);
    // If the refused entry 18 had stayed in the document in memory, this save would write it too.
    // The file must therefore go from 17 straight to 19.
    document.Add_Marathon_Result(entry("19", 9950), event);
    EXPECT_EQ(Read_File_Bytes(Marathon_Results_XML),
              head() + element("17", "9812") + element("19", "9950") + "</Marathon_results>\r\n");
}

}  // namespace
}  // namespace kv::test
