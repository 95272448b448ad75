/*
 * Checks how a picture is copied onto a QImage while its pixels of one key colour let the image
 * show through. This is done either in one call, which can also stretch the picture, or in two
 * steps, by collecting the runs of other pixels and then laying them at an offset. Both ways have
 * to give the same image at the same size, so a change to one must be matched in the other.
 */
#include "platform/transparent_blit.h"

#include "kv_test.h"
#include "test_pictures.h"

#include <QImage>

namespace kv::test {
namespace {

const platform::Key_Colour Grey{128, 128, 128};
constexpr Bgr Key_Bgr{128, 128, 128};
// Bgr starts with blue, while Key_Colour starts with red, as the red key {255, 0, 0} further down
// shows. Grey reads the same in either order.
constexpr Bgr Red_Bgr{0, 0, 255};
// One step away from the key in a single channel, so it catches a comparison that allows any
// tolerance.
constexpr Bgr Almost_Key_Bgr{128, 128, 129};  // red 129

QImage Filled(int width, int height, QColor colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

TEST(TransparentBlitTest, KeyPixelsLeaveTheImageAndEveryOtherColourCoversIt) {
    OwnedPicture overlay(3, 1);
    overlay.set(0, 0, Key_Bgr);
    overlay.set(1, 0, Red_Bgr);
    overlay.set(2, 0, Almost_Key_Bgr);
    QImage image = Filled(3, 1, QColor(10, 20, 30));
    ASSERT_TRUE(platform::Transparent_Blit(overlay.view(), image, image.rect(), Grey));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(10, 20, 30));
    EXPECT_EQ(QColor(image.pixel(1, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(2, 0)), QColor(129, 128, 128));
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 255);
}

TEST(TransparentBlitTest, TheOverlayIsStretchedToTheNearestPixelAndRowsCountFromTheTop) {
    OwnedPicture overlay(2, 2);
    // Stretched from 2 x 2 to 4 x 4, each overlay pixel covers a block of 2 x 2, so the red one
    // fills x and y from 0 to 1. Smoothing would give mixed colours at the edges, and rows taken
    // in their bottom-up storage order would put the red at the lower left.
    overlay.paint([](int x, int y) { return x == 0 && y == 0 ? Red_Bgr : Key_Bgr; });
    QImage image = Filled(4, 4, Qt::blue, QImage::Format_ARGB32_Premultiplied);
    ASSERT_TRUE(platform::Transparent_Blit(overlay.view(), image, image.rect(), Grey));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(QColor(image.pixel(x, y)), x < 2 && y < 2 ? QColor(Qt::red) : QColor(Qt::blue)) << x << "," << y;
}

TEST(TransparentBlitTest, OnlyThePartInsideTheImageIsWrittenAndOtherFormatsAreRefused) {
    OwnedPicture overlay(4, 4);
    overlay.paint([](int, int) { return Red_Bgr; });
    QImage image = Filled(4, 4, Qt::blue);
    // The target covers 2 to 5 both ways, two pixels more than the image has. The outside part is
    // dropped and the call still succeeds.
    ASSERT_TRUE(platform::Transparent_Blit(overlay.view(), image, QRect(2, 2, 4, 4), Grey));
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(Qt::red));

    // A refused format must leave the image as it was, which the pixel check after the call shows.
    QImage other = Filled(4, 4, Qt::blue, QImage::Format_RGB888);
    EXPECT_FALSE(platform::Transparent_Blit(overlay.view(), other, other.rect(), Grey));
    EXPECT_EQ(QColor(other.pixel(0, 0)), QColor(Qt::blue));
    EXPECT_FALSE(platform::Transparent_Blit(platform::ConstPictureView{}, image, image.rect(), Grey));
}

// A row of 21 pixels: key, then red at 3 to 4, key over a whole run of eight and more, the
// almost-key colour at 17, and red in the last pixel.
void Paint_Row_With_Runs(OwnedPicture& overlay) {
    // The second row is all key: it gives no span with the grey key, but one of full width once
    // another colour is the key.
    overlay.paint([](int x, int y) {
        if (y == 1) return Key_Bgr;
        if (x == 3 || x == 4 || x == 20) return Red_Bgr;
        if (x == 17) return Almost_Key_Bgr;
        return Key_Bgr;
    });
}

TEST(TransparentBlitTest, TheSpansOfAPictureAreItsRunsOfPixelsThatAreNotTheKey) {
    OwnedPicture overlay(21, 2);
    Paint_Row_With_Runs(overlay);
    // A span is a row, a first column and a length, so {0, 3, 2} is columns 3 and 4. No key pixel
    // follows the red in column 20, so the end of the row has to close that span. With red as the
    // key, columns 5 to 19 make one span of 15, and row 1 starts a new one.
    EXPECT_EQ(platform::Non_Key_Spans(overlay.view(), Grey),
              (std::vector<platform::Pixel_Span>{{0, 3, 2}, {0, 17, 1}, {0, 20, 1}}));
    // With red as the key, every other pixel shows: whole rows but the red ones.
    EXPECT_EQ(platform::Non_Key_Spans(overlay.view(), platform::Key_Colour{255, 0, 0}),
              (std::vector<platform::Pixel_Span>{{0, 0, 3}, {0, 5, 15}, {1, 0, 21}}));
}

TEST(TransparentBlitTest, LayingTheSpansIsTheTransparentBlitAtTheSameSize) {
    OwnedPicture overlay(21, 2);
    Paint_Row_With_Runs(overlay);
    QImage blitted = Filled(21, 2, QColor(10, 20, 30));
    ASSERT_TRUE(platform::Transparent_Blit(overlay.view(), blitted, blitted.rect(), Grey));
    QImage laid = Filled(21, 2, QColor(10, 20, 30));
    // Spans hold positions but no colours, so the picture they were collected from is passed
    // again.
    ASSERT_TRUE(platform::Blit_Spans(overlay.view(), laid, QPoint(0, 0), platform::Non_Key_Spans(overlay.view(), Grey)));
    EXPECT_EQ(laid, blitted);
    EXPECT_EQ(QColor(laid.pixel(20, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(laid.pixel(17, 0)), QColor(129, 128, 128));
    EXPECT_EQ(QColor(laid.pixel(10, 0)), QColor(10, 20, 30));

    // Moved partly out of the image, only what lies inside is written.
    QImage moved = Filled(21, 2, QColor(10, 20, 30));
    // Column x lands at x - 4 and row 0 at row 1. The red at 3 falls off the left edge, the one at
    // 4 lands at 0 and the one at 20 at 16.
    ASSERT_TRUE(platform::Blit_Spans(overlay.view(), moved, QPoint(-4, 1), platform::Non_Key_Spans(overlay.view(), Grey)));
    EXPECT_EQ(QColor(moved.pixel(0, 1)), QColor(Qt::red));  // the red at 4
    EXPECT_EQ(QColor(moved.pixel(16, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(moved.pixel(0, 0)), QColor(10, 20, 30));
}

}  // namespace
}  // namespace kv::test
