#include "results/path_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace kv {
namespace {

// The lines of `text` broken at any character so that each fits `width`.
QStringList Lines_Of(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
            lines << line;
            line.clear();
        }
        line += c;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

int Lines_That_Fit(const QFont& font, int height) { return std::max(1, height / QFontMetrics(font).lineSpacing()); }

}  // namespace

QString Path_Label::Fitted_Text(const QString& path, const QFont& font, int width, int height) {
    const int room = Lines_That_Fit(font, height);
    if (Lines_Of(path, font, width).size() <= room) return Lines_Of(path, font, width).join('\n');
    // Drop characters from the middle until the rest fits: the drive or share at the front and
    // the folder's own name at the end stay readable.
    const QString ellipsis(QChar(0x2026));
    for (qsizetype keep = path.size() - 1; keep > 0; --keep) {
        const qsizetype front = (keep + 1) / 2;
        const QString shortened = path.left(front) + ellipsis + path.right(keep - front);
        const QStringList lines = Lines_Of(shortened, font, width);
        if (lines.size() <= room) return lines.join('\n');
    }
    return ellipsis;
}

void Path_Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QRect box = contentsRect();
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, Fitted_Text(text(), font(), box.width(), box.height()));
}

}  // namespace kv
