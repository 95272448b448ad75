// Opening and closing recordings of every kind, and the refusals of files that are not ones.
#include "recording/cls_AVI_handler.h"
#include "recording/drive_type.h"
#include "recording/header_text.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"

#include "recording_files.h"

#include <QImage>
#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace kv::test {
namespace {

using tools::Header_Spec;
using tools::Recording_Spec;

// The tests below write small recordings into the temporary folder, open them and compare the
// getters with the numbers they were written with. The helpers here make those files: a plan goes
// through the recording writer, a fixture is copied with some bytes changed, or a file is filled
// with one byte value. A recording object can open one file after another without a close between,
// and several tests rely on that to see what an open clears. Expected dialogs have to be queued
// before the open that shows them.
class OpenFileTest : public KvTest {
protected:
    // The suffix in `name` matters as much as the plan: the same plan is written as .qd1, .QD2 and
    // .Qd2 to show that each of them opens.
    std::string qd(const std::string& name, Recording_Spec plan) {
        const std::string path = temp_path(name);
        tools::Write_QD_Recording(path, plan);
        return path;
    }
    // A plan whose header text is `xml`: one stream, two frames.
    static Recording_Spec with_xml(std::string xml) {
        // Only the header text is replaced. The layout and the two frames stay those of an
        // ordinary plan, so a refusal comes from the text alone.
        Recording_Spec plan = Quick_Plan(2);
        plan.xml = std::move(xml);
        return plan;
    }
    // `frames` defaults to the two frames that with_xml() writes, so a test that passes only a
    // stream count has just that one number out of the ordinary.
    static std::string header_text(int32_t streams, int64_t frames = 2) {
        Header_Spec header;
        header.num_streams = streams;
        header.num_frames = frames;
        return tools::Build_Header_XML(header);
    }
    std::string bytes_file(const std::string& name, size_t size) {
        const std::string path = temp_path(name);
        // The filler is not zero and forms no header. It serves the length limit (99 bytes
        // refused, 100 opened as .dv) and the suffix that no reader takes.
        Write_File_Bytes(path, std::string(size, '\x55'));
        return path;
    }
    // A copy of a fixture with `bytes` put at `offset`.
    std::string patched_fixture(const std::string& fixture, const std::string& name, size_t offset,
                                const std::string& bytes) {
        std::string content = Read_File_Bytes(Fixture(fixture));
        // As many bytes are taken out as are put in, so a patch inside the file keeps its length
        // and the offsets after it. "RIFX" at offset 0 changes just the first four bytes. An
        // offset past the end makes replace() throw.
        content.replace(offset, bytes.size(), bytes);
        const std::string path = temp_path(name);
        Write_File_Bytes(path, content);
        return path;
    }
    // The dialog text is compared as a whole, so the blank before the line break and the carriage
    // return belong to it.
    static std::string open_error(const std::string& path, const std::string& error) {
        return "File: " + path + " Open error! \r\n" + error;
    }
};

// One row of the table in OpenCases. `make` is a function, so each file is written when its turn
// comes, and `message` gets the path because some texts contain it.
struct Open_Case {
    std::string name;
    std::function<std::string()> make;  // makes the file, gives its path
    bool opens;
    // The message shown, built from the path; none when empty.
    std::function<std::string(const std::string& path)> message;
    // True where the failure must also leave an error report besides the dialog. The loop checks
    // both ways, so a report in a row that leaves this false fails the test.
    bool error_report = false;
};

// Runs each row with a recording object of its own and checks the result, the open state, the file
// number, the dialogs and the error reports together. The checks are EXPECTs, so one failing row
// does not hide the rows after it.
TEST_F(OpenFileTest, OpenCases) {
    auto no_message = [](const std::string&) { return std::string(); };
    auto message = [](std::string text) { return [text](const std::string&) { return text; }; };
    auto open_error_of = [this](std::string error) {
        // The error text is captured by value because the parameter is gone by the time the row's
        // message is built.
        return [this, error](const std::string& path) { return open_error(path, error); };
    };
    // Expected where a stream count is 0 or 9, and where a vdv file ends inside its header record.
    const std::string subscript = "9 Subscript out of range";
    // Expected where the header text gives no usable document: a length field of 0 or below, a
    // text cut by a zero byte, or text that is no XML. Only the two length cases expect an error
    // report as well.
    const std::string not_set = "91 Object variable or With block variable not set";
    // The limit is written out as a number here, while the files are sized from
    // Largest_Header_Text. If that constant changes, compare this text with the message again.
    const std::string oversized = "5 The recording's header text is longer than 1048576 bytes: no recording's header is that long";
    // A valid header text of `bytes` bytes (blanks after the document).
    auto header_of_length = [](size_t bytes) {
        std::string xml = header_text(1);
        // `bytes` must be at least the length of the document itself: the subtraction is unsigned,
        // and a smaller value would wrap round to an enormous count of blanks.
        return xml + std::string(bytes - xml.size(), ' ');
    };
    auto qd_with_header_of = [&](const std::string& name, size_t bytes) {
        Recording_Spec plan = with_xml(header_of_length(bytes));
        plan.layout.write_marker = false;
        // The frames have to start behind the text. The text begins after 20 bytes, and 100 bytes
        // of room follow it, so a text of 1000 bytes would put the data at 1120. The usual offset,
        // near 100000, would lie inside a text of the largest size.
        plan.layout.data_offset = 20 + static_cast<int64_t>(bytes) + 100;
        return qd(name, plan);
    };
    auto avi_with_header_of = [&](const std::string& name, const std::string& xml) {
        tools::AVI_Spec plan;
        plan.qdxm_xml = xml;
        return tools::Write_DV_AVI(temp_path(name), plan).path;
    };

    // The rows hold references to the lambdas above and to the fixture, so the table can only be
    // used inside this test.
    const std::vector<Open_Case> cases = {
        {"qd2", [&] { return qd("a.qd2", Quick_Plan(3)); }, true, no_message},
        {"qd1", [&] { return qd("a.qd1", Quick_Plan(3)); }, true, no_message},
        {"qd2 suffix in capitals, from a camera card", [&] { return qd("CARD.QD2", Quick_Plan(3)); }, true,
         no_message},
        {"qd2 suffix in mixed case", [&] { return qd("mixed.Qd2", Quick_Plan(3)); }, true, no_message},
        {"vdv",
         [&] {
             const std::string path = temp_path("old.vdv");
             Write_VDV(path, {});
             return path;
         },
         true, no_message},
        {"avi", [&] { return Copy_Fixture("pal_audio_info.avi", temp_path("a.avi")); }, true, no_message},
        {"AVI in capitals", [&] { return Copy_Fixture("pal_audio_info.avi", temp_path("B.AVI")); }, true, no_message},
        {"avi with its QDXM header", [&] { return Copy_Fixture("pal_audio_info_qdxm.avi", temp_path("q.avi")); }, true,
         no_message},
        {"raw PAL dv", [&] { return Copy_Fixture("pal_timecode.dv", temp_path("p.dv")); }, true, no_message},
        {"raw NTSC DV in capitals", [&] { return Copy_Fixture("ntsc.dv", temp_path("N.DV")); }, true, no_message},
        {"99 bytes", [&] { return bytes_file("short.dv", 99); }, false, message("Corrupt file, (Invalid file length)")},
        {"100 bytes", [&] { return bytes_file("least.dv", 100); }, true, no_message},
        {"missing file", [&] { return temp_path("missing.qd2"); }, false, no_message},
        {"unknown suffix", [&] { return bytes_file("notes.txt", 200); }, false,
         [](const std::string& path) { return "cls_AVI_handler can't open this file type! " + path; }},
        {"qd2 with another magic",
         [&] {
             // The row expects a normal open: a different magic alone does not make a .qd2 file
             // refused.
             Recording_Spec plan = Quick_Plan(2);
             plan.layout.magic = "ABCD";
             return qd("magic.qd2", plan);
         },
         true, no_message},
        {"avi that is no RIFF file",
         [&] { return patched_fixture("pal_audio_info.avi", "rifx.avi", 0, "RIFX"); }, false,
         message("GET_AVI_Indexes, empty file!")},
        {"qd2 with XML length 0",
         [&] {
             // The header text is still written in full. Only the field that gives its length says
             // 0, so the reader takes no text and finds no document.
             Recording_Spec plan = Quick_Plan(2);
             plan.layout.xml_length_field = 0;
             return qd("xml0.qd2", plan);
         },
         false, open_error_of(not_set), true},
        {"qd2 with a negative XML length",
         [&] {
             // A negative length must end like a length of 0, with the same message and an error
             // report, and not be turned into a huge unsigned size.
             Recording_Spec plan = Quick_Plan(2);
             plan.layout.xml_length_field = -5;
             return qd("xmlneg.qd2", plan);
         },
         false, open_error_of(not_set), true},
        {"qd2 with a huge XML length: the text still ends at its first zero byte",
         [&] {
             Recording_Spec plan = Quick_Plan(2);
             plan.layout.xml_length_field = 0x7FFFFFFF;
             return qd("xmlhuge.qd2", plan);
         },
         true, no_message},
        {"qd2 whose header says 0 streams", [&] { return qd("s0.qd2", with_xml(header_text(0))); }, false,
         open_error_of(subscript)},
        {"qd2 whose header says 9 streams", [&] { return qd("s9.qd2", with_xml(header_text(9))); }, false,
         open_error_of(subscript)},
        {"qd2 with a zero byte after its document",
         [&] { return qd("zero_after.qd2", with_xml(header_text(1) + std::string(1, '\0') + "<left_over>")); }, true,
         no_message},
        {"qd2 with a zero byte inside its XML",
         [&] {
             std::string xml = header_text(1);
             // "<file_data>" is 11 characters long, so the zero byte lands directly behind the
             // opening tag. The text then ends with that element still open, unlike the row
             // before, where the zero byte follows a complete document.
             xml.insert(xml.find("<file_data>") + 11, 1, '\0');
             return qd("zero_inside.qd2", with_xml(xml));
         },
         false, open_error_of(not_set)},
        {"qd2 whose header is no XML", [&] { return qd("garbage.qd2", with_xml("no header here")); }, false,
         open_error_of(not_set)},
        {"vdv with 9 streams",
         [&] {
             // The single frame keeps the file small; the stream count is what gets it refused.
             const std::string path = temp_path("nine.vdv");
             Write_VDV(path, {.streams = 9, .frames = 1});
             return path;
         },
         false, open_error_of(subscript)},
        {"vdv cut inside its header record",
         [&] {
             const std::string path = temp_path("cut.vdv");
             // The file is 4 + 4 + 200 = 208 bytes long while its record claims 21974, so the
             // header record runs out of bytes long before its end.
             Write_File_Bytes(path, std::string("VNDV") + LE32_Bytes(21974) + std::string(200, '\0'));
             return path;
         },
         false, open_error_of(subscript)},
        {"qd2 whose header text is as long as a header may be",
         [&] { return qd_with_header_of("longest.qd2", Largest_Header_Text); }, true, no_message},
        {"qd2 whose header text is longer than a header may be",
         [&] { return qd_with_header_of("too_long.qd2", Largest_Header_Text + 1); }, false, open_error_of(oversized)},
        {"avi whose header chunk holds a text longer than a header may be",
         [&] { return avi_with_header_of("too_long.avi", header_of_length(Largest_Header_Text + 1)); }, false,
         open_error_of(oversized)},
        {"avi whose large header chunk holds a short text",
         [&] { return avi_with_header_of("roomy.avi", header_text(1) + std::string(2 * Largest_Header_Text, '\0')); },
         true, no_message},
        {"avi claiming a frame width beyond what the codec makes",
         [&] {
             const std::string movi = Movie_List(Chunk("00dc", "frame-1!"));
             Main_Header_Fields main;
             main.width = 100000;
             // The index entry is a sound one: flags 16 mark a key frame, offset 4 points just
             // behind the "movi" tag, and size 8 is the length of "frame-1!". With a usable index,
             // the width is the only thing left to refuse.
             const std::string idx1 = Chunk("idx1", "00dc" + LE32_Bytes(16) + LE32_Bytes(4) + LE32_Bytes(8));
             const std::string path = temp_path("wide.avi");
             Write_File_Bytes(path, Avi_File(main, Dv_Video_Stream(), movi + idx1));
             return path;
         },
         false,
         open_error_of("5 The picture size in the file (100000 x 576) is larger than the DV codec makes (720 x 576)")},
    };

    for (const Open_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file has to exist before the message is built, as the message may hold its path.
        const std::string path = c.make();
        const std::string shown = c.message(path);
        // Nothing is queued for a row without a message, so a dialog that appears there counts as
        // unexpected and fails the row.
        if (!shown.empty()) dialogs.answer_message(shown, platform::vbOK);
        cls_AVI_handler recording;
        EXPECT_EQ(recording.Open_File(path), c.opens);
        EXPECT_EQ(recording.File_open(), c.opens);
        EXPECT_EQ(recording.file_num() > 0, c.opens);
        EXPECT_TRUE(dialogs.unexpected().empty()) << ::testing::PrintToString(dialogs.unexpected());
        // A queued answer that is left over means the expected message was never shown, or was
        // shown with another text.
        EXPECT_TRUE(dialogs.unanswered().empty()) << ::testing::PrintToString(dialogs.unanswered());
        // Taking the reports also empties them, so the next row starts with none.
        EXPECT_EQ(!take_error_reports().empty(), c.error_report);
        dialogs.clear();
    }
}

TEST_F(OpenFileTest, TraceLinesMarkWhereAnOpenEnded) {
    trace.set_viewer_present(true);
    cls_AVI_handler recording;
    // Searches every line traced so far for a part of it, not just those of the latest open. That
    // is why each check uses a path or a mark that no earlier open in this test should have
    // traced.
    auto traced = [&](const std::string& text) {
        return std::any_of(trace.lines().begin(), trace.lines().end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    const std::string missing = temp_path("missing.qd2");
    EXPECT_FALSE(recording.Open_File(missing));
    EXPECT_TRUE(traced("*cls_AVI_handler Open_file, File_name = " + missing));
    EXPECT_TRUE(traced("*OF1, filename = " + missing));

    const std::string notes = bytes_file("notes.txt", 200);
    dialogs.answer_message("cls_AVI_handler can't open this file type! " + notes, platform::vbOK);
    EXPECT_FALSE(recording.Open_File(notes));
    EXPECT_TRUE(traced("*cls_AVI_handler Open_file, m_file_suffix  = txt"));
    EXPECT_TRUE(traced("*OF3"));

    const std::string empty_index = temp_path("empty.avi");
    Main_Header_Fields main;
    // The movie list has no frames and the index chunk no entries. The file is a well-formed AVI,
    // but its index count is 0, and that is where the open has to end.
    Write_File_Bytes(empty_index, Avi_File(main, Dv_Video_Stream(), Movie_List() + Chunk("idx1", "")));
    EXPECT_FALSE(recording.Open_File(empty_index));
    EXPECT_TRUE(traced("*OF5"));
    EXPECT_TRUE(traced("* cls_AVI_handler Initialize***, M_index = 0"));
}

// Opens a recording of two streams with four frames each and checks what comes from the header,
// what comes from the file length and what is calculated from both.
TEST_F(OpenFileTest, QdRecordingGivesItsHeaderStreamsAndGeometry) {
    Header_Spec header;
    header.event_name = "Regatta Malmö";
    header.streams = {{.active = true, .rotated = true, .camera_pos = "2", .selrect_top = 10, .selrect_bottom = 500,
                       .selrect_left = 20, .selrect_right = 700},
                      {.active = false}};
    // The arguments are four frames, two streams and the header. Fields count two for each frame
    // of one stream (4 x 2 = 8), while the calculated frames count both streams (also 4 x 2 = 8),
    // so the two equal numbers mean different things.
    const std::string path = qd("heat.qd2", Quick_Plan(4, 2, header));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));

    EXPECT_EQ(recording.File_name(), path);
    EXPECT_EQ(recording.Kind(), Recording_Kind::QD);
    EXPECT_TRUE(recording.DV_Content());
    EXPECT_FALSE(recording.Raw_DV());
    EXPECT_FALSE(recording.Frame_Based());
    EXPECT_EQ(recording.Num_Video_streams(), 2);
    EXPECT_EQ(recording.num_frames(), 4);
    EXPECT_EQ(recording.Num_fields(), 8);
    EXPECT_EQ(recording.num_Calculated_frames(), 8) << "frames of all streams that the file length gives";
    EXPECT_EQ(recording.Width(), 720);
    EXPECT_EQ(recording.Height(), 576);
    EXPECT_FALSE(recording.NTSC());
    // A PAL DV frame is 12 sequences of 150 blocks of 80 bytes: 144000 bytes.
    EXPECT_EQ(recording.Frame_Bytes(), 144000);
    EXPECT_EQ(recording.Milliseconds_Per_Frame(), 40);
    EXPECT_EQ(recording.Milliseconds_Per_Field(), 20);
    EXPECT_EQ(recording.frame_rate(), 25);
    // The length is in milliseconds: 4 frames x 40 = 160, without counting the second stream.
    EXPECT_EQ(recording.Clip_length(), 160);
    EXPECT_EQ(recording.QDX_File_Header().data_offset, 100005);
    // Positions count from 1, so 21 is the byte behind the first 20.
    EXPECT_EQ(recording.XML_Start(), 21);
    EXPECT_EQ(recording.Header_Document().Event_name(), "Regatta Malmö");
    EXPECT_TRUE(recording.Header_Document().is_Kelvaron());

    const Stream_Info& first = recording.Stream_Table(1);
    EXPECT_TRUE(first.active);
    EXPECT_TRUE(first.rotated);
    EXPECT_EQ(first.camera_position, 2);
    EXPECT_EQ(first.left, 20);
    EXPECT_EQ(first.right, 700);
    EXPECT_EQ(first.top, 10);
    EXPECT_EQ(first.bottom, 500);
    // The size follows from the selection rectangle, 700 - 20 = 680 wide and 500 - 10 = 490 high,
    // and not from the 720 x 576 picture.
    EXPECT_EQ(first.width, 680);
    EXPECT_EQ(first.height, 490);
    EXPECT_FALSE(recording.Stream_Table(2).rotated);
    // The lookup goes from camera position to stream number. Stream 1 stands at position 2, and a
    // position that no stream has gives 0.
    EXPECT_EQ(recording.stream_from_pos(2), 1);
    EXPECT_EQ(recording.stream_from_pos(3), 0);
}

TEST_F(OpenFileTest, HeaderFrameCountsBeyond16BitsAndZero) {
    // 40000 does not fit a signed 16-bit number and its 80000 fields do not fit an unsigned one,
    // so a narrow counter anywhere on the way would show up here.
    Recording_Spec plan = Quick_Plan(40000);
    plan.written_frames = 2;  // a sparse file of 40000 frames
    plan.xml = header_text(1, 40000);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("long.qd2", plan)));
    EXPECT_EQ(recording.num_frames(), 40000);
    EXPECT_EQ(recording.Num_fields(), 80000);

    plan = Quick_Plan(2);
    // The header claims no frames although two are written. num_frames() follows the header and
    // num_Calculated_frames() the file length, so the two may disagree.
    plan.xml = header_text(1, 0);
    ASSERT_TRUE(recording.Open_File(qd("none.qd2", plan)));
    EXPECT_EQ(recording.num_frames(), 0);
    EXPECT_EQ(recording.num_Calculated_frames(), 2) << "the file length still tells";
}

TEST_F(OpenFileTest, AHeaderLargerThanTheUsualAreaIsReadFromItsOwnDataOffset) {
    Recording_Spec plan = Quick_Plan(2);
    plan.layout.data_offset = 250000;
    plan.layout.write_marker = false;
    const std::string path = qd("offset.qd2", plan);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.QDX_File_Header().data_offset, 250000);
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    // Frame 2 lies one frame of 144000 bytes behind the data offset, and positions count from 1:
    // 250000 + 144000 + 1 = 394001. A reader that kept to the usual offset would land elsewhere.
    EXPECT_EQ(recording.Frame_Position(), 250000 + 144000 + 1);
}

TEST_F(OpenFileTest, VdvRecordGivesStreamsFramesAndCodec) {
    const std::string path = temp_path("old.vdv");
    // The record length differs from the 21974 used for the cut file above, so the value read back
    // must come from the file and not from a fixed size.
    Write_VDV(path, {.record_length = 22000, .streams = 2, .frames = 3, .selection_start = 7, .model_flag = 1});
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.Kind(), Recording_Kind::VDV);
    EXPECT_TRUE(recording.DV_Content());
    EXPECT_EQ(recording.Num_Video_streams(), 2);
    EXPECT_EQ(recording.num_frames(), 3);
    EXPECT_EQ(recording.Num_fields(), 6);
    EXPECT_EQ(recording.video_codec(), "CDVC");
    EXPECT_EQ(recording.Decode_Format().biCompression, FourCC_Of("CDVC"));
    EXPECT_EQ(recording.Decode_Format().biSizeImage, 144000u);
    EXPECT_EQ(recording.Source_Format().biCompression, FourCC_Of("CDVC"));
    EXPECT_EQ(recording.VDV_Header().Record_Length(), 22000);
    EXPECT_EQ(recording.Has_Model(), 1);
    EXPECT_FALSE(recording.Header_Document().is_Kelvaron()) << "a vdv file has no header document";
}

TEST_F(OpenFileTest, RawDvProbesPalAndNtsc) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(Copy_Fixture("pal_timecode.dv", temp_path("pal.dv"))));
    EXPECT_TRUE(recording.Raw_DV());
    EXPECT_FALSE(recording.NTSC());
    EXPECT_EQ(recording.Width(), 720);
    EXPECT_EQ(recording.Height(), 576);
    EXPECT_EQ(recording.Frame_Bytes(), 144000);
    EXPECT_EQ(recording.num_frames(), 2);
    EXPECT_EQ(recording.Num_fields(), 4);
    EXPECT_EQ(recording.Milliseconds_Per_Frame(), 40);
    // Raw DV has no header to name streams, so the count is 0. Its frames are still read as stream
    // 1, so code must not take 0 to mean that nothing can be read.
    EXPECT_EQ(recording.Num_Video_streams(), 0);
    EXPECT_EQ(recording.video_codec(), DV_Codec_Name);
    EXPECT_EQ(recording.Decode_Height(), 576);

    // The same object goes from PAL to NTSC, so every size and rate of the first file has to be
    // replaced.
    ASSERT_TRUE(recording.Open_File(Copy_Fixture("ntsc.dv", temp_path("ntsc.dv"))));
    EXPECT_TRUE(recording.NTSC());
    EXPECT_EQ(recording.Width(), 720);
    EXPECT_EQ(recording.Height(), 480);
    // NTSC has 10 sequences where PAL has 12: 10 x 150 x 80 = 120000 bytes.
    EXPECT_EQ(recording.Frame_Bytes(), 120000);
    EXPECT_EQ(recording.num_frames(), 2);
    // Times are whole milliseconds with the fraction dropped: 1000 / 30 gives 33, and half of that
    // gives 16.
    EXPECT_EQ(recording.Milliseconds_Per_Frame(), 33);
    EXPECT_EQ(recording.Milliseconds_Per_Field(), 16);
    EXPECT_EQ(recording.frame_rate(), 30);
    EXPECT_EQ(recording.Decode_Format().biHeight, 480);
    EXPECT_EQ(recording.Decode_Format().biSizeImage, 120000u);
    EXPECT_EQ(recording.Decode_Height(), 480);
}

TEST_F(OpenFileTest, OpeningClearsWhatThePreviousRecordingLeft) {
    Header_Spec header;
    header.streams = {{.active = true, .rotated = true}, {.active = false}};
    const std::string path = qd("heat.qd2", Quick_Plan(2, 1, header));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // A frame has to be read first, because the capture record is filled by reading. The ASSERTs
    // prove that there is something to clear before the next open is tried.
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    ASSERT_TRUE(recording.Capture_Record().has_value());
    ASSERT_TRUE(recording.Stream_Table(1).rotated);

    ASSERT_TRUE(recording.Open_File(Copy_Fixture("pal_timecode.dv", temp_path("plain.dv"))));
    EXPECT_FALSE(recording.Header_Document().is_Kelvaron());
    EXPECT_TRUE(recording.Header_Document().Kept_Header_Text().empty());
    // Without a header the getter throws instead of returning an empty name, so callers have to
    // know that a header is there before they ask.
    EXPECT_THROW(recording.Header_Document().Event_name(), RuntimeError) << "no header, not the last file's";
    EXPECT_FALSE(recording.Stream_Table(1).rotated);
    EXPECT_FALSE(recording.Capture_Record().has_value());
    EXPECT_FALSE(recording.Frame_Stamp().has_value());
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    EXPECT_FALSE(recording.Frame_Stamp().has_value()) << "a raw DV frame has no race time";

    // Even an open that is refused leaves nothing of the file before.
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    // The file is missing, yet the open has already dropped the old header and capture record. A
    // caller cannot try another file and fall back on the one before without opening it again.
    EXPECT_FALSE(recording.Open_File(temp_path("missing.qd2")));
    EXPECT_FALSE(recording.Header_Document().is_Kelvaron());
    EXPECT_FALSE(recording.Capture_Record().has_value());
}

// A close is milder than an open: the name, the stream and field counts, the header and the last
// capture record stay readable, while the frame count, the width and the codec are reset.
TEST_F(OpenFileTest, CloseKeepsNameStreamsFieldsAndHeaderButNotTheFile) {
    const std::string path = qd("heat.qd2", Quick_Plan(3, 2));
    cls_AVI_handler recording;
    recording.Close_File();  // nothing open: nothing happens
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    recording.Close_File();
    EXPECT_FALSE(recording.File_open());
    EXPECT_EQ(recording.file_num(), 0);
    EXPECT_EQ(recording.File_name(), path);
    EXPECT_EQ(recording.Num_Video_streams(), 2);
    // Three frames of two fields each. This stays at 6 although num_frames() is 0 from here on, so
    // the two no longer agree after a close.
    EXPECT_EQ(recording.Num_fields(), 6);
    EXPECT_EQ(recording.Frame_Bytes(), 144000);
    EXPECT_EQ(recording.num_frames(), 0);
    EXPECT_EQ(recording.Width(), 0);
    EXPECT_EQ(recording.Frame_in_store(), 0);
    // The codec name of a closed recording is the text "0", not an empty string.
    EXPECT_EQ(recording.video_codec(), "0");
    EXPECT_TRUE(recording.Current_File_Suffix().empty());
    EXPECT_TRUE(recording.Header_Document().is_Kelvaron());
    EXPECT_TRUE(recording.Capture_Record().has_value());
    EXPECT_FALSE(recording.Read_Frame(1, 1)) << "nothing to read from";
}

TEST_F(OpenFileTest, ReadOnlyFileOpensForReading) {
    // The file is written first and made read-only afterwards, since the writer needs write
    // access.
    const std::string path = qd("locked.qd2", Quick_Plan(2));
    ::chmod(path.c_str(), 0444);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_TRUE(recording.Read_only());
    EXPECT_TRUE(recording.Read_Frame(1, 1));
}

TEST_F(OpenFileTest, EachOpenRecordingHoldsItsOwnFileNumber) {
    cls_AVI_handler first, second;
    ASSERT_TRUE(first.Open_File(qd("one.qd2", Quick_Plan(1))));
    ASSERT_TRUE(second.Open_File(Copy_Fixture("pal_timecode.dv", temp_path("two.dv"))));
    EXPECT_GT(first.file_num(), 0);
    EXPECT_GT(second.file_num(), 0);
    EXPECT_NE(first.file_num(), second.file_num());
    // Copied before the close, because file_num() gives 0 afterwards.
    const int16_t freed = first.file_num();
    first.Close_File();
    cls_AVI_handler third;
    ASSERT_TRUE(third.Open_File(qd("three.qd2", Quick_Plan(1))));
    // The number given back is the one handed out next, while the second recording still holds its
    // own. A file number kept after a close may therefore belong to another recording.
    EXPECT_EQ(third.file_num(), freed);
}

TEST_F(OpenFileTest, DisplayResourcesAreMadeAtCreationAndOpen) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("heat.qd2", Quick_Plan(1))));
    EXPECT_NE(recording.DriveType(), DRIVE_NO_ROOT_DIR);
    // The drive is simply the first two characters of the path, so a path that begins with /tmp
    // gives "/t".
    EXPECT_EQ(recording.Drive(), temp_path("x").substr(0, 2));
    EXPECT_EQ(recording.Decode_Format().biCompression, FourCC_Of(DV_Codec_Name));
    EXPECT_EQ(DV_Codec_Name, "CDVC") << "the codec check ran at creation";
}

TEST_F(OpenFileTest, RenameMovesTheFileWithinItsFolderAndOpensItAgain) {
    const std::string path = qd("heat.qd2", Quick_Plan(2));
    // This file has one frame and the renamed one has two, so the frame count at the end tells
    // which of them is open.
    const std::string taken = qd("taken.qd2", Quick_Plan(1));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));

    // The refusals come first, while `path` is still the name of the open file. Each of them must
    // leave the recording open under its old name.
    dialogs.answer_message("New file already exists!", platform::vbOK);
    EXPECT_FALSE(recording.rename_file("taken.qd2"));
    EXPECT_TRUE(Error_Flag);
    EXPECT_TRUE(recording.File_open());
    EXPECT_EQ(recording.File_name(), path);

    EXPECT_FALSE(recording.rename_file("../elsewhere.qd2")) << "a name with a folder part moves nothing";
    EXPECT_FALSE(recording.rename_file(""));
    EXPECT_TRUE(recording.File_open());

    // Success means three things at once: the new name is in the same folder, the old file is gone
    // and the recording is open again.
    ASSERT_TRUE(recording.rename_file("renamed.qd2"));
    EXPECT_EQ(recording.File_name(), temp_path("renamed.qd2"));
    EXPECT_TRUE(recording.File_open());
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(recording.num_frames(), 2);
}

TEST_F(OpenFileTest, StreamLayoutSideBySide) {
    Header_Spec header;
    header.streams = {{.active = true, .camera_pos = "1", .selrect_top = 0, .selrect_bottom = 400, .selrect_left = 0,
                       .selrect_right = 300},
                      {.active = true, .camera_pos = "2", .selrect_top = 0, .selrect_bottom = 500, .selrect_left = 0,
                       .selrect_right = 200}};
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("two.qd2", Quick_Plan(1, 2, header))));
    recording.Set_Multi_Stream_Size();
    // The widths add up, 300 + 200 = 500, and the height is that of the taller stream, the larger
    // of 400 and 500.
    EXPECT_EQ(recording.Width(), 500);
    EXPECT_EQ(recording.Height(), 500);

    // Stream 2 keeps its rectangle and the header still counts two streams. Only the active flag
    // takes it out of the layout, which leaves 300 x 400.
    header.streams[1].active = false;
    header.num_streams = 2;
    // The header text is built directly here, so its stream and frame counts have to be set by
    // hand to match the plan.
    header.num_frames = 1;
    Recording_Spec plan = Quick_Plan(1, 2);
    plan.xml = tools::Build_Header_XML(header);
    ASSERT_TRUE(recording.Open_File(qd("one.qd2", plan)));
    recording.Set_Multi_Stream_Size();
    EXPECT_EQ(recording.Width(), 300);
    EXPECT_EQ(recording.Height(), 400);
}

TEST_F(OpenFileTest, NumWriteStreamsGoesIntoTheHeader) {
    cls_AVI_handler recording;
    // No file is opened in this test, so the document has to be given a header before the stream
    // count can be written into it.
    recording.Header_Document().Create_Header();
    recording.Num_write_streams(3);
    EXPECT_EQ(recording.Header_Document().Streams_no(), 3);
}

TEST_F(OpenFileTest, WholeFileLoadingAndPrereadWhenSwitchedOn) {
    const std::string path = qd("heat.qd2", Quick_Plan(3));
    cls_AVI_handler recording;
    std::vector<int32_t> percentages;
    int started = 0, ended = 0;
    // The callbacks are set before the open because the preread runs inside Open_File().
    recording.Prereadpct = [&](int32_t p) { percentages.push_back(p); };
    recording.StartPreread = [&] { ++started; };
    recording.EndPreread = [&] { ++ended; };
    recording.Read_to_Memory(true);
    Preread_Switch = true;
    const bool opened = recording.Open_File(path);
    // The switch is global, so it is turned off before the ASSERT, which would leave the test on a
    // failure and keep it on for the tests that follow.
    Preread_Switch = false;
    ASSERT_TRUE(opened);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    ASSERT_FALSE(percentages.empty());
    // The last report is -1 and not 100, so a progress display must take it as the end and not as
    // a percentage.
    EXPECT_EQ(percentages.back(), -1);
    ASSERT_TRUE(recording.Read_Frame(3, 1));
    // An equal plan gives the same clock, so the time stamp proves that frame 3 was delivered
    // after the loading and not just any frame.
    EXPECT_EQ(recording.Capture_Record()->Capture_mill_time(), static_cast<int32_t>(Quick_Plan(3).clock.Stamp(3)));
}

TEST_F(OpenFileTest, FillPBoxDrawsABoxOfColourZero) {
    QImage box(20, 10, QImage::Format_RGB32);
    box.fill(Qt::white);
    cls_AVI_handler recording;
    recording.Fill_PBox(box);
    EXPECT_EQ(box.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(box.pixel(0, 9), qRgb(0, 0, 0));
    // The middle stays white: despite its name, the method draws only the outline and does not
    // fill the box.
    EXPECT_EQ(box.pixel(10, 5), qRgb(255, 255, 255));
}

TEST_F(OpenFileTest, CurrentRecordingIsOneInstanceCreatedOnFirstUse) {
    cls_AVI_handler& first = Current_Recording();
    EXPECT_EQ(&first, &Current_Recording());
    ASSERT_TRUE(first.Open_File(qd("heat.qd2", Quick_Plan(1))));
    Release_Current_Recording();
    // After the release the next call gives a recording with no file open, so `first` must not be
    // used from here on.
    EXPECT_FALSE(Current_Recording().File_open());
    // The check above created an instance again, and it is released so that it does not carry over
    // into other tests.
    Release_Current_Recording();
}

}  // namespace
}  // namespace kv::test
