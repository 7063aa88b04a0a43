#pragma once
// The fonts a canvas has drawn with, each with its metrics and the texts
// already rendered in it: a redraw switches between the node font, the data
// font and the overlay size, and repeats the same few numbers thousands of
// times, so each text is measured and rasterised once.
#include "render/canvas.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace lrp {

struct RenderedText {
    int width;                  // the advance, as the font measures it
    std::vector<QPoint> pixels; // glyph pixels, from the cell's top-left corner
};

class TextFace {
public:
    explicit TextFace(const QFont& font);
    int height() const { return metrics_.height(); }
    int ascent() const { return metrics_.ascent(); }
    int width(const std::string& text);
    const RenderedText& rendered(const std::string& text);

private:
    QFont font_;
    QFontMetrics metrics_;
    std::unordered_map<std::string, int> widths_;
    std::unordered_map<std::string, RenderedText> texts_;
};

class TextFaces {
public:
    // The face for `fontChoice` (its colour plays no part).
    TextFace& face(const FontChoice& fontChoice);

private:
    using Key = std::tuple<std::string, int, bool, bool>;
    std::map<Key, std::unique_ptr<TextFace>> faces_;
};

} // namespace lrp
