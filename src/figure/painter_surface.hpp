#pragma once
// The figure surface on a QPainter whose units are points: an SVG or PDF
// page begun at 72 units an inch, or a raster picture scaled to its dots.
#include "figure/figure_surface.hpp"

#include <QFont>
#include <QPainter>

namespace lrp::figure {

// A scalable sans-serif face of `style.size` points, unhinted so that its
// widths grow in proportion with the size on every page and picture.
QFont figureFont(const TextStyle& style);

class QtTextMeasure : public TextMeasure {
public:
    double textWidth(const std::string& text, const TextStyle& style) const override;
};

class PainterSurface : public FigureSurface {
public:
    // The painter's device must count 72 logical dots an inch (fonts are
    // sized in points).
    explicit PainterSurface(QPainter& painter);

    double textWidth(const std::string& text, const TextStyle& style) const override {
        return measure_.textWidth(text, style);
    }
    void polyline(const std::vector<FPoint>& points, const Stroke& stroke) override;
    void polygon(const std::vector<FPoint>& points, std::optional<Rgb> fill,
                 std::optional<Stroke> outline) override;
    void circle(FPoint centre, double radius, std::optional<Rgb> fill,
                std::optional<Stroke> outline) override;
    void segments(const std::vector<std::pair<FPoint, FPoint>>& lines,
                  const Stroke& stroke) override;
    void polygons(const std::vector<std::vector<FPoint>>& shapes, Rgb fill) override;
    void circles(const std::vector<FPoint>& centres, double radius, Rgb fill) override;
    void text(FPoint baseline, const std::string& text, const TextStyle& style) override;

private:
    void use(std::optional<Rgb> fill, const std::optional<Stroke>& outline);

    QPainter& painter_;
    QtTextMeasure measure_;
};

} // namespace lrp::figure
