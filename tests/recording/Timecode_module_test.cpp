/*
 * Feeds hand-built DV frame headers to DV_Header_Parse and checks the texts and numbers that the
 * getters give afterwards. The parser's result is held outside the fixture and read through free
 * functions, so a test sets bytes, calls parse and then asks the getters, in that order. Packs
 * stay in the frame between parses of one test until they are overwritten.
 */
#include "recording/Timecode_module.h"

#include "kv_test.h"

#include <array>

namespace kv::test {
namespace {

// A frame header area with no packs (every byte 0xFF) and a way to put packs into it.
class DvHeaderTest : public KvTest {
protected:
    DvHeaderTest() { frame.fill(0xFF); }
    // A block has 80 bytes: 3 ID bytes, then 5-byte packs. Pack 14 of block 5 starts at 400 + 3 +
    // 70 = 473 and still fits the 480-byte frame.
    void vaux(int block, int pack, std::array<uint8_t, 5> bytes) { put(80 * block + 3 + 5 * pack, bytes); }
    // Subcode packs lie 8 bytes apart, the first one 6 bytes into the block, so pack 3 of block 1
    // starts at 80 + 6 + 24 = 110.
    void subcode(int block, int pack, std::array<uint8_t, 5> bytes) { put(80 * block + 6 + 8 * pack, bytes); }
    void put(int offset, std::array<uint8_t, 5> bytes) {
        for (size_t i = 0; i < 5; ++i) frame[static_cast<size_t>(offset) + i] = bytes[i];
    }
    void parse() { DV_Header_Parse(frame.data(), frame.size()); }

    std::array<uint8_t, 480> frame{};
};

TEST_F(DvHeaderTest, SourcePackGivesTheDvSystem) {
    vaux(3, 0, {0x60, 0xFF, 0xFF, 0xE0, 0xFF});
    parse();
    EXPECT_EQ(Get_DV_System(), 50);
    vaux(3, 0, {0x60, 0xFF, 0xFF, 0xC0, 0xFF});
    parse();
    EXPECT_EQ(Get_DV_System(), 60);
    // Overwriting the pack with 0xFF removes it, and the next parse must not keep the 60 found
    // before.
    vaux(3, 0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    parse();
    EXPECT_EQ(Get_DV_System(), 0);
}

TEST_F(DvHeaderTest, RecordingDateAndTime) {
    const struct {
        uint8_t pc4;
        const char* text;
    } years[] = {{0x09, "2009-05-17 14:03:22"}, {0x98, "1998-05-17 14:03:22"}, {0x39, "2039-05-17 14:03:22"}};
    // The digits are BCD with flag bits above them that must be masked off: 0xA2 gives 22 seconds,
    // 0x83 gives 3 minutes and 0xD4 gives 14 hours.
    vaux(4, 7, {0x63, 0xFF, 0xA2, 0x83, 0xD4});
    for (const auto& y : years) {
        // 0xD7 without its two top bits is day 17. The two-digit year picks the century: 98
        // belongs to 1998, 09 and 39 to the 2000s.
        vaux(4, 6, {0x62, 0xFF, 0xD7, 0x05, y.pc4});
        parse();
        EXPECT_EQ(Get_Rec_Date_Time(), y.text);
    }
    EXPECT_EQ(Get_Rec_Hours(), 14);
    EXPECT_EQ(Get_Rec_Minutes(), 3);
}

TEST_F(DvHeaderTest, AFrameWithoutPacksGivesZerosAndNoShutter) {
    parse();
    EXPECT_EQ(Get_Rec_Date_Time(), "0-00-00 00:00:00");
    EXPECT_EQ(Get_Shutter_String(), "1/0");
    // No time code pack at all reads as zeros; "No information" is the answer for a pack that was
    // found with impossible values.
    EXPECT_EQ(Get_Timecode_String(), "00:00:00 frame: 0");
    EXPECT_EQ(Timecode_To_Frame_Number(), 0);
    EXPECT_FALSE(DV_Header().timecode_found);
    EXPECT_EQ(Get_Focal_Length_String(), "No info");
    EXPECT_EQ(Get_EZoom_String(), "No info");
}

TEST_F(DvHeaderTest, ShutterSpeeds) {
    // The speed is 15000 divided by a 15-bit number, low byte first: 0x2C, 0x01 is 300 and gives
    // 1/50. The top bit of pc4 does not count, and zero gives 1/0 instead of a division.
    const struct {
        uint8_t pc3, pc4;
        const char* text;
    } cases[] = {{0x2C, 0x01, "1/50"}, {0x1E, 0x00, "1/500"}, {0x2C, 0x81, "1/50"}, {0x01, 0x00, "1/15000"},
                 {0x00, 0x00, "1/0"}, {0x00, 0x80, "1/0"}};
    for (const auto& c : cases) {
        vaux(5, 9, {0x7F, 0xFF, 0xFF, c.pc3, c.pc4});
        parse();
        EXPECT_EQ(Get_Shutter_String(), c.text) << int(c.pc3) << " " << int(c.pc4);
    }
}

TEST_F(DvHeaderTest, TheFirstTimeCodePackWinsAndLaterVauxPacksOverwrite) {
    subcode(2, 0, {0x13, 0x05, 0x00, 0x00, 0x02});  // 02:00:00 frame 5, in block 2
    subcode(1, 3, {0x13, 0x10, 0x00, 0x00, 0x01});  // 01:00:00 frame 10, in block 1
    subcode(1, 5, {0x13, 0x11, 0x00, 0x00, 0x01});
    vaux(3, 0, {0x60, 0xFF, 0xFF, 0xE0, 0xFF});
    vaux(5, 14, {0x60, 0xFF, 0xFF, 0xC0, 0xFF});
    parse();
    EXPECT_EQ(Get_Timecode_String(), "01:00:00 frame: 10");
    // One hour at 25 frames per second is 90000, plus frame 10. The rate is 25 here although the
    // last source pack says 60.
    EXPECT_EQ(Timecode_To_Frame_Number(), 90010);
    EXPECT_EQ(Get_DV_System(), 60);
}

TEST_F(DvHeaderTest, TimeCodeValidity) {
    const struct {
        std::array<uint8_t, 5> pack;
        const char* text;
        int32_t frame_number;
    } cases[] = {
        {{0x13, 0x24, 0x59, 0x59, 0x23}, "23:59:59 frame: 24", 2159999},
        {{0x13, 0x00, 0x00, 0x00, 0x10}, "10:00:00 frame: 0", 900000},
        {{0x13, 0x00, 0x00, 0x00, 0x25}, "No information", 0},
        {{0x13, 0xFF, 0xFF, 0xFF, 0xFF}, "No information", 0},
    };
    // The last valid frame of a day is 86399 * 25 + 24 = 2159999. Hour 25 is out of range, so text
    // and frame number both fall back.
    for (const auto& c : cases) {
        subcode(1, 0, c.pack);
        parse();
        EXPECT_EQ(Get_Timecode_String(), c.text);
        EXPECT_EQ(Timecode_To_Frame_Number(), c.frame_number);
    }
}

TEST_F(DvHeaderTest, CameraPacks) {
    // AE mode 1, gain 5; iris code 16 (F 4); white balance mode 7, light source 4.
    vaux(3, 4, {0x70, 0x10, 0x15, 0xE4, 0xFF});
    // The focal length byte 0x30 is read as plain binary, 48, and the zoom byte 0x20 gives 2.
    vaux(3, 5, {0x71, 0xFF, 0xFF, 0x30, 0x20});
    vaux(3, 1, {0x61, 0xFF, 0x05, 0xFF, 0xFF});
    parse();
    EXPECT_EQ(Get_AE_Mode_String(), "Gain priority");
    EXPECT_EQ(Get_Gain_String(), "5");
    EXPECT_EQ(Get_Iris_String(), "4");
    EXPECT_EQ(Get_White_Balance_String(), "Wb mode = No Information ,Wb = Sunlight");
    EXPECT_EQ(Get_Focal_Length_String(), "48");
    EXPECT_EQ(Get_EZoom_String(), "2");
    EXPECT_TRUE(Get_Wide_Screen());
    vaux(3, 4, {0x70, 0x0B, 0xF0, 0x9F, 0xFF});  // AE 15, iris code 11 (F 2.6), wb mode 4, light 31
    parse();
    EXPECT_EQ(Get_AE_Mode_String(), "No information");
    EXPECT_EQ(Get_Iris_String(), "2.6");
    EXPECT_EQ(Get_White_Balance_String(), "Wb mode = Invalid ,Wb = No information");
}

TEST_F(DvHeaderTest, AShortSpanReadsAsMissingBytes) {
    vaux(3, 0, {0x60, 0xFF, 0xFF, 0xE0, 0xFF});
    subcode(1, 0, {0x13, 0x01, 0x02, 0x03, 0x04});
    // The time code pack starts at 86, so a span of 90 bytes ends just before its hour byte; the
    // source pack at 243 is outside it altogether.
    DV_Header_Parse(frame.data(), 90);  // the time code pack is cut off after its ID
    EXPECT_EQ(Get_DV_System(), 0);
    EXPECT_EQ(Get_Timecode_String(), "No information");
    DV_Header_Parse(frame.data(), 0);
    EXPECT_FALSE(DV_Header().timecode_found);
}

TEST_F(DvHeaderTest, ANullFrameOnlyResets) {
    vaux(3, 0, {0x60, 0xFF, 0xFF, 0xE0, 0xFF});
    parse();
    DV_Header_Parse(nullptr, 480);
    EXPECT_EQ(Get_DV_System(), 0);
}

}  // namespace
}  // namespace kv::test
