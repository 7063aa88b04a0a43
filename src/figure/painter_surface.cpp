/*
 * Carries out the figure's drawing calls on a QPainter and measures its texts. Each shape call
 * converts points to Qt's types, sets brush and pen afresh, then draws, so no shape depends on the
 * look of the one before. Drawing and measuring build their fonts with the same function, which
 * keeps the layout's widths in line with the text on the page.
 */
#include "figure/painter_surface.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

namespace lrp::figure {
namespace {

// Texts are measured at this many times their size, then scaled back: the
// font engine sizes in whole pixels.
constexpr int kMeasureScale = 100;

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QPointF toQPoint(FPoint p) {
    return {p.x, p.y};
}

// Solid and dotted lines keep the round caps set here; the dashed styles switch to flat ones.
QPen toQPen(const Stroke& stroke) {
    QPen pen(toQColor(stroke.color));
    pen.setWidthF(stroke.width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    // Dash lengths count in pen widths.
    switch (stroke.dash) {
    case Dash::Solid:
        break;
    case Dash::Dashed:
        // Round caps would add half a pen width to both ends of a dash and shrink the 1.5 gap to
        // 0.5. With flat caps a 2-point line has dashes of 3 x 2 = 6 points and gaps of 3.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({3, 1.5});
        break;
    case Dash::DashDot:
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({3, 1.5, 0.8, 1.5});
        break;
    case Dash::Dotted:
        // The dash is almost nothing, but its round caps make it a dot one pen width across; about
        // one width of the gap stays clear.
        pen.setDashPattern({0.01, 2});
        break;
    }
    return pen;
}

// Reads one byte as one character, so texts must come in Latin-1; an accented letter in UTF-8
// would show as two.
QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QFont figureFont(const TextStyle& style) {
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning a letter's advance does not depend on its neighbours.
    font.setKerning(false);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    return font;
}

double QtTextMeasure::textWidth(const std::string& text, const TextStyle& style) const {
    QFont font = figureFont(style);
    // Pixel sizes are whole numbers, so 7.25 would be cut to 7; at a hundredfold it is 725 and
    // keeps its fraction. Dividing the width by the same factor gives points, one pixel standing
    // for one point.
    font.setPixelSize(static_cast<int>(style.size * kMeasureScale));
    return QFontMetricsF(font).horizontalAdvance(latin1(text)) / kMeasureScale;
}

// Keeps a reference, so the painter must stay alive and active as long as the surface draws.
PainterSurface::PainterSurface(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

// A missing fill or outline is switched off explicitly; otherwise the brush or pen of an earlier
// call would still apply.
void PainterSurface::use(std::optional<Rgb> fill, const std::optional<Stroke>& outline) {
    painter_.setBrush(fill ? QBrush(toQColor(*fill)) : QBrush(Qt::NoBrush));
    painter_.setPen(outline ? toQPen(*outline) : QPen(Qt::NoPen));
}

void PainterSurface::polyline(const std::vector<FPoint>& points, const Stroke& stroke) {
    QPolygonF line;
    for (const FPoint& p : points)
        line << toQPoint(p);
    use(std::nullopt, stroke);
    painter_.drawPolyline(line);
}

void PainterSurface::polygon(const std::vector<FPoint>& points, std::optional<Rgb> fill,
                             std::optional<Stroke> outline) {
    QPolygonF shape;
    for (const FPoint& p : points)
        shape << toQPoint(p);
    use(fill, outline);
    painter_.drawPolygon(shape);
}

void PainterSurface::circle(FPoint centre, double radius, std::optional<Rgb> fill,
                            std::optional<Stroke> outline) {
    use(fill, outline);
    painter_.drawEllipse(toQPoint(centre), radius, radius);
}

void PainterSurface::segments(const std::vector<std::pair<FPoint, FPoint>>& lines,
                              const Stroke& stroke) {
    if (lines.empty()) return;
    QPainterPath path;
    for (const auto& [from, to] : lines) {
        // Each moveTo starts a new subpath, so the lines share one path without being joined to
        // each other.
        path.moveTo(toQPoint(from));
        path.lineTo(toQPoint(to));
    }
    use(std::nullopt, stroke);
    painter_.drawPath(path);
}

void PainterSurface::polygons(const std::vector<std::vector<FPoint>>& shapes, Rgb fill) {
    if (shapes.empty()) return;
    QPainterPath path;
    for (const auto& shape : shapes) {
        QPolygonF polygon;
        for (const FPoint& p : shape)
            polygon << toQPoint(p);
        path.addPolygon(polygon);
        // Closes this shape before the next one begins in the same path.
        path.closeSubpath();
    }
    use(fill, std::nullopt);
    painter_.drawPath(path);
}

void PainterSurface::circles(const std::vector<FPoint>& centres, double radius, Rgb fill) {
    if (centres.empty()) return;
    QPainterPath path;
    for (const FPoint& c : centres)
        path.addEllipse(toQPoint(c), radius, radius);
    use(fill, std::nullopt);
    painter_.drawPath(path);
}

void PainterSurface::text(FPoint baseline, const std::string& text, const TextStyle& style) {
    painter_.setFont(figureFont(style));
    // Qt draws text with the pen, not the brush. The pen left here does no harm to later shapes,
    // as they set their own through use().
    painter_.setPen(toQColor(style.color));
    painter_.drawText(toQPoint(baseline), latin1(text));
}

} // namespace lrp::figure
