/*
 * Keeps each drawing call as a record in one of three public vectors, in call order, so that a
 * test can ask what was drawn and where. The batch calls pass through the single-shape ones, so
 * both kinds leave the same records. The same object first gives the layout its text widths and
 * then takes the drawing, which makes positions independent of installed fonts. The lookups search
 * the records by colour, dash or wording.
 */
#pragma once
// A figure surface that draws nothing and remembers every shape and text.
// Texts measure half their size per character. draw() lays a scene out and
// draws it there.
#include "figure/figure_drawing.hpp"
#include "figure/figure_layout.hpp"
#include "figure/figure_surface.hpp"

#include <optional>
#include <string>
#include <vector>

namespace lrp::figure::test {

struct RecordedPolyline {
    std::vector<FPoint> points;
    Stroke stroke;
};

// Polygons and circles share one list, which keeps the order between them; only the radius tells
// them apart.
struct RecordedShape {
    std::vector<FPoint> points; // a circle: its centre alone
    double radius = 0;          // 0 for a polygon
    std::optional<Rgb> fill;
    std::optional<Stroke> outline;
};

struct RecordedText {
    FPoint baseline;
    std::string text;
    TextStyle style;
};

class RecordingSurface : public FigureSurface {
public:
    double textWidth(const std::string& text, const TextStyle& style) const override {
        // size() counts bytes, so a letter that takes two bytes in UTF-8 counts twice. "D1" at
        // size 8 is 0.5 * 8 * 2 = 8 wide.
        return 0.5 * style.size * static_cast<double>(text.size());
    }
    void polyline(const std::vector<FPoint>& points, const Stroke& stroke) override {
        polylines.push_back({points, stroke});
    }
    void polygon(const std::vector<FPoint>& points, std::optional<Rgb> fill,
                 std::optional<Stroke> outline) override {
        shapes.push_back({points, 0, fill, outline});
    }
    void circle(FPoint centre, double radius, std::optional<Rgb> fill,
                std::optional<Stroke> outline) override {
        shapes.push_back({{centre}, radius, fill, outline});
    }
    // Recorded one by one, as if drawn apart.
    void segments(const std::vector<std::pair<FPoint, FPoint>>& lines,
                  const Stroke& stroke) override {
        for (const auto& [from, to] : lines)
            polyline({from, to}, stroke);
    }
    void polygons(const std::vector<std::vector<FPoint>>& many, Rgb fill) override {
        for (const auto& shape : many)
            polygon(shape, fill, std::nullopt);
    }
    void circles(const std::vector<FPoint>& centres, double radius, Rgb fill) override {
        for (const FPoint& c : centres)
            circle(c, radius, fill, std::nullopt);
    }
    void text(FPoint baseline, const std::string& text, const TextStyle& style) override {
        texts.push_back({baseline, text, style});
    }

    std::vector<RecordedPolyline> polylines;
    std::vector<RecordedShape> shapes;
    std::vector<RecordedText> texts;

    // Returns copies in drawing order, empty when no line has exactly this colour.
    std::vector<RecordedPolyline> linesIn(Rgb colour) const {
        std::vector<RecordedPolyline> found;
        for (const auto& line : polylines)
            if (line.stroke.color == colour) found.push_back(line);
        return found;
    }
    std::vector<RecordedPolyline> linesWith(Rgb colour, Dash dash) const {
        std::vector<RecordedPolyline> found;
        for (const auto& line : linesIn(colour))
            if (line.stroke.dash == dash) found.push_back(line);
        return found;
    }
    // The first text that reads exactly so, or null. The pointer leads into `texts`: recording
    // another text or destroying the surface may leave it dangling, so keep the Drawn in a
    // variable while using it.
    const RecordedText* textReading(const std::string& wanted) const {
        for (const auto& t : texts)
            if (t.text == wanted) return &t;
        return nullptr;
    }
};

// A scene laid out and drawn on a recording surface.
struct Drawn {
    FigureLayout layout;
    RecordingSurface surface;
};

inline Drawn draw(const FigureScene& scene, const FigureOptions& options = {}) {
    Drawn drawn;
    // Layout comes first because drawing needs its positions; both use this surface, so the widths
    // agree.
    drawn.layout = layoutFigure(scene, options, drawn.surface);
    drawFigure(drawn.surface, scene, options, drawn.layout);
    return drawn;
}

} // namespace lrp::figure::test
