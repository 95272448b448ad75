// The rotated field in one pass and painting pictures straight into 32-bit images: the same
// pixels as the field extraction, the turn and a nearest-pixel stretch done one after another.
#include "platform/field_turn.h"
#include "platform/picture_blit.h"
#include "platform/picture_ops.h"
#include "test_pictures.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace kv::test {
namespace {

// A colour that differs from pixel to pixel and row to row.
Bgr Pattern(int x, int y) {
    // The casts keep the low eight bits. Pixel (10, 20) gives blue 90, green 265 - 256 = 9 and red
    // 10 ^ 60 = 54.
    return {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 13 + 5),
            static_cast<std::uint8_t>(x ^ (y * 3))};
}

QRgb Opaque(Bgr c) { return qRgb(c[2], c[1], c[0]); }

// The turned field as the routines of the field display make it in two steps.
void Reference_Turn(const OwnedPicture& frame, OwnedPicture& turned, int field) {
    // The extracted field keeps the frame's shape. The caller supplies the turned picture with
    // width and height swapped.
    OwnedPicture full(frame.width(), frame.height());
    platform::deinterlaceFrame2(frame.view(), full.view(), field);
    platform::Rotate90(full.view(), turned.view());
}

// The pixel of `source` under the centre of pixel (x, y) of a destination rectangle.
Bgr Nearest(const OwnedPicture& source, const QRect& destination, int x, int y) {
    const int dx = x - destination.left(), dy = y - destination.top();
    // This is (dx + 0.5) * source width / destination width in whole numbers. Stretching 6 columns
    // to 12, column 3 reads 7 * 6 / 24 = 1 and column 11 reads 23 * 6 / 24 = 5, the last one, so
    // the index stays inside the source.
    const int sx = static_cast<int>((2LL * dx + 1) * source.width() / (2LL * destination.width()));
    const int sy = static_cast<int>((2LL * dy + 1) * source.height() / (2LL * destination.height()));
    return source.at(sx, sy);
}

struct Size_Case {
    int width, height;
};
// GoogleTest finds this by its name and uses it to print the parameter in failure messages instead
// of raw bytes.
void PrintTo(const Size_Case& size, std::ostream* out) { *out << size.width << " x " << size.height; }

class FieldTurnTest : public ::testing::TestWithParam<Size_Case> {};

TEST_P(FieldTurnTest, TurnFieldIsTheFieldTurnedClockwise) {
    const Size_Case size = GetParam();
    OwnedPicture frame(size.width, size.height);
    frame.paint(Pattern);
    for (int field : {1, 2}) {
        SCOPED_TRACE("field " + std::to_string(field));
        // The two pictures start from different fill bytes, so a pixel that both routes leave
        // unwritten shows as a difference.
        OwnedPicture expected(size.height, size.width, 0x55);
        Reference_Turn(frame, expected, field);
        OwnedPicture turned(size.height, size.width, 0xAA);
        platform::Turn_Field(frame.view(), turned.view(), field);
        for (int y = 0; y < turned.height(); ++y)
            for (int x = 0; x < turned.width(); ++x) ASSERT_EQ(turned.at(x, y), expected.at(x, y)) << x << ", " << y;
    }
}

TEST_P(FieldTurnTest, TurningIntoAnImageStretchesTheTurnedField) {
    const Size_Case size = GetParam();
    OwnedPicture frame(size.width, size.height);
    frame.paint(Pattern);
    // For an 8 x 6 frame the turned field is 6 x 8 and the image 10 x 11. The third rectangle is
    // then 12 x 12 and runs over the right and bottom edges, while the fourth leaves only column 0
    // and rows 0 to 4 inside.
    const QRect places[] = {{0, 0, size.height, size.width},            // its own size
                            {3, 2, size.height * 2 / 3 + 1, size.width / 2 + 1},  // smaller
                            {1, 1, size.height * 2, size.width * 3 / 2},  // larger, cut by the image
                            {-5, -3, size.height, size.width}};          // partly outside
    for (int field : {1, 2}) {
        OwnedPicture turned(size.height, size.width);
        Reference_Turn(frame, turned, field);
        for (const QRect& place : places) {
            SCOPED_TRACE("field " + std::to_string(field) + " into " + std::to_string(place.width()) + " x " +
                         std::to_string(place.height()));
            QImage image(size.height + 4, size.width + 3, QImage::Format_RGB32);
            // A background colour that must survive wherever the rectangle does not reach.
            image.fill(qRgb(1, 2, 3));
            ASSERT_TRUE(platform::Turn_Field_Into_Image(frame.view(), field, image, place));
            QImage stretched(image.size(), QImage::Format_RGB32);
            stretched.fill(qRgb(1, 2, 3));
            // Stretching gets the field already turned, so the one-pass route and the two-step
            // route are held to the same expected pixels.
            ASSERT_TRUE(platform::Stretch_Into_Image(turned.view(), stretched, place));
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    // Nearest counts from the rectangle's own corner even when that lies outside
                    // the image. With left at -5, image column 0 is destination column 5, so
                    // clipping must not shift the sampling.
                    const QRgb expected = place.contains(x, y) ? Opaque(Nearest(turned, place, x, y)) : qRgb(1, 2, 3);
                    ASSERT_EQ(image.pixel(x, y), expected) << x << ", " << y;
                    ASSERT_EQ(stretched.pixel(x, y), expected) << x << ", " << y;
                }
        }
    }
}

// Widths whose rows have padding bytes and widths whose rows have none.
INSTANTIATE_TEST_SUITE_P(Sizes, FieldTurnTest,
                         ::testing::Values(Size_Case{8, 6}, Size_Case{7, 9}, Size_Case{5, 4}, Size_Case{720, 576},
                                           Size_Case{720, 480}),
                         [](const ::testing::TestParamInfo<Size_Case>& info) {
                             // Gives names such as 720x576. GoogleTest accepts only letters,
                             // digits and underscores here.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(PictureBlit, OnlyThirtyTwoBitImagesAreTargets) {
    OwnedPicture picture(4, 4, 9);
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage image(4, 4, format);
        EXPECT_TRUE(platform::Stretch_Into_Image(picture.view(), image, image.rect()));
        // qRgb sets alpha to 255, so for the formats with alpha this also checks that the pixels
        // are written opaque.
        EXPECT_EQ(image.pixel(2, 2), qRgb(9, 9, 9));
    }
    for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_BGR888, QImage::Format_Grayscale8}) {
        QImage image(4, 4, format);
        image.fill(0);
        // QImage shares its data until one side is written to, so this copy keeps the old pixels
        // if the calls below change the image.
        const QImage before = image;
        EXPECT_FALSE(platform::Stretch_Into_Image(picture.view(), image, image.rect()));
        EXPECT_FALSE(platform::Turn_Field_Into_Image(picture.view(), 1, image, image.rect()));
        EXPECT_EQ(image, before);
    }
    // An image without a format is refused by returning false, like the other unsuitable formats,
    // and not by an exception.
    QImage null_image;
    EXPECT_FALSE(platform::Stretch_Into_Image(picture.view(), null_image, QRect(0, 0, 4, 4)));
}

TEST(PictureBlit, WrongArgumentsWriteNothing) {
    OwnedPicture frame(8, 6, 1);
    OwnedPicture turned(6, 8, 2);
    EXPECT_THROW(platform::Turn_Field(frame.view(), turned.view(), 3), std::invalid_argument);
    // Has the frame's own shape, where a turn needs width and height swapped.
    OwnedPicture wrong(8, 6, 2);
    EXPECT_THROW(platform::Turn_Field(frame.view(), wrong.view(), 1), std::invalid_argument);
    // The shape is right this time, but the view lies on the frame's own pixels, and a turn cannot
    // run in place.
    EXPECT_THROW(platform::Turn_Field(frame.view(), platform::PictureView{frame.view().bits, 6, 8, frame.view().stride}, 1),
                 std::invalid_argument);
    EXPECT_EQ(turned.at(0, 0), (Bgr{2, 2, 2}));
    QImage image(6, 8, QImage::Format_RGB32);
    image.fill(0);
    EXPECT_THROW(platform::Turn_Field_Into_Image(frame.view(), 0, image, image.rect()), std::invalid_argument);
    // The image was filled with zero, alpha included, but pixel() reports Format_RGB32 as opaque,
    // so the untouched value reads as black with alpha 255.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0) | 0xFF000000u);
}

}  // namespace
}  // namespace kv::test
