// The header-backed properties of the recording object: which setters rewrite the file at once
// and which change only the document, and the plain facts of the open file.
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

#include "recording_writer_files.h"

#include <concepts>
#include <filesystem>
#include <functional>

namespace kv::test {
namespace {

// The integer template below must exist beside this overload: a number would otherwise convert to
// bool, and 7 would read as True.
std::string Text(bool value) { return value ? "True" : "False"; }
template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string Text(T value) {
    return std::to_string(value);
}

// Each test works on copies of one template recording, so a setter that writes its file cannot
// disturb another case.
class PropertiesTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        tools::Header_Spec header;
        // Heat 1 needs start times other than zero. The rows for Clear_Multi_Start and Clear_Heats
        // expect 0 afterwards, and a row whose value is already there before its setter runs stops
        // the test.
        header.heats[0].start_local_mill = 1000;
        header.heats[0].start_pc_mill = 2000;
        template_ = Write_Plain_QD(temp_path("template.qd2"), 2, header, 2);
    }
    std::string copy(const std::string& name) {
        const std::string path = temp_path(name);
        // Overwriting lets a test ask for the same name twice and get a fresh copy each time.
        std::filesystem::copy_file(template_, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    std::string template_;
};

// One setter with the means to check it. Everything is compared as text, so that flags, numbers,
// names and joined coordinates fit one table.
struct Property_Row {
    std::string name;
    std::function<void(cls_AVI_handler&)> set;
    std::function<std::string(cls_AVI_handler&)> read;
    std::string value;  // what `read` gives after `set`
    // Checked in two ways: whether the file's bytes differ right after the setter, and whether a
    // newly opened handler reads the new value.
    bool writes_file;
};

TEST_F(PropertiesTest, WhichSettersWriteTheFileAtOnce) {
    using R = cls_AVI_handler;
    // Some setters share a target and differ in saving: Num_Lanes, Heat_ID and Set_Goal_Line
    // change the document, while Lane_count, Update_Heat_ID and Fix_Goal_Line also write the file.
    // Heat_result and Heat_time are each read through the other's getter, so both must use the
    // same field. The rotated row reads Stream_rotated(1), because rotated() would still give the
    // state from the last opening.
    const std::vector<Property_Row> rows = {
        {"Show_goalline", [](R& r) { r.Show_goalline(false); }, [](R& r) { return Text(r.Show_goalline()); }, "False", false},
        {"rotated", [](R& r) { r.rotated(true); }, [](R& r) { return Text(r.Stream_rotated(1)); }, "True", true},
        {"Stream_rotated", [](R& r) { r.Stream_rotated(2, true); }, [](R& r) { return Text(r.Stream_rotated(2)); }, "True", true},
        {"Lanes_flipped", [](R& r) { r.Lanes_flipped(true); }, [](R& r) { return Text(r.Lanes_flipped()); }, "True", false},
        {"Lanes_Visible", [](R& r) { r.Lanes_Visible(false); }, [](R& r) { return Text(r.Lanes_Visible()); }, "False", false},
        {"Lanes_locked", [](R& r) { r.Lanes_locked(true); }, [](R& r) { return Text(r.Lanes_locked()); }, "True", true},
        {"Lanes_reversed", [](R& r) { r.Lanes_reversed(true); }, [](R& r) { return Text(r.Lanes_reversed()); }, "True", false},
        {"Event_name", [](R& r) { r.Event_name("Sprint"); }, [](R& r) { return r.Event_name(); }, "Sprint", true},
        {"Set_Goal_Line", [](R& r) { r.Set_Goal_Line(10, 20, 30, 40); },
         [](R& r) {
             // Get_Goalline returns its result through reference parameters, so the four values
             // are joined into one string for the row.
             int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
             r.Get_Goalline(x1, y1, x2, y2);
             return Text(x1) + "," + Text(y1) + "," + Text(x2) + "," + Text(y2);
         },
         "10,20,30,40", false},
        {"Fix_Goal_Line", [](R& r) { r.Fix_Goal_Line(1, 2, 3, 4); },
         [](R& r) {
             int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
             r.Get_Goalline(x1, y1, x2, y2);
             return Text(x1) + "," + Text(y1) + "," + Text(x2) + "," + Text(y2);
         },
         "1,2,3,4", true},
        {"Start_Lane_Zero", [](R& r) { r.Start_Lane_Zero(true); }, [](R& r) { return Text(r.Start_lane()); }, "0", false},
        {"Lane_count", [](R& r) { r.Lane_count(7); }, [](R& r) { return Text(r.Lane_count()); }, "7", true},
        {"Num_Lanes", [](R& r) { r.Num_Lanes(5); }, [](R& r) { return Text(r.Lane_count()); }, "5", false},
        {"File_Lane_Pos", [](R& r) { r.File_Lane_Pos(3, 111, 222); },
         [](R& r) { return Text(r.LaneX(3)) + "," + Text(r.LaneY(3)); }, "111,222", false},
        {"Heat_ID", [](R& r) { r.Heat_ID(2, "H2"); }, [](R& r) { return r.Heat_ID(2); }, "H2", false},
        {"Update_Heat_ID", [](R& r) { r.Update_Heat_ID(3, "H3"); }, [](R& r) { return r.Heat_ID(3); }, "H3", true},
        {"Heat_comment", [](R& r) { r.Heat_comment(1, "windy"); }, [](R& r) { return r.Heat_comment(1); }, "windy", false},
        {"Heat_result", [](R& r) { r.Heat_result(1, 4, 61234); }, [](R& r) { return Text(r.Heat_time(1, 4)); }, "61234", false},
        {"Heat_time", [](R& r) { r.Heat_time(1, 5, 62000); }, [](R& r) { return Text(r.Heat_result(1, 5)); }, "62000", false},
        {"Heat_Clicktime", [](R& r) { r.Heat_Clicktime(1, 6, 777); }, [](R& r) { return Text(r.Heat_Clicktime(1, 6)); }, "777", false},
        {"Heat_Goalfield", [](R& r) { r.Heat_Goalfield(1, 7, 88); }, [](R& r) { return Text(r.Heat_Goalfield(1, 7)); }, "88", false},
        {"Start_local_mill", [](R& r) { r.Start_local_mill(2, 36000000); },
         [](R& r) { return Text(r.Header_Document().Start_local_mill(2)); }, "36000000", false},
        {"Start_PC_mill", [](R& r) { r.Start_PC_mill(2, 5000); },
         [](R& r) { return Text(r.Header_Document().Start_PC_mill(2)); }, "5000", false},
        {"Heat_Start_Correction", [](R& r) { r.Heat_Start_Correction(1, -120); },
         [](R& r) { return Text(r.Heat_Start_Correction(1)); }, "-120", true},
        {"Set_Multi_Start", [](R& r) { r.Set_Multi_Start(2); },
         [](R& r) {
             // Local time counts milliseconds since midnight: 11 hours are 39600000 and 11 minutes
             // 660000, together 40260000. The tick is a separate count, hence the second number.
             return Text(r.Header_Document().Start_local_mill(2)) + "," + Text(r.Header_Document().Start_PC_mill(2));
         },
         "40260000,1000", true},  // 11:11:00 on the test clock, its tick 1000
        {"Clear_Multi_Start", [](R& r) { r.Clear_Multi_Start(1); },
         [](R& r) {
             // Before the call this reads 1000,2000 from the template's heat 1; both fields have
             // to be cleared.
             return Text(r.Header_Document().Start_local_mill(1)) + "," + Text(r.Header_Document().Start_PC_mill(1));
         },
         "0,0", true},
        {"Clear_Heats", [](R& r) { r.Clear_Heats(); }, [](R& r) { return Text(r.Header_Document().Start_local_mill(1)); },
         "0", false},
        {"Set_stream_active", [](R& r) { r.Set_stream_active(1, false); }, [](R& r) { return Text(r.pos_Active(1)); },
         "False", true},
        {"Camera_pos", [](R& r) { r.Camera_pos(2, 3); }, [](R& r) { return Text(r.Camera_pos(2)); }, "3", false},
        {"Kelvaron_Marathon_Class_Name", [](R& r) { r.Kelvaron_Marathon_Class_Name(1, "K1"); },
         [](R& r) { return r.Kelvaron_Marathon_Class_Name(1); }, "K1", false},
        {"Kelvaron_Marathon_Class_Start", [](R& r) { r.Kelvaron_Marathon_Class_Start(2, "10:00"); },
         [](R& r) { return r.Kelvaron_Marathon_Class_Start(2); }, "10:00", false},
    };

    for (const Property_Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A file of its own for each row, named after the property, so no row starts from what an
        // earlier one saved.
        const std::string path = copy(row.name + ".qd2");
        const std::string before = Read_File_Bytes(path);
        {
            cls_AVI_handler recording;
            ASSERT_TRUE(recording.Open_File(path));
            ASSERT_NE(row.read(recording), row.value) << "the row must change something";
            row.set(recording);
            EXPECT_EQ(row.read(recording), row.value) << "the document holds the change";
            // Compared while the handler is still open, so a save delayed until closing would not
            // count as writing at once.
            EXPECT_EQ(Read_File_Bytes(path) != before, row.writes_file);
        }
        cls_AVI_handler reader;
        ASSERT_TRUE(reader.Open_File(path));
        // For a row that does not write, the new handler must read something other than the row's
        // value. That is conclusive only because the value was shown above to differ from the
        // template's.
        EXPECT_EQ(row.read(reader) == row.value, row.writes_file) << "what the file holds";
    }
}

TEST_F(PropertiesTest, StreamActivityByCameraPosition) {
    const std::string path = copy("positions.qd2");
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    const std::string before = Read_File_Bytes(path);
    // A position without a stream is reported by the return value and leaves the file untouched.
    EXPECT_FALSE(recording.Set_stream_active(3, false)) << "no stream at camera position 3";
    EXPECT_EQ(Read_File_Bytes(path), before);
    EXPECT_EQ(recording.Active_Streams(), 2);
    // The argument is a camera position, not a stream number. Position 1 leads to stream 2 here,
    // so that stream goes inactive, stream 1 stays active and the count drops from 2 to 1.
    ASSERT_TRUE(recording.Set_stream_active(1, false));  // the highest stream at position 1
    EXPECT_FALSE(recording.Header_Document().Stream_Active(2));
    EXPECT_TRUE(recording.Header_Document().Stream_Active(1));
    EXPECT_EQ(recording.Active_Streams(), 1);
}

TEST_F(PropertiesTest, RotatedReadsTheStreamTableOfTheLastOpen) {
    const std::string path = copy("turn.qd2");
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_FALSE(recording.rotated());
    // The setter saves the flag, but the getter answers from the table filled by Open_File.
    // Opening the same path again, even on the same object, brings the two together.
    ASSERT_TRUE(recording.rotated(true));
    EXPECT_FALSE(recording.rotated()) << "until the recording is opened again";
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_TRUE(recording.rotated());
}

TEST_F(PropertiesTest, HeatIdOfOneBlankReadsEmpty) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(copy("ids.qd2")));
    // Only a single blank stands for an empty id; two blanks come back unchanged, so the getter
    // does not trim.
    recording.Heat_ID(1, " ");
    recording.Heat_ID(2, "  ");
    recording.Heat_ID(3, "A");
    EXPECT_EQ(recording.Heat_ID(1), "");
    EXPECT_EQ(recording.Heat_ID(2), "  ");
    EXPECT_EQ(recording.Heat_ID(3), "A");
}

TEST_F(PropertiesTest, StartLaneZeroOnlyForLaneZero) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(copy("lanes.qd2")));
    // The flag is derived from the lane number and is true for exactly 0. Negative numbers count
    // as not zero, like 1 and 2.
    for (const auto& [lane, zero] : std::vector<std::pair<int16_t, bool>>{{0, true}, {1, false}, {2, false}, {-1, false}}) {
        recording.Header_Document().Start_lane(lane);
        EXPECT_EQ(recording.Start_Lane_Zero(), zero) << lane;
    }
    // Clearing the flag stores 1 as the start lane, whatever was there before; here it replaces
    // the -1 left by the loop.
    recording.Start_Lane_Zero(false);
    EXPECT_EQ(recording.Start_lane(), 1);
}

TEST_F(PropertiesTest, FileFactsAndTheClosedObject) {
    const std::string path = copy("facts.qd2");
    cls_AVI_handler recording;
    // Without a file name these getters give 0 or a null pointer and raise nothing.
    EXPECT_EQ(recording.File_size(), 0) << "no file name";
    EXPECT_EQ(recording.Heat_time(1, 1), 0) << "no file name: the header is not read";
    EXPECT_EQ(recording.Frame_address(), nullptr);
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.File_size(), static_cast<int64_t>(std::filesystem::file_size(path)));
    EXPECT_EQ(recording.Computer_name(), "CAPTURE-PC");
    EXPECT_EQ(recording.Program_ID(), "Kelvaron Capture");
    // The three parts are strings, so this joins them and does not add them up.
    EXPECT_EQ(recording.Program_Major() + recording.Program_Minor() + recording.Program_Revision(), "100");
    EXPECT_EQ(recording.OS_version(), "5.1Service Pack 3");
    EXPECT_TRUE(recording.is_Kelvaron());
    EXPECT_EQ(recording.Active_Streams(), 2);
    // A frame has to be read first; the address is then that of the handler's own frame buffer.
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    EXPECT_EQ(recording.Frame_address(), recording.Frame_Data().data());

    recording.Close_File();
    EXPECT_FALSE(recording.File_open());
    // Closing ends access to the file but keeps its name.
    EXPECT_EQ(recording.File_name(), path);
    recording.File_name("");
    EXPECT_EQ(recording.Current_File_Suffix(), "");
    // The suffix is cut from the name alone, with its letter case kept and no file opened at that
    // path.
    recording.File_name("/a/b/HEAT.Qd2");
    EXPECT_EQ(recording.Current_File_Suffix(), "Qd2");
}

TEST_F(PropertiesTest, FileSizeBeyondTwoGigabytes) {
    const std::string path = temp_path("big.qd2");
    Write_File_Bytes(path, "");
    // 3000000000 exceeds 2147483647, the largest signed 32-bit number, so a size passed through
    // such a type would come out wrong. Setting the name is enough; the file is never opened as a
    // recording.
    std::filesystem::resize_file(path, 3'000'000'000);  // sparse
    cls_AVI_handler recording;
    recording.File_name(path);
    EXPECT_EQ(recording.File_size(), 3'000'000'000);
}

TEST_F(PropertiesTest, HasXmlHeaderByKindInAnyLetterCase) {
    const std::vector<std::pair<std::string, bool>> names = {
        {"a.qd2", true}, {"a.QD2", true}, {"a.qd1", true}, {"a.Qd1", true}, {"a.vdv", false},
        {"a.dv", false}, {"a.avi", false}, {"a.txt", false}, {"noname", false},
    };
    cls_AVI_handler recording;
    for (const auto& [name, has] : names) {
        // Nothing is opened in this loop, so the answer rests on the suffix alone. An avi name
        // gives false here, and only opening a file that has the chunk turns it to true.
        recording.File_name(temp_path(name));
        EXPECT_EQ(recording.Has_XML_header(), has) << name;
    }
    ASSERT_TRUE(recording.Open_File(Copy_Fixture("pal_audio_info_qdxm.avi", temp_path("q.AVI"))));
    EXPECT_TRUE(recording.Has_XML_header()) << "an AVI with its QDXM chunk";
}

TEST_F(PropertiesTest, FailuresPassToTheCaller) {
    cls_AVI_handler recording;
    // A name without Open_File leaves the header document empty, and reading a field from it
    // raises instead of giving an empty string.
    recording.File_name(temp_path("x.qd2"));
    try {
        recording.Event_name();
        ADD_FAILURE() << "an empty document has no event name";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errObjectNotSet);
    }
    ASSERT_TRUE(recording.Open_File(copy("wide.qd2")));
    // The setter accepts 40000 into the document; the 16-bit getter raises errOverflow, since
    // 32767 is its limit. The Y value of the same lane stays readable.
    recording.File_Lane_Pos(1, 40000, 5);
    try {
        recording.LaneX(1);
        ADD_FAILURE() << "40000 is no 16-bit value";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errOverflow);
    }
    EXPECT_EQ(recording.LaneY(1), 5);
    // Index 6 is still accepted and gives 0, while 7 raises.
    EXPECT_THROW(recording.Pos_In_File(7), RuntimeError);
    EXPECT_EQ(recording.Pos_In_File(6), 0);
}

TEST_F(PropertiesTest, ThePlayerIndexIsKept) {
    cls_AVI_handler recording;
    recording.Player_index(4);
    EXPECT_EQ(recording.p_index(), 4);
}

TEST_F(PropertiesTest, CameraDataOfTheFrameInTheBuffer) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(Copy_Fixture("pal_timecode.dv", temp_path("cam.dv"))));
    EXPECT_FALSE(recording.Wide_Screen()) << "raw DV is not DV content of the frame buffer";
    // Loads frame 2 into the buffer. The timecode text, the camera values and the frame written
    // below all describe this buffered frame.
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    const std::string text = recording.Timecode_string();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix. Of the later fields only the labels are looked for, not their values.
    EXPECT_EQ(text.rfind("\r\nRec. date 2009-05-17 14:03:22\r\nTimecode: 10:20:30 frame: 1\r\nShutterspeed 1/0\r\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("\r\nIris = "), std::string::npos);
    EXPECT_NE(text.find("\r\nAE mode = "), std::string::npos);
    EXPECT_NE(text.find("\r\nAGC = "), std::string::npos);
    EXPECT_NE(text.find("\r\nFocal length = "), std::string::npos);
    EXPECT_NE(text.find("\r\nZoom = "), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2) == "\r\n", false);
    // Hours and minutes are those of the recording time 14:03:22, not of the timecode 10:20:30.
    EXPECT_EQ(recording.DV_data_hours(), 14);
    EXPECT_EQ(recording.DV_data_minutes(), 3);

    // Writes the buffered frame to a file in the temp folder. A PAL DV frame has 144000 bytes, so
    // frame 2 begins at offset 144000 and the expected content is the fixture from there to its
    // end.
    recording.xWrite_DV_frame();
    EXPECT_EQ(Read_File_Bytes(root_folder() + "/temp/dv_frame.dv"),
              Read_File_Bytes(Fixture("pal_timecode.dv")).substr(144000));

    ASSERT_TRUE(recording.Open_File(copy("cam.qd2")));
    // Must come before the next check: for a qd recording this question itself loads a frame.
    EXPECT_FALSE(recording.Wide_Screen());
    EXPECT_EQ(recording.Frame_in_store(), 1) << "frame 1 was read for the question";
}

}  // namespace
}  // namespace kv::test
