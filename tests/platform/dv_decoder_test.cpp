/*
 * Checks DV decoding end to end: frames are made with the project's own encoder, decoded by
 * DvDecoder into a BGR picture and compared by colour. The two fields get different colours, so a
 * mix-up or blend between them shows as a wrong colour on rows of one parity. RawDecode goes round
 * DvDecoder and reads libavcodec's planes directly, to pin down the chroma layout that the
 * conversion depends on. The failure fixture feeds damaged input to one reused decoder and expects
 * a status, a black picture and a decoder that still works.
 */
#include "platform/dv_decoder.h"
#include "generator/dv_codec.h"
#include "platform/picture_ops.h"
#include "kv_test.h"
#include "test_pictures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace kv::platform {
namespace {

using test::Bgr;
using test::OwnedPicture;

class DvCodec : public test::KvTest {};

// Bytes are in blue, green, red order, so red has its 255 last.
const Bgr kRed{0, 0, 255};
const Bgr kBlue{255, 0, 0};
const Bgr kGreen{0, 255, 0};


// A frame whose field 1 (the odd rows from the top) and field 2 (the even rows) have colours of their own.
std::vector<std::uint8_t> encode_fields(DvSystem system, Bgr field1, Bgr field2) {
    QImage picture(kDvWidth, dv_frame_height(system), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // With red and blue passed in, rows 1, 3, 5 become red and rows 0, 2, 4 blue.
        const Bgr& c = y % 2 == 1 ? field1 : field2;
        // qRgb takes red first while Bgr stores blue first, hence the reversed indices.
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(c[2], c[1], c[0]));
    }
    return tools::Encode_DV_Frame(picture, system == DvSystem::Pal ? tools::Video_System::PAL : tools::Video_System::NTSC);
}

// Near enough to the colour after DV compression, and far from any mix with another colour.
::testing::AssertionResult near(Bgr actual, Bgr expected) {
    for (int i = 0; i < 3; ++i) {
        // The byte difference is computed as int, so it can go negative before abs. The test
        // colours use only 0 and 255, so an even mix of red and blue is about 127 off in two
        // channels and fails, while compression losses stay under 40.
        if (std::abs(actual[i] - expected[i]) > 40)
            return ::testing::AssertionFailure() << "B,G,R " << int(actual[0]) << "," << int(actual[1]) << ","
                                                 << int(actual[2]) << " instead of " << int(expected[0]) << ","
                                                 << int(expected[1]) << "," << int(expected[2]);
    }
    return ::testing::AssertionSuccess();
}

// Every pixel of the picture whose row has that parity (from the top) is near the colour.
::testing::AssertionResult rows_near(const OwnedPicture& picture, int parity, Bgr expected) {
    // Starting at the parity and stepping by two visits one field only: 1 gives the odd rows, 0
    // the even ones.
    for (int y = parity; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); ++x) {
            auto result = near(picture.at(x, y), expected);
            if (!result) return result << " at " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

TEST_F(DvCodec, LibavcodecHasADecoder) {
    EXPECT_TRUE(has_dv_decoder());
    EXPECT_EQ(dv_decoder_name(), "dvvideo");
}

TEST_F(DvCodec, SystemOfAByteCount) {
    EXPECT_EQ(dv_system_of_size(144000), DvSystem::Pal);
    EXPECT_EQ(dv_system_of_size(120000), DvSystem::Ntsc);
    // The sizes must match exactly: one byte off either way is refused, and so is 288000, which is
    // two whole PAL frames.
    for (std::size_t other : {0u, 119999u, 143999u, 144001u, 288000u}) EXPECT_FALSE(dv_system_of_size(other)) << other;
}

TEST_F(DvCodec, DecoderKeepsTheFieldsAndTheirColoursApart) {
    for (DvSystem system : {DvSystem::Pal, DvSystem::Ntsc}) {
        const auto bytes = encode_fields(system, kRed, kBlue);
        ASSERT_EQ(bytes.size(), dv_frame_bytes(system));
        // The system is also read from the frame's content, and it has to agree with what the byte
        // count says.
        EXPECT_EQ(dv_system_of_frame(bytes), system);

        const int height = dv_frame_height(system);
        OwnedPicture frame(kDvWidth, height);
        DvDecoder decoder;
        ASSERT_EQ(decoder.decode(bytes, frame.view()), DvDecodeStatus::Ok);
        EXPECT_TRUE(rows_near(frame, 1, kRed));
        EXPECT_TRUE(rows_near(frame, 0, kBlue));

        OwnedPicture field(kDvWidth, height);
        // The earlier field is field 1, the odd rows. After extraction its colour has to fill rows
        // of both parities, since the other field's rows are replaced from it.
        deinterlaceFrame2(frame.view(), field.view(), kEarlierField);
        EXPECT_TRUE(rows_near(field, 0, kRed));
        EXPECT_TRUE(rows_near(field, 1, kRed));
        deinterlaceFrame2(frame.view(), field.view(), kLaterField);
        EXPECT_TRUE(rows_near(field, 0, kBlue));
        EXPECT_TRUE(rows_near(field, 1, kBlue));
    }
}

// libavcodec's own view of the frame: its planar YUV picture.
struct RawDecode {
    // The libavcodec free functions take the address of a pointer, so the deleter passes the
    // address of its own parameter.
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> context{nullptr, [](AVCodecContext* c) {
                                                                           avcodec_free_context(&c);
                                                                       }};
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame{av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); }};

    // Taken by value because the buffer is enlarged below. It must stay alive until the packet has
    // been sent, as the packet only points into it.
    explicit RawDecode(std::vector<std::uint8_t> bytes) {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_DVVIDEO);
        context.reset(avcodec_alloc_context3(codec));
        EXPECT_EQ(avcodec_open2(context.get(), codec, nullptr), 0);
        // libavcodec may read past the end of the data, so it asks for zeroed padding there.
        // resize adds zeros, and the packet size below leaves them out.
        bytes.resize(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE);
        AVPacket* packet = av_packet_alloc();
        packet->data = bytes.data();
        packet->size = static_cast<int>(bytes.size() - AV_INPUT_BUFFER_PADDING_SIZE);
        EXPECT_EQ(avcodec_send_packet(context.get(), packet), 0);
        // DV frames are coded independently of each other, so one packet is enough to get a
        // picture back at once.
        EXPECT_EQ(avcodec_receive_frame(context.get(), frame.get()), 0);
        av_packet_free(&packet);
    }
    // Rows are linesize bytes apart, which can be more than the visible width, so the offset must
    // not be computed from the width.
    int plane_at(int plane, int x, int y) const { return frame->data[plane][y * frame->linesize[plane] + x]; }
};

TEST_F(DvCodec, PalChromaRowsAreInterlacedAsTheLumaRows) {
    // The convention the field-wise conversion rests on, read straight from libavcodec: in a
    // PAL 4:2:0 frame, chroma row 2k belongs to the top field and 2k + 1 to the bottom field.
    const RawDecode raw(encode_fields(DvSystem::Pal, kRed, kBlue));
    ASSERT_EQ(raw.frame->format, AV_PIX_FMT_YUV420P);
    // Even rows carry field 2, which is blue here. In video-range YCbCr pure blue has luma 41 and
    // pure red 81, and a tolerance of 8 keeps the two apart.
    for (int y : {0, 2, 100, 574}) EXPECT_NEAR(raw.plane_at(0, 360, y), 41, 8) << "blue luma, row " << y;
    for (int y : {1, 3, 101, 575}) EXPECT_NEAR(raw.plane_at(0, 360, y), 81, 8) << "red luma, row " << y;
    // 4:2:0 halves both directions: column 360 becomes 180, and 576 rows become 288, so 286 and
    // 287 are the last chroma row of each field.
    for (int c : {0, 2, 50, 286}) {
        EXPECT_NEAR(raw.plane_at(1, 180, c), 240, 20) << "blue Cb, chroma row " << c;
        EXPECT_NEAR(raw.plane_at(2, 180, c), 110, 20) << "blue Cr, chroma row " << c;
    }
    for (int c : {1, 3, 51, 287}) {
        EXPECT_NEAR(raw.plane_at(1, 180, c), 90, 20) << "red Cb, chroma row " << c;
        EXPECT_NEAR(raw.plane_at(2, 180, c), 240, 20) << "red Cr, chroma row " << c;
    }
}

TEST_F(DvCodec, AWholeFrameConversionWouldSmearTheFields) {
    // Why the decoder converts each field on its own: converted as one progressive picture,
    // the red rows of this frame come out far from red.
    const RawDecode raw(encode_fields(DvSystem::Pal, kRed, kBlue));
    OwnedPicture frame(kDvWidth, kDvPalHeight);
    SwsContext* sws = sws_getContext(kDvWidth, kDvPalHeight, AV_PIX_FMT_YUV420P, kDvWidth, kDvPalHeight,
                                     AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    std::uint8_t* out[4] = {frame.view().row(0), nullptr, nullptr, nullptr};
    // The picture is stored bottom row first. Output starts at the top row, which lies last in
    // memory, and a negative step walks back towards the start of the buffer.
    const int out_step[4] = {-static_cast<int>(frame.view().stride), 0, 0, 0};
    sws_scale(sws, raw.frame->data, raw.frame->linesize, 0, kDvPalHeight, out, out_step);
    sws_freeContext(sws);
    // Neighbouring chroma rows belong to different fields, so interpolating between them pulls
    // blue into the red rows.
    EXPECT_FALSE(rows_near(frame, 1, kRed));
}

class DvDecoderFailure : public test::KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        good = encode_fields(DvSystem::Pal, kRed, kBlue);
        // The picture of an earlier frame, which a failed decode must not leave standing.
        picture.paint([](int, int) { return kGreen; });
    }
    bool picture_is_black() const {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.at(x, y) != Bgr{0, 0, 0}) return false;
        return true;
    }

    std::vector<std::uint8_t> good;
    OwnedPicture picture{kDvWidth, kDvPalHeight};
    // One decoder serves all cases of a test, so state left behind by one failure would show up in
    // the next decode.
    DvDecoder decoder;
};

TEST_F(DvDecoderFailure, RefusesBadFramesAndClearsThePicture) {
    std::vector<std::uint8_t> garbage(kDvPalFrameBytes);
    // The fixed seed gives the same bytes in each run.
    std::mt19937 random(12345);
    for (auto& byte : garbage) byte = static_cast<std::uint8_t>(random());
    garbage[0] = 0xB5;  // not a header block
    std::vector<std::uint8_t> stype_of_another_profile = good;
    // The length stays 144000, so the size check passes and the refusal has to come from decoding
    // itself.
    stype_of_another_profile[80 * 5 + 48 + 3] = 0x04;  // claims a 50 Mbit/s frame twice the size
    std::vector<std::uint8_t> ntsc_flag = good;
    // Clearing the top bit of byte 3 makes the header say NTSC while the byte count says PAL, and
    // that contradiction counts as not being DV data.
    ntsc_flag[3] &= 0x7F;

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        DvDecodeStatus status;
    } cases[] = {
        {"truncated", {good.begin(), good.end() - 1}, DvDecodeStatus::WrongFrameSize},
        {"too long", [&] { auto b = good; b.push_back(0); return b; }(), DvDecodeStatus::WrongFrameSize},
        {"empty", {}, DvDecodeStatus::WrongFrameSize},
        {"garbage", garbage, DvDecodeStatus::NotDvData},
        {"zeros", std::vector<std::uint8_t>(kDvPalFrameBytes), DvDecodeStatus::NotDvData},
        {"NTSC flag in a PAL-sized frame", ntsc_flag, DvDecodeStatus::NotDvData},
        {"another profile", stype_of_another_profile, DvDecodeStatus::DecodeFailed},
    };
    for (const auto& c : cases) {
        // Painted afresh for each case: otherwise the black left by the previous failure would
        // satisfy the check even if this one cleared nothing.
        picture.paint([](int, int) { return kGreen; });
        EXPECT_EQ(decoder.decode(c.bytes, picture.view()), c.status) << c.name;
        EXPECT_TRUE(picture_is_black()) << c.name;
    }
    // The decoder is not left in a state that gives an earlier picture back.
    ASSERT_EQ(decoder.decode(good, picture.view()), DvDecodeStatus::Ok);
    EXPECT_TRUE(rows_near(picture, 1, kRed));
    EXPECT_TRUE(rows_near(picture, 0, kBlue));
}

TEST_F(DvDecoderFailure, RefusesAPictureOfAnotherSize) {
    const auto ntsc = encode_fields(DvSystem::Ntsc, kRed, kBlue);
    // The frame itself is valid, but it has 480 rows and the picture 576. The picture is still
    // cleared, not left green.
    EXPECT_EQ(decoder.decode(ntsc, picture.view()), DvDecodeStatus::WrongPictureSize);
    EXPECT_TRUE(picture_is_black());
    OwnedPicture small(360, 288);
    EXPECT_EQ(decoder.decode(good, small.view()), DvDecodeStatus::WrongPictureSize);
    // An empty view gives the same status as a wrong size, although there are no pixels to clear.
    EXPECT_EQ(decoder.decode(good, PictureView{}), DvDecodeStatus::WrongPictureSize);
}

TEST_F(DvDecoderFailure, AMovedFromDecoderDecodesNothing) {
    DvDecoder taker = std::move(decoder);
    // The picture is still green from SetUp, so the black expected next proves that even a decoder
    // with nothing inside clears its target.
    EXPECT_EQ(decoder.decode(good, picture.view()), DvDecodeStatus::NoDecoder);  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(picture_is_black());
    EXPECT_EQ(taker.decode(good, picture.view()), DvDecodeStatus::Ok);
}

TEST_F(DvCodec, DecoderDescribesEveryStatus) {
    // The list is written out by hand, so a status added to the enumeration has to be added here
    // to be covered.
    for (auto status : {DvDecodeStatus::Ok, DvDecodeStatus::NoDecoder, DvDecodeStatus::WrongFrameSize,
                        DvDecodeStatus::NotDvData, DvDecodeStatus::WrongPictureSize, DvDecodeStatus::DecodeFailed,
                        DvDecodeStatus::ConversionFailed})
        EXPECT_NE(describe(status), "unknown");
}

}  // namespace
}  // namespace kv::platform
