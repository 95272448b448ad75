/*
 * Checks the size, loading, painting and closing of the printer preview window.
 * Preview_Window_Twips is tested as plain arithmetic on page size, bottom edge of the work area
 * and twips per pixel. The window tests then compare the real window with that result. The window
 * is reached through instance, which loads it when needed, and closing it unloads it again.
 */
#include "support/Form_LCS_preview.h"

#include "support/window_helpers.h"

#include "kv_test.h"

#include <QGuiApplication>
#include <QScreen>

namespace kv::test {
namespace {

using PreviewWindowTest = KvTest;

TEST_F(PreviewWindowTest, ATallPageIsScaledDownToTheWorkArea) {
    // A4 without a printer on a 1024 x 768 screen with a 30-pixel taskbar at the bottom.
    const Twips_Size size = Preview_Window_Twips(11904, 16834, 738, 15);
    // The bottom edge is 738 * 15 = 11070 twips, less than the page's 16834. The width shrinks by
    // the same factor, 11904 * 11070 / 16834, or about 7828.
    EXPECT_FLOAT_EQ(size.height, 11070.0f);
    EXPECT_NEAR(size.width, 7828.0, 0.5);
    EXPECT_NEAR(size.width / size.height, 11904.0 / 16834.0, 1e-6);
}

TEST_F(PreviewWindowTest, AWorkAreaTallerThanThePageKeepsThePageSize) {
    // The page is 16834 / 15 = 1122.3 pixels tall, so 1123 is the first whole pixel that leaves it
    // unscaled.
    for (int bottom : {1123, 1200, 2000, 5000}) {
        const Twips_Size size = Preview_Window_Twips(11904, 16834, bottom, 15);
        EXPECT_EQ(size.width, 11904.0f) << bottom;
        EXPECT_EQ(size.height, 16834.0f) << bottom;
    }
    // Exactly as tall as the page is not lower than the page.
    EXPECT_EQ(Preview_Window_Twips(11904, 16830, 1122, 15).height, 16830.0f);
}

TEST_F(PreviewWindowTest, LoadsHiddenAtTheTopLeftWithThePageProportions) {
    // Set before the window is created, because the trace line checked at the end is written while
    // it loads.
    trace.set_viewer_present(true);
    Form_LCS_preview& window = Form_LCS_preview::instance(11904, 16834);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Printer preview");
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    EXPECT_TRUE(IsLoaded("Form_LCS_preview"));

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen->availableGeometry();
    const Twips_Size size = Preview_Window_Twips(11904, 16834, work.y() + work.height(), 15);
    // The computed size is that of the whole window with its frame; a pixel of difference is
    // allowed for rounding.
    EXPECT_NEAR(window.frameGeometry().height(), size.height / 15, 1.0);
    EXPECT_NEAR(window.frameGeometry().width(), size.width / 15, 1.0);
    EXPECT_FLOAT_EQ(window.ScaleWidth(), window.width() * 15.0f);

    const std::string expected = "Screen dimensions = " + std::to_string(screen->geometry().width()) + "," +
                                 std::to_string(screen->geometry().height());
    ASSERT_FALSE(trace.lines().empty());
    EXPECT_NE(trace.lines().back().find(expected), std::string::npos) << trace.lines().back();
}

TEST_F(PreviewWindowTest, APicturePaintedStretchedFillsTheWindowUntilCleared) {
    Form_LCS_preview& window = Form_LCS_preview::instance(11904, 16834);
    QImage page(100, 140, QImage::Format_RGB32);
    page.fill(Qt::red);
    page.setPixelColor(0, 0, Qt::blue);
    // Source and target sizes are in twips, so the 100 by 140 pixels of the page are multiplied by
    // 15.
    window.PaintPicture(page, 0, 0, window.ScaleWidth(), window.ScaleHeight(), 0, 0, 100 * 15, 140 * 15);
    const QImage shown = window.Drawn_Image();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), QColor(Qt::red));
    // Scaling may blend the blue corner pixel with its red neighbours, so a strong blue is enough.
    EXPECT_GT(shown.pixelColor(0, 0).blue(), 200);

    window.Cls();
    EXPECT_NE(window.Drawn_Image().pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));

    window.Set_Picture(page);
    // This point lies within the page even when the picture is shown unscaled.
    EXPECT_EQ(window.Drawn_Image().pixelColor(50, 50), QColor(Qt::red));
    window.Empty_Picture();
    EXPECT_TRUE(window.Picture().isNull());
}

TEST_F(PreviewWindowTest, ClosingUnloadsAndTheNextUseLoadsItAgain) {
    Form_LCS_preview* first = &Form_LCS_preview::instance(11904, 16834);
    first->show();
    first->close();
    // The window counts as gone after close, so the test asks the class and leaves the old pointer
    // alone.
    EXPECT_FALSE(Form_LCS_preview::exists());
    EXPECT_FALSE(IsLoaded("Form_LCS_preview"));
    Form_LCS_preview& again = Form_LCS_preview::instance(11904, 16834);
    EXPECT_TRUE(IsLoaded("Form_LCS_preview"));
    EXPECT_FALSE(again.isVisible());
}

}  // namespace
}  // namespace kv::test
