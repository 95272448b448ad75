#include "results/path_label.h"

#include "kv_test.h"

#include <QFontMetrics>

namespace kv::test {
namespace {

// The export folder's box: 97 x 49 pixels, three lines of the window's font.
TEST(PathLabelTest, APathIsShownWholeOrKeepsItsBeginningAndEnd) {
    const QFont font;
    const QFontMetrics metrics(font);
    const int width = 97, height = 3 * metrics.lineSpacing();
    const QString short_path = "/mnt/results";
    EXPECT_EQ(Path_Label::Fitted_Text(short_path, font, width, height), short_path);

    // One long folder name breaks anywhere, and nothing of it is lost.
    const QString long_name = "/home/operator/kelvaron_results";
    const QString broken = Path_Label::Fitted_Text(long_name, font, width, height);
    EXPECT_EQ(QString(broken).remove('\n'), long_name);
    for (const QString& line : broken.split('\n')) EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();

    // Longer than the box holds: the front and the folder's own name stay, joined by an ellipsis.
    const QString share = "//regatta-office/shared/results/2010/national championships/final day/heats";
    const QString shortened = Path_Label::Fitted_Text(share, font, width, height);
    const QStringList lines = shortened.split('\n');
    EXPECT_LE(lines.size(), 3);
    const QString joined = QString(shortened).remove('\n');
    EXPECT_TRUE(joined.startsWith("//regatta")) << joined.toStdString();
    EXPECT_TRUE(joined.endsWith("heats")) << joined.toStdString();
    EXPECT_TRUE(joined.contains(QChar(0x2026)));
}

}  // namespace
}  // namespace kv::test
