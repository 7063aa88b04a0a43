#pragma once
// What a paper figure is drawn on: shapes and text in points (1/72 inch),
// origin top-left, y growing downward. The painter surface puts them on an
// SVG or PDF page or a raster picture; the tests use one that records.
#include "render/canvas.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lrp::figure {

struct FPoint {
    double x = 0, y = 0;
    bool operator==(const FPoint&) const = default;
};

enum class Dash { Solid, Dashed, Dotted, DashDot };

struct Stroke {
    Rgb color = kBlack;
    double width = 1; // points
    Dash dash = Dash::Solid;
    bool operator==(const Stroke&) const = default;
};

struct TextStyle {
    double size = 7; // points
    bool bold = false;
    Rgb color = kBlack;
};

// Widths of texts in points, before anything is drawn (the layout needs them).
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double textWidth(const std::string& text, const TextStyle& style) const = 0;
};

class FigureSurface : public TextMeasure {
public:
    virtual void polyline(const std::vector<FPoint>& points, const Stroke& stroke) = 0;
    // Closed; filled, outlined, or both.
    virtual void polygon(const std::vector<FPoint>& points, std::optional<Rgb> fill,
                         std::optional<Stroke> outline) = 0;
    virtual void circle(FPoint centre, double radius, std::optional<Rgb> fill,
                        std::optional<Stroke> outline) = 0;
    // Many shapes of one look at once: a vector page holds them as one
    // element, which keeps a large city's file small.
    virtual void segments(const std::vector<std::pair<FPoint, FPoint>>& lines,
                          const Stroke& stroke) = 0;
    virtual void polygons(const std::vector<std::vector<FPoint>>& shapes, Rgb fill) = 0;
    virtual void circles(const std::vector<FPoint>& centres, double radius, Rgb fill) = 0;
    // `baseline` is the left end of the text's baseline. The text stays text.
    virtual void text(FPoint baseline, const std::string& text, const TextStyle& style) = 0;
};

} // namespace lrp::figure
