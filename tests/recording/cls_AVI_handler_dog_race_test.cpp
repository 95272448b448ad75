// The dog-race members of the recording object on a qd2 recording whose header carries the
// `tessivar` section, and the capture record's goal compensation and camera number.
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

#include "dormant_recordings.h"

namespace kv::test {
namespace {

// Builds the recordings for these tests. A test can vary two things: the goal compensation put
// into every capture record, and whether the header gets the section that the members under test
// read and write.
class DogRaceTest : public KvTest {
protected:
    // A recording of two frames whose capture records carry `compensation` and camera 3.
    std::string race(int16_t compensation = 0, bool section = true) {
        // The writer calls the lambda for the record of a frame. The compensation is captured by
        // value, and the clocks of neighbouring frames lie 40 apart.
        return Write_QD_With_Header(temp_path("race.qd2"), 2, Default_Header_Text(2, false, section),
                                    [compensation](int64_t frame, int) {
                                        tools::Capture_Record record;
                                        record.capture_mill = static_cast<uint32_t>(1000 + 40 * frame);
                                        record.goal_compensation = compensation;
                                        record.camera_number = 3;
                                        return std::optional(record);
                                    });
    }
};

TEST_F(DogRaceTest, TextPropertiesGoToTheSection) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(race()));
    using Let = void (cls_AVI_handler::*)(const std::string&);
    using Get = std::string (cls_AVI_handler::*)();
    // Let and get share one name, so the two member pointer types pick the right overload in each
    // row.
    const struct {
        Let let;
        Get get;
        const char* element;
    } properties[] = {
        {&cls_AVI_handler::Tessi_start_DateTime, &cls_AVI_handler::Tessi_start_DateTime, "tessi_start_datetime"},
        {&cls_AVI_handler::Tessi_Box_delay, &cls_AVI_handler::Tessi_Box_delay, "tessi_box_delay"},
        {&cls_AVI_handler::Tessi_event, &cls_AVI_handler::Tessi_event, "tessi_event"},
        {&cls_AVI_handler::Tessi_Heat_ID, &cls_AVI_handler::Tessi_Heat_ID, "tessi_heat_ID"},
        {&cls_AVI_handler::Tessi_Heat_Name, &cls_AVI_handler::Tessi_Heat_Name, "tessi_heat_name"},
        {&cls_AVI_handler::Tessi_Heat_Length, &cls_AVI_handler::Tessi_Heat_Length, "tessi_heat_length"},
        {&cls_AVI_handler::Tessi_goal_finish, &cls_AVI_handler::Tessi_goal_finish, "tessi_goal_finish"},
        {&cls_AVI_handler::Tessi_goal_split, &cls_AVI_handler::Tessi_goal_split, "tessi_goal_split"},
        {&cls_AVI_handler::Tessi_Split_compensation, &cls_AVI_handler::Tessi_Split_compensation,
         "tessi_split_time_offset"},
    };
    for (const auto& p : properties) {
        const std::string value = std::string("value of ") + p.element;
        (recording.*p.let)(value);
        // The text looked up in the XML below is still the one written, also for the split
        // compensation. The replacement by 0 therefore happens on reading, and the header keeps
        // what it was given.
        EXPECT_EQ((recording.*p.get)(), p.element == std::string("tessi_split_time_offset") ? "0" : value)
            << p.element;  // a compensation that is no number reads as 0
        EXPECT_NE(recording.Header_Document().XML_string().find("<" + std::string(p.element) + ">" + value + "<"),
                  std::string::npos)
            << p.element;
    }
    // These three values are checked through the header text alone, so a wrong element name shows
    // up here even though nothing is read back through the object.
    recording.Tessi_split_firewire_ID("split camera");
    recording.Tessi_goal_firewire_ID("goal camera");
    recording.Phidget_serial("12345");
    const std::string text = recording.Header_Document().XML_string();
    for (const char* element : {"<tessi_split_firewire_ID>split camera<", "<tessi_goal_firewire_ID>goal camera<",
                                "<tessi_ph_serial>12345<"})
        EXPECT_NE(text.find(element), std::string::npos) << element;
}

TEST_F(DogRaceTest, BoxesKeepTheirDogsTimesAndFrames) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(race()));
    // Box 2 gets a different value in every member, and the two heat times differ by their index
    // (0 holds 31250, 1 holds 15125), so mixed-up slots would be noticed. Box 3 is left alone to
    // show the defaults.
    recording.Tessi_Dog_name(2, "Rex");
    recording.Tessi_dead_heat(2, true);
    recording.Tessi_Heat_Click_Time(2, 123456);
    recording.Tessi_Heat_time(2, 0, 31250);
    recording.Tessi_Heat_time(2, 1, 15125);
    recording.Tessi_heat_frame(2, 70000);  // beyond 16 bits: an hour of fields
    recording.Tessi_split_frame(2, 350);
    EXPECT_EQ(recording.Tessi_Dog_name(2), "Rex");
    EXPECT_EQ(recording.Tessi_Dog_name(3), "dog name");
    EXPECT_TRUE(recording.Tessi_dead_heat(2));
    EXPECT_FALSE(recording.Tessi_dead_heat(3));
    EXPECT_EQ(recording.Tessi_Heat_Click_Time(2), 123456);
    EXPECT_EQ(recording.Tessi_Heat_time(2, 0), 31250);
    EXPECT_EQ(recording.Tessi_Heat_time(2, 1), 15125);
    EXPECT_EQ(recording.Tessi_heat_frame(2), 70000);
    EXPECT_EQ(recording.Tessi_split_frame(2), 350);
    EXPECT_EQ(Error_Number_Of([&] { recording.Tessi_Dog_name(9); }), errObjectNotSet) << "boxes 1 to 8";
}

TEST_F(DogRaceTest, TheStartOnThePcClockIsStoredAsDecimalText) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(race()));
    // The get turns the element's text into a number. It can only fail until a number has been
    // written, which the next step does with 250.
    EXPECT_EQ(Error_Number_Of([&] { recording.Tessi_start_PC_mill(); }), errTypeMismatch)
        << "the default text is the element's name";
    recording.Tessi_start_PC_mill(250);
    EXPECT_NE(recording.Header_Document().XML_string().find("<tessi_start_PC_mill>250<"), std::string::npos);
    EXPECT_EQ(recording.Tessi_start_PC_mill(), 250);

    // This start belongs to a numbered heat and is read back through the header document's own
    // member, separately from the dog race's single start value above.
    recording.Start_PC_Mill_time(2, 98765);
    EXPECT_EQ(recording.Header_Document().Start_PC_mill(2), 98765) << "the regatta heat's start";
}

TEST_F(DogRaceTest, GoalCompensationPrefersTheCaptureRecordOverAZeroHeader) {
    const struct {
        int16_t in_record;
        const char* in_header;
        const char* expected;
    } cases[] = {{35, "0", "35"}, {35, "12", "12"}, {0, "0", "0"}, {0, "12", "12"}, {-5, "0", "0"}};
    // A header value other than 0 wins: 35 in the record and 12 in the header give 12. With 0 in
    // the header the record's 35 is taken, but a record value of -5 is not, and the answer stays
    // 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in_record << " " << c.in_header);
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(race(c.in_record)));
        // The compensation in the record is only known once a frame has been read, so this must
        // come before the get.
        ASSERT_TRUE(recording.Read_Frame(1, 1));
        recording.Tessi_Goal_compensation(c.in_header);
        EXPECT_EQ(recording.Tessi_Goal_compensation(), c.expected);
    }
}

TEST_F(DogRaceTest, TheCameraComesFromTheFramesCaptureRecord) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(race()));
    // The camera number is not part of the header: it is 0 after opening and becomes 3 with the
    // first frame read.
    EXPECT_EQ(recording.Tessi_Camera(), 0) << "before any frame was read";
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    EXPECT_EQ(recording.Tessi_Camera(), 3);
}

TEST_F(DogRaceTest, WithoutTheSectionTheMembersFailButTheGoalSplitLetIsSilent) {
    cls_AVI_handler recording;
    // The same file without the section: reading the event raises an error, while the box delay
    // below answers 0 instead.
    ASSERT_TRUE(recording.Open_File(race(0, false)));
    EXPECT_EQ(Error_Number_Of([&] { recording.Tessi_event(); }), errObjectNotSet);
    EXPECT_EQ(Error_Number_Of([&] { recording.Tessi_goal_finish("x"); }), 0) << "the section's own flush";
    // Takes the reports gathered so far, so that those of the goal finish are not mixed up with
    // the goal split that follows.
    take_error_reports();
    EXPECT_EQ(Error_Number_Of([&] { recording.Tessi_goal_split("x"); }), 0);
    EXPECT_EQ(recording.Tessi_Box_delay(), "0");
}

}  // namespace
}  // namespace kv::test
