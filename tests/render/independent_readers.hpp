#pragma once
// The vector pictures read back by programs that share no code with ours:
// rsvg-convert (librsvg) for SVG, pdftoppm and pdftotext (poppler) for PDF.
// Each runs as a script would run it; a failure to run is a test failure.
#include "files/scratch_folder.hpp"

#include <QImage>
#include <QPointF>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace lrp::test_support {

inline bool runQuietly(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// The SVG drawn by librsvg, at `zoom` times its own size (96 pixels an inch).
inline QImage svgRaster(const ScratchFolder& folder, const std::string& svg, double zoom = 1) {
    const std::string png = folder.file("from-svg.png");
    // to_chars writes "." whatever the locale (to_string would write "1,5").
    char zoomText[32];
    const std::string zoomArgument(zoomText, std::to_chars(zoomText, zoomText + 32, zoom).ptr);
    EXPECT_TRUE(runQuietly("rsvg-convert -b white -z " + zoomArgument + " -o '" + png + "' '" +
                           svg + "'"));
    return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
}

// The PDF's first page drawn by poppler at `dpi`.
inline QImage pdfRaster(const ScratchFolder& folder, const std::string& pdf, int dpi = 96) {
    const std::string stem = folder.file("from-pdf");
    EXPECT_TRUE(runQuietly("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " '" + pdf +
                           "' '" + stem + "'"));
    return QImage(QString::fromStdString(stem + ".png")).convertToFormat(QImage::Format_RGB32);
}

// The words poppler finds as text in the PDF.
inline std::vector<std::string> pdfWords(const ScratchFolder& folder, const std::string& pdf) {
    const std::string text = folder.file("from-pdf.txt");
    EXPECT_TRUE(runQuietly("pdftotext '" + pdf + "' '" + text + "'"));
    std::istringstream in(readAll(text));
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

inline int colourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Whether some pixel within one pixel of the segment's middle half (where
// it is free of the shapes at its ends) shows `colour`, give or take the
// renderers' smoothing.
inline bool showsColourAlong(const QImage& image, QPointF from, QPointF to, QRgb colour,
                             int tolerance = 60) {
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    const int steps = std::max(2, static_cast<int>(length));
    for (int i = steps / 4; i <= 3 * steps / 4; ++i) {
        const QPointF at = from + (to - from) * (static_cast<double>(i) / steps);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = static_cast<int>(at.x()) + dx, y = static_cast<int>(at.y()) + dy;
                if (image.valid(x, y) && colourDistance(image.pixel(x, y), colour) <= tolerance)
                    return true;
            }
    }
    return false;
}

} // namespace lrp::test_support
