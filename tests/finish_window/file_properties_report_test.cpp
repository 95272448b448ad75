// The file properties report of an eight-lane recording, line by line.
#include "finish_window/file_properties_report.h"

#include "finish_window/lane_marks.h"
#include "finish_window_test_fixture.h"
#include "marked_heat_recordings.h"
#include "recording/cls_AVI_handler.h"

#include <gmock/gmock.h>
#include <sstream>

namespace kv::test {
namespace {

using ::testing::ElementsAreArray;

// The report draws on two sources, the open recording and the lane markers, so the tests open a
// file through the model, which fills both, before they ask for the report.
class FilePropertiesReportTest : public FinishWindowModelTest {
protected:
    void SetUp() override {
        FinishWindowModelTest::SetUp();
        initialise_with_settings_file();
    }

    // Builds a header in which nearly every value can be recognised in the report. The third heat
    // is left as Heat_Header makes it, to show how a heat without data is printed.
    static tools::Header_Spec eight_lanes() {
        tools::Header_Spec header = Heat_Header();
        header.num_lanes = 8;
        // Lane 1 gets 91,100 and lane 8 gets 98,520. No two lanes share a number, so a swapped
        // lane or a swapped x and y would show.
        for (int lane = 1; lane <= 8; ++lane) header.lane_positions[static_cast<size_t>(lane)] = {90 + lane, 40 + 60 * lane};
        header.event_name = "Spring Regatta";
        header.lanes_locked = "True";
        header.lanes_flipped = "True";
        header.heats[0].heat_id = "Final A";
        header.heats[0].start_local_mill = 37800000;  // 10:30:00,00
        header.heats[0].start_pc_mill = 990000;       // 16:30,00
        // Negative and under a second, so that the report has to print the sign in front of zero
        // minutes: -00:00,25.
        header.heats[0].correction_mill = -250;
        header.heats[0].lanes[3] = {120500, 0, 0};
        // Nine digits, to show that the lane values are printed as plain whole numbers and not as
        // times.
        header.heats[0].lanes[5] = {100000002, 0, 0};
        header.heats[1].heat_id = "Final B";
        header.heats[1].start_local_mill = 3723450;  // 1:02:03,45
        return header;
    }

    // The report's lines; each ends in CR LF.
    static std::vector<std::string> lines_of(const std::string& report) {
        std::vector<std::string> lines;
        size_t start = 0;
        // Each search begins just after the previous break. For "a", CR LF, "b", CR LF the start
        // moves from 0 to 3 to 6, which is the size of the text.
        for (size_t end = report.find("\r\n"); end != std::string::npos; end = report.find("\r\n", start)) {
            lines.push_back(report.substr(start, end - start));
            start = end + 2;
        }
        // Text without a closing CR LF would not be in the returned lines, so it is reported here.
        // It has to be an EXPECT, because the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_EQ(start, report.size()) << "text after the last line break";
        return lines;
    }
};

TEST_F(FilePropertiesReportTest, AnEightLaneRecordingLineByLine) {
    const std::string path = temp_path("root/final A.qd2");
    Write_Heat(path, 4, eight_lanes());
    model().Open_Recording(path);
    ASSERT_TRUE(recording().File_open());

    // The row of a heat without lane times: sixteen values, each followed by a comma, the last one
    // too. The position in the row is the lane index counted from 0, so lanes[3] is the fourth
    // value.
    const std::string zeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    // The literals are wrapped in std::string because a braced list for ElementsAreArray needs
    // elements of one type, and the first line is already a string.
    EXPECT_THAT(lines_of(File_Properties_Report(recording(), Lane_Marks())),
                ElementsAreArray({
                    "File name = " + path,
                    std::string("Number of DV frames = 4"),
                    std::string("Read only  = False"),
                    std::string("Event name: Spring Regatta"),
                    std::string("Written by: Kelvaron Capture, Version 1.0.0"),
                    std::string("Rotated = False"),
                    std::string("Lanes locked = True"),
                    std::string("Lanes flipped = True"),
                    std::string("Lane count = 8"),
                    std::string("Lane positions: 91,100  92,160  93,220  94,280  95,340  96,400  97,460  98,520  "),
                    std::string("Lane zero = False"),
                    std::string("Show goalline = True"),
                    std::string("Show lanes = True"),
                    std::string("Goal positions = 500,40  500,540"),
                    std::string("StartCam = False"),
                    std::string("Heat_ID 1=Final A Start Local time =  10:30:00,00 Start mill time =  16:30,00 "
                                "Time correction = -00:00,25"),
                    std::string("0,0,0,120500,0,100000002,0,0,0,0,0,0,0,0,0,0,"),
                    std::string("Heat_ID 2=Final B Start Local time =  1:02:03,45 Start mill time =  00:00,00 "
                                "Time correction =  00:00,00"),
                    zeros,
                    std::string("Heat_ID 3= Start Local time =  00:00,00 Start mill time =  00:00,00 Time correction =  00:00,00"),
                    zeros,
                }));
}

TEST_F(FilePropertiesReportTest, TheLanePositionsAreTheMarkersOnScreen) {
    const std::string path = temp_path("root/final A.qd2");
    Write_Heat(path, 4, eight_lanes());
    model().Open_Recording(path);
    // A marker the operator dragged.
    Lane_Marks().Item(2).Lane_pos_X(300);
    Lane_Marks().Item(2).Lane_pos_Y(170);
    // The file still holds 92,160 for lane 2, so finding 300,170 shows that the markers were read.
    // The neighbouring lanes are included to show that they kept their places.
    EXPECT_NE(File_Properties_Report(recording(), Lane_Marks()).find("Lane positions: 91,100  300,170  93,220"),
              std::string::npos);
}

TEST_F(FilePropertiesReportTest, AToggledRotationShowsAsTheFileHoldsIt) {
    const std::string path = temp_path("root/final A.qd2");
    Write_Heat(path, 4, eight_lanes());
    model().Open_Recording(path);
    // The same header gives "Rotated = False" in the line-by-line test, so one toggle must turn it
    // to True.
    model().item_toggle_rotated_Click();
    EXPECT_NE(File_Properties_Report(recording(), Lane_Marks()).find("Rotated = True\r\n"), std::string::npos);
}

TEST_F(FilePropertiesReportTest, MoreLanesThanMarkersFailsToTheCaller) {
    const std::string path = temp_path("root/final A.qd2");
    Write_Heat(path, 4, eight_lanes());
    model().Open_Recording(path);
    // Emptied only after the opening, which sets the markers from the file. The recording still
    // says eight lanes, so the first marker asked for is missing, and the subscript error must
    // reach the caller rather than give a shortened report.
    Lane_Marks().clear();
    EXPECT_EQ(Error_Number_Of([&] { File_Properties_Report(recording(), Lane_Marks()); }), errSubscript);
}

}  // namespace
}  // namespace kv::test
