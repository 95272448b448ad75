/*
 * A buffer for one DV frame of 144000 bytes is tested for what makes it valid, how data is copied
 * in and out, and which sizes it refuses.
 */
#include "dormant/CVideobuff.h"

#include "generator/recording_generator.h"
#include "support/errors.h"

#include "kv_test.h"

namespace kv::test {
namespace {

class VideobuffTest : public KvTest {};

TEST_F(VideobuffTest, ANewBufferIsEmptyAndNotValid) {
    CVideobuff buffer;
    EXPECT_FALSE(buffer.Buffer_valid());
    EXPECT_EQ(buffer.ID(), 0);
    EXPECT_EQ(buffer.Get_Timestamp(), 0);
    EXPECT_EQ(buffer.Get_model_frame(), 0);
    EXPECT_EQ(buffer.Frame().size(), 144000u);
}

TEST_F(VideobuffTest, AFilledBufferIsNotValidADvFrameIs) {
    CVideobuff buffer;
    // The fill pattern reaches the last byte, yet validity depends on the content being a DV
    // frame, not on the buffer being full.
    buffer.FillBuffer();
    EXPECT_FALSE(buffer.Buffer_valid());
    EXPECT_EQ(buffer.Frame()[143999], 23);

    const std::vector<uint8_t> frame = tools::Encode_DV_Frame(tools::Paint_Test_Frame(1));
    buffer.FillData(frame);
    EXPECT_TRUE(buffer.Buffer_valid());
    // GetData writes into the caller's memory and does not enlarge it, so the destination needs
    // its full size beforehand.
    std::vector<uint8_t> copy(144000);
    buffer.GetData(copy);
    EXPECT_EQ(copy, frame);
    EXPECT_EQ(buffer.GetVideoAdress(), buffer.Frame().data());
}

TEST_F(VideobuffTest, ShortBuffersAreRefusedUntouched) {
    CVideobuff buffer;
    const std::vector<uint8_t> short_frame(1000, 0x1F);
    try {
        buffer.FillData(short_frame);
        FAIL() << "a short source was taken";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errSubscript);
    }
    EXPECT_FALSE(buffer.Buffer_valid());
    std::vector<uint8_t> small(10);
    EXPECT_THROW(buffer.GetData(small), RuntimeError);
}

TEST_F(VideobuffTest, TheFieldsKeepWhatTheCallerSets) {
    CVideobuff buffer;
    buffer.ID(7);
    // A negative value shows that the timestamp is kept as a signed number.
    buffer.PutTimestamp(-123456);
    buffer.model_Frame(42);
    EXPECT_EQ(buffer.ID(), 7);
    EXPECT_EQ(buffer.Get_Timestamp(), -123456);
    EXPECT_EQ(buffer.Get_model_frame(), 42);
}

}  // namespace
}  // namespace kv::test
