// The marathon heat file's document: the new file's bytes, Latin-1 on disk, reading by path,
// and what counts as a heat file.
#include "marathon/Marathon_Heat_Document.h"
#include "support/errors.h"

#include "kv_test.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class MarathonHeatDocumentTest : public KvTest {};

const std::string Heat_1 = "<heat id=\"1\"><heat_num/>\r\n<heat_name/>\r\n<heat_time/>\r\n"
                           "<heat_running>t</heat_running>\r\n<heat_start/>\r\n</heat>";

TEST_F(MarathonHeatDocumentTest, ANewFileHoldsThirtyRunningHeatsInIdOrderAfterTheEventElements) {
    Marathon_Heat_Document document;
    document.Create("2010-04-18 11:11:00");
    const std::string path = temp_path("marathon.xml");
    document.Save(path);
    const std::string bytes = Read_File_Bytes(path);

    EXPECT_THAT(bytes, StartsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<Kelvaron_marathon_file>"
                                  "<!--XML file containing Kelvaron "));
    EXPECT_THAT(bytes, HasSubstr("marathon file, created at: 2010-04-18 11:11:00-->\r\n<event_name/>\r\n<event_date/>"
                                 "\r\n<event_day/>\r\n" + Heat_1 + "<heat id=\"2\">"));
    // No text between the heats, and the last one closes the root.
    EXPECT_THAT(bytes, HasSubstr("</heat><heat id=\"30\"><heat_num/>"));
    EXPECT_THAT(bytes, HasSubstr("<heat_start/>\r\n</heat></Kelvaron_marathon_file>\r\n"));
    size_t heats = 0;
    for (size_t at = bytes.find("<heat id="); at != std::string::npos; at = bytes.find("<heat id=", at + 1)) ++heats;
    EXPECT_EQ(heats, 30u);
    for (int16_t heat = 1; heat <= 30; ++heat) EXPECT_EQ(document.Heat_Text(heat, "heat_running"), "t");
    EXPECT_TRUE(document.Is_Marathon_File());
}

TEST_F(MarathonHeatDocumentTest, TextsAreLatin1OnDiskAndComeBackWhole) {
    Marathon_Heat_Document document;
    document.Create("now");
    document.Set_Event_Name("Göta älv Maraton");
    document.Set_Heat_Text(7, "heat_name", "K1 Dam <20 år & äldre");
    document.Set_Heat_Text(7, "heat_start", "10:15:00");
    const std::string path = temp_path("marathon.xml");
    document.Save(path);

    const std::string bytes = Read_File_Bytes(path);
    EXPECT_THAT(bytes, HasSubstr("<event_name>G\xF6ta \xE4lv Maraton</event_name>"));
    EXPECT_THAT(bytes, HasSubstr("<heat_name>K1 Dam &lt;20 \xE5r &amp; \xE4ldre</heat_name>"));

    Marathon_Heat_Document loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.Event_Name(), "Göta älv Maraton");
    EXPECT_EQ(loaded.Heat_Text(7, "heat_name"), "K1 Dam <20 år & äldre");
    EXPECT_EQ(loaded.Heat_Text(7, "heat_start"), "10:15:00");
    loaded.Save(temp_path("again.xml"));
    EXPECT_EQ(Read_File_Bytes(temp_path("again.xml")), bytes);
}

TEST_F(MarathonHeatDocumentTest, AFileInAnotherOrderWithFurtherElementsReadsTheSame) {
    const std::string path = temp_path("marathon.xml");
    Write_File_Bytes(path,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kelvaron_marathon_file><note/>"
                     "<heat id=\"3\"><heat_start>09:00:00</heat_start><extra/><heat_name>C1 \xC3\xA5</heat_name>"
                     "</heat><event_name>Race</event_name></Kelvaron_marathon_file>");
    Marathon_Heat_Document document;
    ASSERT_TRUE(document.Load(path));
    EXPECT_EQ(document.Heat_Text(3, "heat_name"), "C1 å");
    EXPECT_EQ(document.Heat_Text(3, "heat_start"), "09:00:00");
    EXPECT_EQ(document.Event_Name(), "Race");
    // A heat or child that is not there is error 91; the file is no complete heat file.
    EXPECT_EQ(Error_Number_Of([&] { document.Heat_Text(4, "heat_name"); }), errObjectNotSet);
    EXPECT_EQ(Error_Number_Of([&] { document.Set_Heat_Text(3, "heat_num", "1"); }), errObjectNotSet);
    EXPECT_FALSE(document.Is_Marathon_File());
    // Declared UTF-8, it is written back as UTF-8.
    document.Save(temp_path("again.xml"));
    EXPECT_THAT(Read_File_Bytes(temp_path("again.xml")), HasSubstr("C1 \xC3\xA5"));
}

TEST_F(MarathonHeatDocumentTest, WhatDoesNotParseLeavesAnEmptyDocument) {
    for (const std::string& bytes : {std::string("<Kelvaron_marathon_file><heat>"), std::string("not xml"),
                                     std::string("<a/><b/>")}) {
        Marathon_Heat_Document document;
        document.Create("now");
        EXPECT_FALSE(document.Load_Bytes(bytes)) << bytes;
        EXPECT_EQ(document.Text(), "") << bytes;
        EXPECT_FALSE(document.Is_Marathon_File());
    }
    Marathon_Heat_Document missing;
    EXPECT_FALSE(missing.Load(temp_path("none.xml")));
}

TEST_F(MarathonHeatDocumentTest, IdentifiersOfHeatsAreMatchedAsText) {
    Marathon_Heat_Document document;
    ASSERT_TRUE(document.Load_Bytes("<Kelvaron_marathon_file><heat id=\"01\"><heat_name>a</heat_name></heat>"
                                    "<heat id=\"1\"><heat_name>b</heat_name></heat></Kelvaron_marathon_file>"));
    EXPECT_EQ(document.Heat_Text(1, "heat_name"), "b");
}

}  // namespace
}  // namespace kv::test
