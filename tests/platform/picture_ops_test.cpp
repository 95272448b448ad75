/*
 * Checks the pixel routines on small 24-bit pictures whose colours reveal where each pixel came
 * from. Field extraction, rotation and mirroring are judged by which source position arrives
 * where, the two blends by worked colour values. Coordinates in the tests count from the top left,
 * while the memory behind them runs bottom row first with padded rows, and a few checks read the
 * raw bytes to hold that layout fixed. Bad arguments must throw before anything is written.
 */
#include "platform/picture_ops.h"
#include "kv_test.h"
#include "support/errors.h"
#include "test_pictures.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace kv::platform {
namespace {

using test::Bgr;
using test::OwnedPicture;

class PixelRoutines : public test::KvTest {};

// Every pixel of row y carries y in its blue byte and x in its green byte.
Bgr tag(int x, int y) { return {static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x), 200}; }

// Reads back the source row of each output row from the blue byte that tag put there. Column 0 is
// enough because the routines under test move whole rows.
std::vector<int> rows_of(const OwnedPicture& picture) {
    std::vector<int> rows;
    for (int y = 0; y < picture.height(); ++y) rows.push_back(picture.at(0, y)[0]);
    return rows;
}

TEST_F(PixelRoutines, PictureViewRowsAreBottomUpWithPaddedStride) {
    // Three bytes a pixel, rounded up to a multiple of four: 2160 fits already, 3 becomes 4 and 15
    // becomes 16.
    EXPECT_EQ(dib_stride(720), 2160);
    EXPECT_EQ(dib_stride(1), 4);
    EXPECT_EQ(dib_stride(5), 16);
    OwnedPicture picture(5, 3);
    picture.paint(tag);
    // The first row in memory is the bottom row of the picture.
    EXPECT_EQ(picture.bytes()[0], 2);
    EXPECT_EQ(picture.bytes()[2 * 16], 0);
    // The third row in memory is the top row. Three bytes for each of four pixels plus one reaches
    // the green byte of column 4, which holds its x.
    EXPECT_EQ(picture.bytes()[2 * 16 + 3 * 4 + 1], 4);
}

// A row missing from the field repeats the field's row just above it. Row 0 of field 1 has none
// above and takes row 1, unless the picture has a single row, which then serves both fields.
TEST_F(PixelRoutines, FieldExtractionSourceRowsOfEachFieldRow) {
    const struct {
        int field;
        int height;
        std::vector<int> rows;
    } cases[] = {
        {1, 6, {1, 1, 1, 3, 3, 5}},
        {2, 6, {0, 0, 2, 2, 4, 4}},
        {1, 5, {1, 1, 1, 3, 3}},
        {2, 5, {0, 0, 2, 2, 4}},
        {1, 1, {0}},
        {2, 1, {0}},
    };
    for (const auto& c : cases) {
        std::vector<int> rows;
        for (int y = 0; y < c.height; ++y) rows.push_back(field_source_row(y, c.field, c.height));
        EXPECT_EQ(rows, c.rows) << "field " << c.field << ", height " << c.height;
    }
}

TEST_F(PixelRoutines, FieldExtractionFieldOneIsTheOddRowsFromTheTopAndFieldTwoTheEven) {
    OwnedPicture frame(5, 8);
    frame.paint(tag);
    for (int field : {1, 2}) {
        OwnedPicture out(5, 8, 0xEE);
        deinterlaceFrame2(frame.view(), out.view(), field);
        const std::vector<int> expected =
            field == 1 ? std::vector<int>{1, 1, 1, 3, 3, 5, 5, 7} : std::vector<int>{0, 0, 2, 2, 4, 4, 6, 6};
        EXPECT_EQ(rows_of(out), expected) << "field " << field;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(out.at(x, y), frame.at(x, expected[y])) << x << "," << y;
        // The padding bytes at the end of each memory row are left alone.
        EXPECT_EQ(out.bytes()[15], 0xEE);
    }
}

TEST_F(PixelRoutines, FieldExtractionInPlaceGivesTheSamePicture) {
    for (int field : {1, 2}) {
        OwnedPicture frame(7, 9);
        frame.paint(tag);
        OwnedPicture copy(7, 9);
        deinterlaceFrame2(frame.view(), copy.view(), field);
        // This can work in place because each row of the chosen field maps to itself: the rows
        // being read are never changed, whatever the order of copying.
        deinterlaceFrame2(frame.view(), frame.view(), field);
        EXPECT_EQ(frame.bytes(), copy.bytes()) << "field " << field;
    }
}

TEST_F(PixelRoutines, FieldExtractionRefusesBadArgumentsWithoutWriting) {
    OwnedPicture frame(4, 4, 1);
    OwnedPicture out(4, 4, 9);
    OwnedPicture other(4, 6, 9);
    EXPECT_THROW(deinterlaceFrame2(frame.view(), out.view(), 0), std::invalid_argument);
    EXPECT_THROW(deinterlaceFrame2(frame.view(), out.view(), 3), std::invalid_argument);
    EXPECT_THROW(deinterlaceFrame2(frame.view(), other.view(), 1), std::invalid_argument);
    EXPECT_THROW(deinterlaceFrame2(ConstPictureView{}, out.view(), 1), std::invalid_argument);
    // Compares the whole buffer, padding included, after all the refused calls.
    EXPECT_EQ(out.bytes(), std::vector<std::uint8_t>(out.bytes().size(), 9));
    // An error handler reports the refusal as an invalid procedure call.
    try {
        deinterlaceFrame2(frame.view(), other.view(), 1);
    } catch (...) {
        // current_exception gives the active exception only inside a handler, so the conversion
        // has to be done here.
        EXPECT_EQ(As_Runtime_Error(std::current_exception()).number(), errInvalidCall);
    }
}

TEST_F(PixelRoutines, Rotate90TurnsClockwise) {
    OwnedPicture source(3, 2);
    const Bgr top_left{1, 0, 0}, top_right{2, 0, 0}, bottom_left{3, 0, 0}, bottom_right{4, 0, 0};
    source.set(0, 0, top_left);
    source.set(2, 0, top_right);
    source.set(0, 1, bottom_left);
    source.set(2, 1, bottom_right);
    OwnedPicture turned(2, 3);
    Rotate90(source.view(), turned.view());
    // Source pixel (x, y) lands at (height - 1 - y, x). With two rows, (0, 0) goes to (1, 0) and
    // (2, 1) goes to (0, 2).
    EXPECT_EQ(turned.at(1, 0), top_left);
    EXPECT_EQ(turned.at(1, 2), top_right);
    EXPECT_EQ(turned.at(0, 0), bottom_left);
    EXPECT_EQ(turned.at(0, 2), bottom_right);
}

TEST_F(PixelRoutines, Rotate90TopRowBecomesTheRightMostColumnOfALargePicture) {
    // Larger than the tiles the turn works in, with padded rows on both sides.
    const int width = 70, height = 37;
    OwnedPicture source(width, height);
    source.paint([](int x, int y) { return Bgr{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7}; });
    OwnedPicture turned(height, width);
    Rotate90(source.view(), turned.view());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(turned.at(height - 1 - y, x), source.at(x, y)) << x << "," << y;
}

TEST_F(PixelRoutines, Rotate90RefusesAPictureOfTheWrongShape) {
    OwnedPicture source(4, 2);
    OwnedPicture same_shape(4, 2);
    EXPECT_THROW(Rotate90(source.view(), same_shape.view()), std::invalid_argument);
    EXPECT_THROW(Rotate90(source.view(), source.view()), std::invalid_argument);
}

TEST_F(PixelRoutines, FlipImageRGB24MirrorsLeftToRight) {
    // One column has nothing to swap, four columns swap in pairs, and five leave the middle one in
    // place and have a padding byte that must not be mistaken for a pixel.
    for (int width : {1, 4, 5}) {
        OwnedPicture picture(width, 2);
        picture.paint(tag);
        FlipImageRGB24(picture.view());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < width; ++x) EXPECT_EQ(picture.at(x, y), tag(width - 1 - x, y)) << width;
    }
}

TEST_F(PixelRoutines, LBlendKeepsTheLighterOrDarkerPixel) {
    const Bgr dark{10, 10, 10}, light{200, 220, 240}, blue{255, 0, 0}, green{0, 255, 0};
    OwnedPicture source(2, 1);
    source.set(0, 0, light);
    source.set(1, 0, blue);
    for (int mode : {kBlendLighter, kBlendDarker}) {
        // Made anew for each mode, since the blend writes its result into the target.
        OwnedPicture target(2, 1);
        target.set(0, 0, dark);
        target.set(1, 0, green);
        LBlend(source.view(), target.view(), mode);
        // By luminance: green is lighter than blue, whatever the byte sums say.
        EXPECT_EQ(target.at(0, 0), mode == kBlendLighter ? light : dark);
        // Blue and green have the same byte sum, 255, so only a weighted luminance can rank them.
        EXPECT_EQ(target.at(1, 0), mode == kBlendLighter ? green : blue);
    }
    OwnedPicture target(2, 1);
    EXPECT_THROW(LBlend(source.view(), target.view(), 3), std::invalid_argument);
}

TEST_F(PixelRoutines, ABlendWeighsSourceAgainstReference) {
    OwnedPicture source(1, 1), reference(1, 1);
    source.set(0, 0, {200, 100, 0});
    reference.set(0, 0, {0, 101, 255});
    const struct {
        int factor;
        Bgr expected;
    } cases[] = {
        {0, {0, 101, 255}}, {100, {200, 100, 0}}, {50, {100, 101, 128}}, {25, {50, 101, 191}},
        {-5, {0, 101, 255}}, {150, {200, 100, 0}},
    };
    // The factor is the source's share in percent, held between 0 and 100, with halves rounded up.
    // At 50 green is 100.5 and gives 101, and blue is 127.5 and gives 128. At 25 blue is 191.25
    // and gives 191.
    for (const auto& c : cases) {
        OwnedPicture target(1, 1);
        ABlend(source.view(), target.view(), reference.view(), c.factor);
        EXPECT_EQ(target.at(0, 0), c.expected) << "factor " << c.factor;
    }
    // The target may be one of the inputs.
    ABlend(source.view(), source.view(), reference.view(), 50);
    // The same values as in the separate-target case, so each pixel is read before it is
    // overwritten.
    EXPECT_EQ(source.at(0, 0), (Bgr{100, 101, 128}));
}

TEST_F(PixelRoutines, BlendVersionIsSixtyFourCharactersOfOurOwn) {
    const std::string_view version = BlendVersion();
    EXPECT_EQ(version.size(), kBlendVersionLength);
    EXPECT_TRUE(version.starts_with("Kelvaron picture routines"));
    // The text has to fill its fixed length with real characters, with no terminator counted in.
    EXPECT_EQ(version.find('\0'), std::string_view::npos);
}

}  // namespace
}  // namespace kv::platform
