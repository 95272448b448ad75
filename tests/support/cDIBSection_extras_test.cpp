/*
 * Exercises the parts of cDIBSection that work on a whole picture: header queries, brightness and
 * contrast, saving as BMP, resampling, noise, and copies from a QImage or another context. Most
 * tests put known bytes straight into pixel memory, run one operation and compare the outcome with
 * values worked out by hand. Memory rows are counted from the bottom here, while QImage and the
 * painter count from the top, so y has to be flipped when the two are compared. Create must
 * succeed before pixels are touched, because it gives the section its memory.
 */
#include "platform/system_error_text.h"
#include "support/bitmap_info.h"
#include "support/cDIBSection.h"
#include "support/errors.h"

#include "kv_test.h"

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <set>

namespace kv::test {
namespace {

class DIBSectionExtrasTest : public KvTest {};

// Byte x of memory row y (row 0 is the bottom row).
uint8_t& Memory_Byte(cDIBSection& dib, int x, int y) {
    // Here x counts bytes, not pixels, so padding can be reached as well: in a 5-pixel row with
    // stride 16, x = 15 is the padding byte. The row is widened before the multiplication so that
    // the offset is not computed in 32 bits.
    return dib.DIBSectionBitsPtr()[static_cast<ptrdiff_t>(y) * dib.BytesPerScanLine() + x];
}

// Takes x in pixels and spreads it over three bytes in blue, green, red order; pixel 1 fills bytes
// 3 to 5. The caller must keep x and y inside the created size.
void Put_Memory_Pixel(cDIBSection& dib, int x, int y, uint8_t blue, uint8_t green, uint8_t red) {
    Memory_Byte(dib, 3 * x, y) = blue;
    Memory_Byte(dib, 3 * x + 1, y) = green;
    Memory_Byte(dib, 3 * x + 2, y) = red;
}

TEST_F(DIBSectionExtrasTest, HeaderQueriesGiveTheFieldsOfTheSection) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(5, 3));
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_EQ(dib.Planes(), 1);
    EXPECT_EQ(dib.Compression(), 0);
    EXPECT_EQ(dib.SizeInfoHeader(), 40);
    EXPECT_EQ(dib.XPelsPerMeter(), 0);
    EXPECT_EQ(dib.YPelsPerMeter(), 0);
    EXPECT_EQ(dib.ClrUsed(), 0);
    EXPECT_EQ(dib.ClrImportant(), 0);
    ASSERT_NE(dib.Addr_InfoHeader(), nullptr);
    EXPECT_EQ(dib.Addr_InfoHeader()->bmiHeader.biWidth, 5);
    EXPECT_EQ(dib.Addr_InfoHeader()->bmiColors[0], 0u);
}

TEST_F(DIBSectionExtrasTest, StatisticsOfOnePixel) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(1, 1));
    // Brightness is the sum of the three channels, not their average: 10 + 20 + 30 = 60. A single
    // sample lies exactly on the mean, so contrast is 0.
    Put_Memory_Pixel(dib, 0, 0, 10, 20, 30);
    EXPECT_EQ(dib.Image_Brightness(), 60);
    EXPECT_EQ(dib.Image_Contrast(), 0);
    // A section that was never created has no samples, and both statistics must then give 0
    // instead of dividing by a count of zero.
    cDIBSection empty;
    EXPECT_EQ(empty.Image_Brightness(), 0);
    EXPECT_EQ(empty.Image_Contrast(), 0);
}

TEST_F(DIBSectionExtrasTest, StatisticsSampleTheFirstPixelOfEveryFifthRow) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 10));
    Put_Memory_Pixel(dib, 0, 0, 0, 0, 0);
    // With ten rows the samples are rows 0 and 5, with sums 0 and 300. The mean is 150 and both
    // samples lie 150 away from it, so contrast, the mean distance, is 150 too.
    Put_Memory_Pixel(dib, 0, 5, 100, 100, 100);
    EXPECT_EQ(dib.Image_Brightness(), 150);
    EXPECT_EQ(dib.Image_Contrast(), 150);
    // Neither row 1 nor the second pixel of row 0 counts.
    Put_Memory_Pixel(dib, 0, 1, 255, 255, 255);
    Put_Memory_Pixel(dib, 1, 0, 255, 255, 255);
    // The last row is no special case either: 9 is not a multiple of 5.
    Put_Memory_Pixel(dib, 0, 9, 255, 255, 255);
    EXPECT_EQ(dib.Image_Brightness(), 150);
    EXPECT_EQ(dib.Image_Contrast(), 150);
}

// Six rows give exactly two samples, rows 0 and 5, so every mean of an odd sum ends in a half. A
// half goes to the even neighbour: 1.5 becomes 2 but 0.5 becomes 0. The distances for contrast are
// taken from the brightness after rounding. The last case has no halves and serves as a plain
// control.
TEST_F(DIBSectionExtrasTest, StatisticsRoundHalvesToEven) {
    const struct {
        uint8_t row0, row5;  // blue of the two samples; green and red 0
        int16_t brightness, contrast;
    } cases[] = {
        {1, 2, 2, 0},    // mean 1.5 -> 2; distances 1 and 0 -> 0.5 -> 0
        {3, 4, 4, 0},    // 3.5 -> 4; distances 1 and 0
        {0, 1, 0, 0},    // 0.5 -> 0; distances 0 and 1 -> 0.5 -> 0
        {0, 3, 2, 2},    // 1.5 -> 2; distances 2 and 1 -> 1.5 -> 2
        {10, 20, 15, 5},
    };
    for (const auto& c : cases) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(2, 6));
        Put_Memory_Pixel(dib, 0, 0, c.row0, 0, 0);
        Put_Memory_Pixel(dib, 0, 5, c.row5, 0, 0);
        EXPECT_EQ(dib.Image_Brightness(), c.brightness) << int(c.row0) << "," << int(c.row5);
        EXPECT_EQ(dib.Image_Contrast(), c.contrast) << int(c.row0) << "," << int(c.row5);
    }
}

TEST_F(DIBSectionExtrasTest, ASavedBmpReadsBackHereAndInQImage) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    Put_Memory_Pixel(dib, 0, 0, 1, 2, 3);
    Put_Memory_Pixel(dib, 1, 1, 200, 100, 50);
    const std::string path = temp_path("two.bmp");
    Write_File_Bytes(path, std::string(500, 'x'));  // replaced, not overwritten in part
    ASSERT_TRUE(dib.SavePicture(path));
    const std::string file = Read_File_Bytes(path);
    // The pixels start at byte 58 and take two rows of 8 bytes, since 2 pixels need 6 bytes and
    // are padded to 8: 58 + 16 = 74. The 500 bytes written before must be gone, or the size would
    // still be 500.
    ASSERT_EQ(file.size(), 74u);
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    EXPECT_EQ(file.substr(0, 2), "BM");
    // The size is put together byte by byte, lowest first, so the check does not depend on the
    // byte order of the machine.
    EXPECT_EQ(bytes[2] | bytes[3] << 8 | bytes[4] << 16 | bytes[5] << 24, 74);
    EXPECT_EQ(bytes[6] | bytes[7] | bytes[8] | bytes[9], 0);
    // The file header takes 14 bytes and the info header 40, which would end at 54; the pixel
    // offset lies 4 bytes further on.
    EXPECT_EQ(bytes[10] | bytes[11] << 8, 58);
    const BITMAPINFOHEADER header = Bitmap_Info_Header_From_Bytes(bytes + 14);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 2);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biSizeImage, 16u);
    // The pixel block goes to the file exactly as it lies in memory, bottom row first and padding
    // included.
    EXPECT_EQ(file.substr(58), std::string(reinterpret_cast<const char*>(dib.DIBSectionBitsPtr()), 16));

    const QImage read(QString::fromStdString(path));
    ASSERT_EQ(read.size(), QSize(2, 2));
    // Memory row 0 is the bottom row.
    EXPECT_EQ(read.pixelColor(0, 1), QColor(3, 2, 1));
    // Memory row 1 of two is the top row, hence y = 0 here. The bytes 200, 100, 50 were blue,
    // green, red, so QColor, which takes red first, gets them reversed.
    EXPECT_EQ(read.pixelColor(1, 0), QColor(50, 100, 200));
    EXPECT_EQ(read.pixelColor(1, 1), QColor(0, 0, 0));
}

TEST_F(DIBSectionExtrasTest, AWiderPictureSurvivesTheRoundTrip) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(5, 3));
    // Five pixels take 15 bytes and leave one byte of padding per row. If that byte were lost on
    // the way, each following row would be shifted and the comparison would fail.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            Put_Memory_Pixel(dib, x, y, static_cast<uint8_t>(10 * x), static_cast<uint8_t>(50 * y), 77);
    const std::string path = temp_path("wide.bmp");
    ASSERT_TRUE(dib.SavePicture(path));
    // Both sides are brought to one format first, because QImage equality also looks at the
    // format.
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32),
              dib.Picture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(DIBSectionExtrasTest, AFileThatCannotBeMadeIsError17FromTheClass) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    // The parent folder does not exist and SavePicture is not expected to make it. The error
    // carries number 17, while its description is the system's own text for code 3.
    const std::string path = temp_path("missing/folder.bmp");
    try {
        dib.SavePicture(path);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 17);
        EXPECT_TRUE(e.source().ends_with(".cDIBSection")) << e.source();
        EXPECT_EQ(e.description(), platform::System_Error_Message(3).value());  // no such folder
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // Without pixel memory the pixels cannot be written: the file ends after the header.
    dib.ClearUp();
    // ClearUp drops the pixels but keeps the header, so the 58 bytes before the pixels can still
    // be written. This failure is reported by a false result, not by an error, and the short file
    // stays on disk.
    EXPECT_FALSE(dib.SavePicture(temp_path("no_pixels.bmp")));
    EXPECT_EQ(std::filesystem::file_size(temp_path("no_pixels.bmp")), 58u);
}

TEST_F(DIBSectionExtrasTest, ResamplingToTheSameSizeIsAPlainCopy) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(10, 20));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            Put_Memory_Pixel(dib, x, y, static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 10), 5);
    // The height comes first, then the width. An equal size needs its own path: the scale used in
    // the next test is (source - 1) / destination, which would give 9 / 10 = 0.9 for this width
    // and blend neighbouring pixels.
    const std::unique_ptr<cDIBSection> copy = dib.Resample(20, 10);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Width(), 10);
    EXPECT_EQ(copy->Height(), 20);
    EXPECT_EQ(copy->Picture(), dib.Picture());
}

TEST_F(DIBSectionExtrasTest, ResamplingAKnownPicture) {
    // 3 x 3 to 2 x 2: both scales are 1, so every destination pixel takes the source pixel at
    // its own place.
    cDIBSection square;
    ASSERT_TRUE(square.Create(3, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            Put_Memory_Pixel(square, x, y, static_cast<uint8_t>(10 * x + y), static_cast<uint8_t>(40 * y), 9);
    std::unique_ptr<cDIBSection> small = square.Resample(2, 2);
    ASSERT_NE(small, nullptr);
    // The inner loop runs over the six colour bytes of a 2-pixel row and leaves out the two bytes
    // of padding.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3 * 2; ++x) EXPECT_EQ(Memory_Byte(*small, x, y), Memory_Byte(square, x, y)) << x << "," << y;

    // 4 x 2 to 2 x 2: x scale 1.5, y scale 0.5. Destination pixel (1, 1) lies between source
    // columns 1 and 2 and rows 0 and 1, half way each: blue (10 + 13) / 2 = 11.5 -> 12 and
    // (21 + 30) / 2 = 25.5 -> 26, then (12 + 26) / 2 = 19; green 16.5 -> 16 between equal rows.
    cDIBSection strip;
    ASSERT_TRUE(strip.Create(4, 2));
    const uint8_t blue[2][4] = {{0, 10, 21, 0}, {0, 13, 30, 0}};
    const uint8_t green[4] = {0, 13, 20, 0};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) Put_Memory_Pixel(strip, x, y, blue[y][x], green[x], 200);
    small = strip.Resample(2, 2);
    ASSERT_NE(small, nullptr);
    // Bytes 3, 4 and 5 are blue, green and red of pixel 1. The 19 depends on rounding after each
    // step: with the halves kept, (11.5 + 25.5) / 2 = 18.5 would go to the even 18.
    EXPECT_EQ(Memory_Byte(*small, 3, 1), 19);
    EXPECT_EQ(Memory_Byte(*small, 4, 1), 16);
    EXPECT_EQ(Memory_Byte(*small, 5, 1), 200);
    // Destination pixel (0, 1): column 0, half way between the rows.
    EXPECT_EQ(Memory_Byte(*small, 0, 1), 0);
    // Destination pixel (1, 0): row 0, half way between columns 1 and 2: (10 + 21) / 2 = 15.5.
    EXPECT_EQ(Memory_Byte(*small, 3, 0), 16);
}

TEST_F(DIBSectionExtrasTest, APictureLessThanTwoPixelsWideOrHighCannotBeResampled) {
    for (const auto& [width, height] : {std::pair{1, 5}, std::pair{5, 1}}) {
        cDIBSection thin;
        ASSERT_TRUE(thin.Create(width, height));
        // Blending needs a second column and a second row to read from; a source with only one of
        // either raises the subscript error.
        EXPECT_EQ(Error_Number_Of([&] { thin.Resample(3, 3); }), errSubscript) << width << "x" << height;
    }
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(4, 4));
    // A target height of 0 gives a null pointer instead of an error, so callers have to check the
    // result.
    EXPECT_EQ(dib.Resample(0, 3), nullptr);
}

TEST_F(DIBSectionExtrasTest, NoiseLeavesBlueZeroInColourAndIsGreyInGrey) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(5, 4));  // stride 16: one byte of padding per row
    // Byte 15 follows the 15 colour bytes of a row. The marker shows whether the noise writes past
    // the last pixel.
    for (int y = 0; y < 4; ++y) Memory_Byte(dib, 15, y) = 0xAA;
    dib.RandomiseBits(false);
    std::set<int> greens;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(Memory_Byte(dib, 3 * x, y), 0) << x << "," << y;
            greens.insert(Memory_Byte(dib, 3 * x + 1, y));
        }
        EXPECT_EQ(Memory_Byte(dib, 15, y), 0xAA);
    }
    // The values are random, so the test can only ask that the 20 pixels are not all alike.
    EXPECT_GT(greens.size(), 1u);

    dib.RandomiseBits(true);
    std::set<int> greys;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(Memory_Byte(dib, 3 * x, y), Memory_Byte(dib, 3 * x + 1, y));
            EXPECT_EQ(Memory_Byte(dib, 3 * x, y), Memory_Byte(dib, 3 * x + 2, y));
            greys.insert(Memory_Byte(dib, 3 * x, y));
        }
        EXPECT_EQ(Memory_Byte(dib, 15, y), 0xAA);
    }
    EXPECT_GT(greys.size(), 1u);
}

TEST_F(DIBSectionExtrasTest, APictureBecomesASectionOfItsSize) {
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(20, 40, 60));
    // Two opposite corners get colours of their own, so a picture that arrives mirrored or shifted
    // cannot pass.
    picture.setPixelColor(0, 0, QColor(255, 0, 0));
    picture.setPixelColor(319, 239, QColor(0, 0, 255));
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    EXPECT_EQ(dib.Width(), 320);
    EXPECT_EQ(dib.Height(), 240);
    EXPECT_EQ(dib.Picture().convertToFormat(QImage::Format_RGB32), picture);
    // Painted at its own extent.
    QImage target(400, 300, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        // The inner scope ends the painter before the target image is read.
        QPainter painter(&target);
        // Without further arguments the picture goes to the origin at 320 x 240, so column 320 and
        // row 240 are the first ones left white.
        dib.DIB_PaintPicture(&painter);
    }
    EXPECT_EQ(target.pixelColor(319, 239), QColor(0, 0, 255));
    EXPECT_EQ(target.pixelColor(320, 239), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(319, 240), QColor(Qt::white));

    cDIBSection none;
    // A null image is no error; the section simply stays without a bitmap.
    none.CreateFromPicture(QImage());
    EXPECT_EQ(none.hDib(), nullptr);
}

TEST_F(DIBSectionExtrasTest, ABlockCopyComesFromAnotherContextAtItsPosition) {
    cDIBSection source;
    ASSERT_TRUE(source.Create(6, 4));
    source.hDC()->fillRect(QRect(2, 1, 4, 3), QColor(0, 200, 0));
    cDIBSection target;
    ASSERT_TRUE(target.Create(3, 3));
    // Target pixel (x, y) comes from source pixel (x + 1, y). The green block starts at (2, 1) in
    // the source and so at (1, 1) here, while target (0, 2) reads source (1, 2), left of the
    // block, and stays black.
    target.LoadPictureBlt(source.hDC(), 1, 0);  // its own width and height
    const QImage copied = target.Picture();
    EXPECT_EQ(copied.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(copied.pixelColor(1, 1), QColor(0, 200, 0));
    EXPECT_EQ(copied.pixelColor(2, 2), QColor(0, 200, 0));
    EXPECT_EQ(copied.pixelColor(0, 2), QColor(0, 0, 0));
}

TEST_F(DIBSectionExtrasTest, DrawingThroughTheRendererIntoABoxPaintsNothing) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(4, 4));
    dib.hDC()->fillRect(QRect(0, 0, 4, 4), Qt::red);
    QImage box(8, 8, QImage::Format_RGB32);
    box.fill(Qt::white);
    const QImage before = box;
    // The call opens the renderer, as UseDrawDib shows afterwards, yet leaves the pixels of the
    // box as they were.
    dib.DIB_DrawDib(box);
    EXPECT_TRUE(dib.UseDrawDib());
    EXPECT_EQ(box, before);
}

}  // namespace
}  // namespace kv::test
