/*
 * These tests pin down who owns the bitmap inside a memory device context and what happens to it
 * when it is resized, swapped or dropped. A test copies the handle out first, makes the change,
 * and then asks Alive whether the bitmap behind the copy still exists. A bitmap the object made
 * itself goes when it is replaced or when the object ends, while one supplied from outside
 * survives both. Pictures and pixel colours are checked on the way in and out as copies.
 */
#include "dormant/CMemoryDC.h"

#include "platform/system_colours.h"
#include "support/errors.h"

#include "kv_test.h"

#include <QPainter>

namespace kv::test {
namespace {

class MemoryDCTest : public KvTest {};

// Existence is judged by whether GetObject succeeds; the description it fills in is thrown away.
bool Alive(const platform::HBITMAP& bitmap) {
    platform::BITMAP description;
    return platform::GetObject(bitmap, description);
}

TEST_F(MemoryDCTest, ANewObjectHoldsAOneByOneBitmapOfItsOwn) {
    CMemoryDC dc;
    EXPECT_EQ(dc.Width(), 1);
    EXPECT_EQ(dc.Height(), 1);
    EXPECT_TRUE(dc.TerminateKillsBitmap());
    EXPECT_FALSE(dc.Attached());
    EXPECT_EQ(dc.Planes(), 1);
    EXPECT_EQ(dc.BitsPerPixel(), 32);
    // One pixel of 32 bits takes 4 bytes.
    EXPECT_EQ(dc.WidthBytes(), 4);
    EXPECT_EQ(dc.bmType(), 0);
    EXPECT_EQ(dc.Bits(), nullptr);
    EXPECT_NE(dc.hDC(), nullptr);
}

TEST_F(MemoryDCTest, ANewSizeMakesANewOwnBitmapAndANonPositiveOneNone) {
    CMemoryDC dc;
    dc.Width(5);
    dc.Height(3);
    EXPECT_EQ(dc.Width(), 5);
    EXPECT_EQ(dc.Height(), 3);
    const platform::HBITMAP five_by_three = dc.hBitmap();
    dc.Width(0);
    // An equal handle shows that the refused size did not even rebuild the bitmap at its old size.
    EXPECT_EQ(dc.hBitmap(), five_by_three);
    EXPECT_EQ(dc.Width(), 5);
    dc.Height(-2);
    EXPECT_EQ(dc.Height(), 3);
    // A replaced own bitmap is deleted.
    dc.Height(3);
    dc.Width(7);
    EXPECT_FALSE(Alive(five_by_three));
    EXPECT_EQ(dc.Width(), 7);
}

TEST_F(MemoryDCTest, SettingAPictureCopiesItWithoutKeepingItsBitmap) {
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    picture.setPixel(99, 49, qRgb(200, 100, 50));
    CMemoryDC dc;
    dc.Picture(picture);
    EXPECT_EQ(dc.Width(), 100);
    EXPECT_EQ(dc.Height(), 50);
    EXPECT_FALSE(dc.Attached());
    // Colour values carry red in the low byte, then green, then blue, so (10, 20, 30) reads as 10
    // + 5120 + 1966080 = 1971210.
    EXPECT_EQ(dc.PixelColor(0, 0), 10 | 20 << 8 | 30 << 16);
    EXPECT_EQ(dc.PixelColor(99, 49), 200 | 100 << 8 | 50 << 16);
    dc.PixelColor(0, 0, 255);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(10, 20, 30));
}

TEST_F(MemoryDCTest, TheTakenPictureIsACopy) {
    CMemoryDC dc;
    dc.Width(4);
    dc.Height(2);
    dc.PixelColor(3, 1, 0x00FF00);
    const QImage taken = dc.Picture();
    ASSERT_EQ(taken.size(), QSize(4, 2));
    dc.PixelColor(3, 1, 0x0000FF);
    // The bitmap is changed a second way, through its painter, because QImage shares pixels
    // between copies until one side writes. The taken image must follow neither change.
    QPainter* painter = dc.hDC();
    ASSERT_NE(painter, nullptr);
    painter->fillRect(0, 0, 4, 2, Qt::white);
    EXPECT_EQ(taken.pixel(3, 1), qRgb(0, 255, 0));
    EXPECT_EQ(taken.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(dc.PixelColor(0, 0), 0xFFFFFF);
}

TEST_F(MemoryDCTest, AnAttachedBitmapStaysWithItsSupplier) {
    const platform::HBITMAP supplied = platform::CreateCompatibleBitmap(30, 20);
    platform::HBITMAP own;
    {
        CMemoryDC dc;
        own = dc.hBitmap();
        dc.hBitmap(supplied);
        EXPECT_TRUE(dc.Attached());
        EXPECT_EQ(dc.Width(), 30);
        EXPECT_EQ(dc.Height(), 20);
        EXPECT_FALSE(Alive(own));  // the own 1 x 1 bitmap it replaced
        dc.Width(8);                 // a new own bitmap: the supplied one is not deleted
        EXPECT_TRUE(Alive(supplied));
        // Attached again so that the object ends while holding the supplied bitmap, which tests
        // its destructor as well as the replacement above.
        dc.hBitmap(supplied);
    }
    EXPECT_TRUE(Alive(supplied));
}

TEST_F(MemoryDCTest, TheEndDeletesTheOwnBitmapUnlessAskedNotTo) {
    platform::HBITMAP deleted;
    platform::HBITMAP kept;
    {
        CMemoryDC dc;
        deleted = dc.hBitmap();
    }
    {
        CMemoryDC dc;
        dc.TerminateKillsBitmap(false);
        kept = dc.hBitmap();
    }
    EXPECT_FALSE(Alive(deleted));
    EXPECT_TRUE(Alive(kept));
}

TEST_F(MemoryDCTest, AHandleThatIsNoBitmapIsRefused) {
    CMemoryDC dc;
    const platform::HBITMAP before = dc.hBitmap();
    platform::HBITMAP gone = platform::CreateCompatibleBitmap(2, 2);
    platform::DeleteObject(gone);
    // An empty handle and one whose bitmap is already deleted must fail alike.
    for (const platform::HBITMAP& handle : {platform::HBITMAP{}, gone}) {
        try {
            dc.hBitmap(handle);
            FAIL() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), -2147221503);
            EXPECT_EQ(e.source(), "CMemoryDC.hBitmap");
            EXPECT_EQ(e.description(), "Invalid handle.");
        }
    }
    // The refusal comes before the old bitmap is given up, so the object stays usable.
    EXPECT_EQ(dc.hBitmap(), before);
    EXPECT_TRUE(Alive(before));
}

TEST_F(MemoryDCTest, ASystemColourValuePaintsThatColour) {
    CMemoryDC dc;
    dc.Width(2);
    // The high bit marks a system colour and the low byte is its index: 0x0F is the 15 handed to
    // GetSysColor below.
    constexpr int32_t Button_Face = static_cast<int32_t>(0x8000000F);
    dc.PixelColor(1, 0, Button_Face);
    EXPECT_EQ(dc.PixelColor(1, 0), static_cast<int32_t>(platform::GetSysColor(15)));
    dc.PixelColor(0, 0, 0x123456);
    EXPECT_EQ(dc.PixelColor(0, 0), 0x123456);
    EXPECT_EQ(dc.PixelColor(5, 0), -1);  // outside the bitmap
}

}  // namespace
}  // namespace kv::test
