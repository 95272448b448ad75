#pragma once
// A label that shows a folder path whole in its box: the path breaks into lines at any
// character, not only at separators, and a path longer than the box holds keeps its beginning
// and its end with "…" between them. text() stays the whole path.
#include <QLabel>

namespace kv {

class Path_Label final : public QLabel {
public:
    using QLabel::QLabel;

    // The text as the box shows it for `width` x `height` pixels in `font`.
    static QString Fitted_Text(const QString& path, const QFont& font, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kv
