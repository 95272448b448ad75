/*
 * Pins down the memory layout of cDIBSection, its life from Create to ClearUp, and the ways its
 * picture is painted. Drawing through hDC and bytes written through DIBSectionBitsPtr must reach
 * the same picture, so many tests write by one route and read by the other. The helpers take y
 * from the top and flip it into the bottom-up memory. The renderer state shown by UseDrawDib runs
 * through several tests: painting opens it, a new Create leaves it as it is, and ClearUp closes
 * it.
 */
#include "support/cDIBSection.h"
#include "support/errors.h"

#include "kv_test.h"

#include <QImage>
#include <QPainter>

namespace kv::test {
namespace {

class DIBSectionTest : public KvTest {};

// The pixel at (x, y), y from the top, straight from the pixel memory.
QColor Memory_Pixel(cDIBSection& dib, int x, int y) {
    const uint8_t* bits = dib.DIBSectionBitsPtr();
    // The top row lies last in memory, so y is flipped before it is multiplied by the stride. In a
    // 5 x 4 section with stride 16, pixel (3, 1) is in memory row 2 and starts at byte 32 + 9 =
    // 41.
    const uint8_t* p = bits + static_cast<int64_t>(dib.Height() - 1 - y) * dib.BytesPerScanLine() + 3 * x;
    return QColor(p[2], p[1], p[0]);
}

void Put_Memory_Pixel(cDIBSection& dib, int x, int y, QColor colour) {
    // Uses the same address rule as Memory_Pixel; the two must stay in step, or tests that write
    // with one and read with the other would prove nothing.
    uint8_t* p = dib.DIBSectionBitsPtr() + static_cast<int64_t>(dib.Height() - 1 - y) * dib.BytesPerScanLine() + 3 * x;
    p[0] = static_cast<uint8_t>(colour.blue());
    p[1] = static_cast<uint8_t>(colour.green());
    p[2] = static_cast<uint8_t>(colour.red());
}

TEST_F(DIBSectionTest, PalFrameGeometry) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(720, 576));
    EXPECT_EQ(dib.Width(), 720);
    EXPECT_EQ(dib.Height(), 576);
    // 720 pixels of 3 bytes are 2160, already a multiple of 4, so this frame has no padding.
    EXPECT_EQ(dib.BytesPerScanLine(), 2160);
    EXPECT_EQ(dib.SizeImage(), 576 * 2160);
    const BITMAPINFOHEADER& header = dib.Bitmap_Info().bmiHeader;
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, BI_RGB);
    EXPECT_EQ(header.biClrUsed, 0u);
    EXPECT_NE(dib.hDC(), nullptr);
    EXPECT_NE(dib.hDib(), nullptr);
    ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.hDib()->size, 576 * 2160);
}

TEST_F(DIBSectionTest, RowsArePaddedToFourBytes) {
    // The stride is three times the width, rounded up to a multiple of 4: width 1 gives 3 and then
    // 4, width 5 gives 15 and then 16. Widths 4 and 576 need no padding.
    const struct {
        int32_t width, stride;
    } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {576, 1728}};
    for (const auto& c : cases) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(c.width, 3));
        EXPECT_EQ(dib.BytesPerScanLine(), c.stride) << c.width;
        EXPECT_EQ(dib.SizeImage(), 3 * c.stride) << c.width;
    }
}

TEST_F(DIBSectionTest, FirstRowInMemoryIsTheBottomRowAndPixelsAreBlueGreenRed) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(5, 4));
    // Draw the top row red through the device context.
    dib.hDC()->fillRect(QRect(0, 0, 5, 1), QColor(255, 0, 0));
    const uint8_t* bits = dib.DIBSectionBitsPtr();
    const int stride = dib.BytesPerScanLine();
    // With four rows, memory row 3 is the last one and holds the top of the picture, where the red
    // was drawn.
    const uint8_t* last_row = bits + 3 * stride;
    EXPECT_EQ(last_row[0], 0);    // blue
    EXPECT_EQ(last_row[1], 0);    // green
    EXPECT_EQ(last_row[2], 255);  // red
    EXPECT_EQ(bits[2], 0) << "the first row in memory is the bottom row";
    // A pixel written by address shows at the place the layout gives.
    Put_Memory_Pixel(dib, 3, 1, QColor(10, 20, 30));
    const QImage picture = dib.Picture();
    EXPECT_EQ(picture.pixelColor(3, 1), QColor(10, 20, 30));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(0, 3), QColor(0, 0, 0));
}

TEST_F(DIBSectionTest, DrawingLandsOnTheExactPixelsOfThePicture) {
    // Lines, outlines and points drawn through the context match the same drawing on an
    // ordinary top-down image pixel for pixel.
    auto draw = [](QPainter& p) {
        // The same calls run on both surfaces, so the way Qt places line ends and outlines cancels
        // out. What remains is whether the upside-down memory moves anything by a pixel.
        p.setPen(QColor(255, 0, 0));
        p.drawLine(1, 2, 8, 2);
        p.drawLine(0, 9, 9, 0);
        p.drawRect(QRect(7, 5, 2, 2));
        p.drawPoint(11, 0);
        p.setBrush(QColor(0, 0, 255));
        p.drawEllipse(QRect(1, 4, 4, 3));
    };
    // This format has the section's byte order, and the black fill matches the black pixels of a
    // newly created section.
    QImage expected(12, 10, QImage::Format_BGR888);
    expected.fill(Qt::black);
    {
        // The painter must be finished before the image is compared, hence the scope.
        QPainter p(&expected);
        draw(p);
    }
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(12, 10));
    draw(*dib.hDC());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(Memory_Pixel(dib, x, y), expected.pixelColor(x, y)) << x << "," << y;
}

// Drawing and direct memory access take turns here. The later point must not wipe the three bytes
// written by address, and asking for the memory must not reset the pen.
TEST_F(DIBSectionTest, BytesWrittenByAddressAreWhereTheNextDrawingStartsAndPenStaysSelected) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(4, 4));
    dib.hDC()->setPen(QColor(0, 255, 0));
    Put_Memory_Pixel(dib, 0, 0, QColor(1, 2, 3));  // flushes the drawing first
    dib.hDC()->drawPoint(3, 3);                     // the pen chosen before is still selected
    EXPECT_EQ(Memory_Pixel(dib, 0, 0), QColor(1, 2, 3));
    EXPECT_EQ(Memory_Pixel(dib, 3, 3), QColor(0, 255, 0));
}

TEST_F(DIBSectionTest, PaintPictureCopiesTheWholePictureUprightAtItsOwnSize) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(7, 5));
    // Each pixel gets its own colour, so a shift or a flip shows up. The largest values, 30 * 6 =
    // 180 and 40 * 4 = 160, stay within a colour channel.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) Put_Memory_Pixel(dib, x, y, QColor(30 * x, 40 * y, 100));
    EXPECT_FALSE(dib.UseDrawDib()) << "a new section has no renderer open";
    QImage target(20, 10, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter p(&target);
        // A width and height of -1 stand for the picture's own size, so the 7 x 5 picture covers
        // columns 2 to 8 and rows 3 to 7.
        dib.DIB_PaintPicture(&p, 2, 3, -1, -1, 0, 0, SRCCOPY);
    }
    EXPECT_TRUE(dib.UseDrawDib()) << "painting opens the renderer";
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(target.pixelColor(2 + x, 3 + y), QColor(30 * x, 40 * y, 100)) << x << "," << y;
    // These three points lie just left of, right of and below the painted area.
    EXPECT_EQ(target.pixelColor(1, 3), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(9, 3), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(2, 8), QColor(Qt::white));
}

TEST_F(DIBSectionTest, PaintPictureStretchesIntoTheDestination) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    Put_Memory_Pixel(dib, 0, 0, QColor(255, 0, 0));
    Put_Memory_Pixel(dib, 1, 1, QColor(0, 0, 255));
    QImage target(8, 8, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter p(&target);
        // Each source pixel grows into a 4 x 4 block. The points checked lie away from the block
        // edges, and (6, 1) falls in the top-right block, whose source pixel was never set.
        dib.DIB_PaintPicture(&p, 0, 0, 8, 8);
    }
    EXPECT_EQ(target.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(target.pixelColor(6, 6), QColor(0, 0, 255));
    EXPECT_EQ(target.pixelColor(6, 1), QColor(0, 0, 0));
}

TEST_F(DIBSectionTest, PaintPictureIntoAnotherSectionsContext) {
    cDIBSection source, target;
    ASSERT_TRUE(source.Create(3, 2));
    ASSERT_TRUE(target.Create(3, 2));
    Put_Memory_Pixel(source, 2, 0, QColor(9, 8, 7));
    source.DIB_PaintPicture(target.hDC(), 0, 0, -1, -1, 0, 0, SRCCOPY);
    EXPECT_EQ(Memory_Pixel(target, 2, 0), QColor(9, 8, 7));
}

TEST_F(DIBSectionTest, PaintPictureOntoItsOwnContext) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(4, 4));
    dib.hDC()->fillRect(QRect(0, 0, 2, 2), QColor(200, 0, 0));
    // Source and destination are the same memory here, so the picture has to be taken as it was
    // before the painting began. The red quarter of 2 x 2 pixels shrinks to the single pixel (2,
    // 2).
    dib.DIB_PaintPicture(dib.hDC(), 2, 2, 2, 2);  // the whole picture, shrunk into its corner
    EXPECT_EQ(Memory_Pixel(dib, 2, 2), QColor(200, 0, 0));
    EXPECT_EQ(Memory_Pixel(dib, 3, 3), QColor(0, 0, 0));
    EXPECT_EQ(Memory_Pixel(dib, 0, 0), QColor(200, 0, 0));
}

TEST_F(DIBSectionTest, PaintPictureWithoutATargetShowsItsMessage) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 3));
    // A null target ends in a message box and not in an error, so the expected text and its answer
    // are set up before the call.
    dialogs.answer_message("DIB_paintpicture error", platform::vbOK);
    dib.DIB_PaintPicture(nullptr, 0, 0, -1, -1, 0, 0, SRCCOPY);
}

TEST_F(DIBSectionTest, DrawDib2StretchesTheSourceRectangleOverTheWholeBox) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(4, 4));
    Put_Memory_Pixel(dib, 2, 2, QColor(255, 255, 0));
    Put_Memory_Pixel(dib, 3, 3, QColor(0, 255, 255));
    QImage box(10, 10, QImage::Format_RGB32);
    box.fill(Qt::white);
    // The source rectangle is counted from the top left. Its four pixels are stretched over 10 x
    // 10, 5 x 5 each; the box corner (9, 0) shows source pixel (3, 2), which was never set.
    dib.DIB_DrawDib2(box, 2, 2, 2, 2);  // the bottom-right quarter
    EXPECT_EQ(box.pixelColor(0, 0), QColor(255, 255, 0));
    EXPECT_EQ(box.pixelColor(9, 9), QColor(0, 255, 255));
    EXPECT_EQ(box.pixelColor(9, 0), QColor(0, 0, 0));
    EXPECT_TRUE(dib.UseDrawDib());
}

TEST_F(DIBSectionTest, CreateAgainReleasesTheFirstPictureAndKeepsTheRendererOpen) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(8, 8));
    dib.UseDrawDib(true);
    ASSERT_TRUE(dib.Create(16, 4));
    // The size follows the new picture: 16 pixels make 48 bytes per row, times four rows.
    EXPECT_EQ(dib.hDib()->size, 4 * 48);
    EXPECT_EQ(dib.Width(), 16);
    EXPECT_EQ(dib.BytesPerScanLine(), 48);
    EXPECT_TRUE(dib.UseDrawDib());
    EXPECT_EQ(Memory_Pixel(dib, 15, 3), QColor(0, 0, 0));
    // The state is kept in both directions: a renderer that was closed is not opened again by
    // Create.
    dib.UseDrawDib(false);
    ASSERT_TRUE(dib.Create(2, 2));
    EXPECT_FALSE(dib.UseDrawDib());
}

TEST_F(DIBSectionTest, ClearUpEmptiesTheSectionButKeepsTheHeader) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(10, 6));
    dib.UseDrawDib(true);
    dib.ClearUp();
    EXPECT_EQ(dib.hDC(), nullptr);
    EXPECT_EQ(dib.hDib(), nullptr);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_FALSE(dib.UseDrawDib());
    // The width and height outlive the pixels, so they do not tell whether a picture is there; the
    // handle or the bits pointer does.
    EXPECT_EQ(dib.Width(), 10);
    EXPECT_EQ(dib.Height(), 6);
    EXPECT_TRUE(dib.Picture().isNull());
}

TEST_F(DIBSectionTest, SizesThatCannotBeMadeLeaveAnEmptySection) {
    cDIBSection dib;
    EXPECT_EQ(dib.hDC(), nullptr) << "no context before the first Create";
    // Sizes of zero or less are refused with a false result, unlike sizes that are too large,
    // which raise an error.
    EXPECT_FALSE(dib.Create(0, 10));
    EXPECT_FALSE(dib.Create(10, -5));
    EXPECT_EQ(dib.hDC(), nullptr);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
}

TEST_F(DIBSectionTest, SizesBeyondThirtyTwoBitsAreAnOverflowError) {
    // Three times 0x2AAAAAAA is 2147483646, which still fits in 32 signed bits; only rounding up
    // to a multiple of 4 gives 2147483648 and overflows. In the second case the stride of 300000
    // fits, but times 100000 rows it does not.
    const struct {
        int32_t width, height;
    } cases[] = {{0x2AAAAAAA, 1}, {100000, 100000}};
    for (const auto& c : cases) {
        cDIBSection dib;
        try {
            dib.Create(c.width, c.height);
            // Unlike FAIL, this does not leave the test, so the checks after the catch and the
            // next size still run.
            ADD_FAILURE() << "no error for " << c.width << " x " << c.height;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errOverflow);
        }
        EXPECT_EQ(dib.hDC(), nullptr);
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    }
}

}  // namespace
}  // namespace kv::test
