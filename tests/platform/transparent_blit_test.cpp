#include "platform/transparent_blit.h"

#include "kv_test.h"
#include "test_pictures.h"

#include <QImage>

namespace kv::test {
namespace {

const platform::Key_Colour Grey{128, 128, 128};
constexpr Bgr Key_Bgr{128, 128, 128};
constexpr Bgr Red_Bgr{0, 0, 255};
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
    ASSERT_TRUE(platform::Transparent_Blit(overlay.view(), image, QRect(2, 2, 4, 4), Grey));
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(Qt::red));

    QImage other = Filled(4, 4, Qt::blue, QImage::Format_RGB888);
    EXPECT_FALSE(platform::Transparent_Blit(overlay.view(), other, other.rect(), Grey));
    EXPECT_EQ(QColor(other.pixel(0, 0)), QColor(Qt::blue));
    EXPECT_FALSE(platform::Transparent_Blit(platform::ConstPictureView{}, image, image.rect(), Grey));
}

}  // namespace
}  // namespace kv::test
