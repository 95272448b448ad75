#pragma once
// A printed PDF as the tests read it, through the poppler tools: page 1 rendered to pixels
// (pdftoppm) and the text of the document as lines (pdftotext), and twip positions on the page as
// pixels of a rendering.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace kv::test {

// Whether the PDF's document title (its name on the printer) is exactly `title` (ASCII), as Qt
// writes it: UTF-16 with a byte order mark.
inline bool Pdf_Has_Title(const std::string& pdf, const std::string& title) {
    std::string entry("/Title (\xFE\xFF");
    for (char c : title) entry += std::string(1, '\0') + c;
    entry += ")";
    QFile file(QString::fromStdString(pdf));
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.readAll().toStdString().find(entry) != std::string::npos;
}

// Page 1 of the PDF at `dpi` dots per inch; a null image when it cannot be rendered.
inline QImage Render_Pdf_Page(const std::string& pdf, int dpi) {
    const QString prefix = QString::fromStdString(pdf) + "-page";
    QProcess render;
    render.start("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", "-png",
                              QString::fromStdString(pdf), prefix});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm could not render " << pdf << ": " << render.readAllStandardError().toStdString();
        return {};
    }
    return QImage(prefix + ".png");
}

// The document's text, line by line, each with its runs of blanks made one blank and without
// blanks at its ends; empty lines left out.
inline std::vector<std::string> Pdf_Text_Lines(const std::string& pdf) {
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!text.waitForFinished(60000) || text.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdf << ": " << text.readAllStandardError().toStdString();
        return {};
    }
    std::vector<std::string> lines;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) lines.push_back(simple.toStdString());
    }
    return lines;
}

// A word of the document and its box on the page, in points from the top left corner.
struct Pdf_Word {
    std::string text;
    double x_min, y_min, x_max, y_max;
};

inline std::vector<Pdf_Word> Pdf_Words(const std::string& pdf) {
    QProcess text;
    text.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    if (!text.waitForFinished(60000) || text.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdf;
        return {};
    }
    std::vector<Pdf_Word> words;
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    static const QRegularExpression word_pattern(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto match = word_pattern.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        words.push_back({m.captured(5).toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

inline bool Has_Line(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// Two colours of a rendered page alike within `tolerance` in each channel (smoothing and colour
// conversion move them a little).
inline bool Near_Colour(const QColor& a, const QColor& b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The pixel of a rendering at `dpi` that covers the point (x, y) in twips.
inline QPoint Twips_Pixel(double x, double y, int dpi) {
    return {static_cast<int>(x * dpi / 1440.0), static_cast<int>(y * dpi / 1440.0)};
}

}  // namespace kv::test
