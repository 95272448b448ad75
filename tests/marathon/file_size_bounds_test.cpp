// Files from outside that are larger than any real one of their kind: the heat file, its copy
// from the front office, the result file and the older result file are refused unread, with a
// message, and stay as they are.
#include "marathon/Marathon_Heat_Document.h"
#include "marathon/older_marathon_results.h"
#include "results/Class_Kelvaron_result_XML.h"
#include "results/result_xml_file_text.h"
#include "results/whole_file.h"
#include "support/errors.h"

#include "marathon_test_fixture.h"

#include <gmock/gmock.h>
#include <filesystem>
#include <fstream>

namespace kv::test {
namespace {

// The first bytes of a file, to see it unchanged without reading all of it.
std::string Head_Of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

class FileSizeBoundsTest : public HeatTableFixture {
protected:
    void SetUp() override {
        HeatTableFixture::SetUp();
        std::filesystem::create_directories(data_folder());
        std::filesystem::create_directories(front_office());
    }
};

TEST_F(FileSizeBoundsTest, AFileLargerThanAnyOfItsKindIsRefusedUnreadAndStaysAsItIs) {
    const std::string copy_source = front_office() + "/marathon.xml";
    const std::string result_head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<race><raceinfo/><heats/><results/></race>\r\n";
    const std::string older_head = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<Marathon_results/>\r\n";
    const struct {
        const char* what;
        std::string path;
        std::string head;  // a file of its kind, followed by zeros up to one byte beyond the bound
        std::uintmax_t bound;
        std::string message;
        std::function<void()> read;
    } files[] = {
        {"front-office copy", copy_source, Heat_File_Declaring("iso-8859-1"), Largest_Heat_File,
         Too_Large_Text("The marathon file", copy_source, Largest_Heat_File) +
             "\r\nThe marathon file of this PC stays as it was.",
         [&] {
             model->item_copy_xml_Click();
             EXPECT_FALSE(std::filesystem::exists(heat_file()));
         }},
        {"heat file", heat_file(), Heat_File_Declaring("iso-8859-1"), Largest_Heat_File,
         Too_Large_Text("The marathon file", heat_file(), Largest_Heat_File),
         [&] {
             model->Form_Load();
             EXPECT_FALSE(model->Marathon_File_Present);
         }},
        {"result file", result_file(), result_head, result_xml::Largest_Result_File,
         Too_Large_Text("The result file", result_file(), result_xml::Largest_Result_File),
         [&] {
             Class_Kelvaron_result_XML document;
             EXPECT_FALSE(document.Load_Existing_XML(result_file()));
             EXPECT_EQ(document.XML(), "");
         }},
        {"older result file", Marathon_Results_XML, older_head, result_xml::Largest_Result_File,
         Too_Large_Text("The result file", Marathon_Results_XML, result_xml::Largest_Result_File),
         [&] {
             Older_Marathon_Result_Document document;
             const Marathon_Entry entry{"3", "Final", "17", "00:12:03,45", "x.qd2", 9812, "14:05:09"};
             EXPECT_EQ(Error_Number_Of([&] { document.Add_Marathon_Result(entry, "Lake Marathon"); }),
                       errObjectNotSet);
         }},
    };
    dialogs.answer_folder(front_office());
    model->Label_fodf_Click();
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        Write_File_Bytes(file.path, file.head);
        std::filesystem::resize_file(file.path, file.bound + 1);  // zeros that take no room on disk
        const auto written = std::filesystem::last_write_time(file.path);
        dialogs.answer_message(file.message, platform::vbOK);
        file.read();
        EXPECT_EQ(std::filesystem::file_size(file.path), file.bound + 1);
        EXPECT_EQ(std::filesystem::last_write_time(file.path), written);
        EXPECT_EQ(Head_Of(file.path).substr(0, file.head.size()), file.head);
    }
}

}  // namespace
}  // namespace kv::test
