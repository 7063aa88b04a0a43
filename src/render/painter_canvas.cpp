/*
 * Paints canvas calls as vector shapes and text on a page of the document. Pen, brush, font and
 * position are plain state that the setters record and the drawing calls turn into Qt objects when
 * needed. newPicture supplies the painter and resets that state; before it, drawing calls paint
 * nothing, though measuring text and moving the position still work. Text is measured with the
 * raster face but drawn with a scalable font, so the layout does not depend on the font in the
 * file.
 */
#include "render/painter_canvas.hpp"

#include "render/qt_canvas.hpp"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace lrp {
namespace {

// The pattern period of the toolkit's hatch brush, in pixels.
constexpr double kHatchSpacing = 8;

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The centre of pixel (x, y).
QPointF pixelCentre(int x, int y) {
    // The half-pixel shift makes a line one unit wide cover exactly one row or column of pixels: y
    // = 10 becomes 10.5 and spans 10 to 11.
    return {x + 0.5, y + 0.5};
}

// Where the line `dot(direction, p) = level` crosses the convex shape's
// outline, if it does: the two extreme crossings.
bool chord(const std::vector<QPointF>& shape, QPointF direction, double level, QPointF& from,
           QPointF& to) {
    bool found = false;
    double low = 0, high = 0;
    // Perpendicular to `direction`, so it runs along the line and its dot product orders the
    // crossings.
    const QPointF along(-direction.y(), direction.x());
    for (size_t i = 0; i < shape.size(); ++i) {
        const QPointF a = shape[i], b = shape[(i + 1) % shape.size()];
        const double da = QPointF::dotProduct(direction, a) - level;
        const double db = QPointF::dotProduct(direction, b) - level;
        // Skips an edge wholly on one side of the line. An edge parallel to it has da == db, which
        // would divide by zero below.
        if ((da > 0 && db > 0) || (da < 0 && db < 0) || da == db) continue;
        // The signed distances give the fraction of the edge to walk: da = 2 and db = -6 place the
        // crossing at 2 / 8, a quarter of the way from a to b.
        const QPointF cross = a + (b - a) * (da / (da - db));
        const double t = QPointF::dotProduct(along, cross);
        if (!found || t < low) low = t, from = cross;
        if (!found || t > high) high = t, to = cross;
        found = true;
    }
    // A line that only touches a corner finds the same point twice, has no length and is rejected.
    return found && high > low;
}

// The font of a text on the page. A bitmap-only face (the bundled clone of
// the window's font) cannot go into a vector file: a scalable sans-serif face
// of the same pixel size stands in for it.
QFont vectorFont(const FontChoice& fontChoice) {
    QFont font = toQFont(fontChoice);
    // Lifts the NoAntialias strategy that toQFont sets for the raster picture.
    font.setStyleStrategy(QFont::PreferDefault);
    // QFontInfo gives the family Qt really resolved, which may differ from the one requested.
    if (!QFontDatabase::isSmoothlyScalable(QFontInfo(font).family()))
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    return font;
}

} // namespace

std::vector<HatchSegment> crossHatch(const std::vector<QPointF>& convexShape, double spacing) {
    std::vector<HatchSegment> segments;
    // Fewer than three points enclose no area to hatch.
    if (convexShape.size() < 3) return segments;
    for (const QPointF direction : {QPointF(1, 1), QPointF(1, -1)}) {
        double low = INFINITY, high = -INFINITY;
        for (const QPointF& p : convexShape) {
            low = std::min(low, QPointF::dotProduct(direction, p));
            high = std::max(high, QPointF::dotProduct(direction, p));
        }
        // Starts at the first multiple of the spacing inside the shape's range: with low = 13 and
        // spacing 8, ceil(1.625) * 8 = 16. Counting from the origin and not from the shape keeps
        // neighbouring patterns aligned.
        for (double level = std::ceil(low / spacing) * spacing; level <= high; level += spacing) {
            HatchSegment s;
            if (chord(convexShape, direction, level, s.from, s.to)) segments.push_back(s);
        }
    }
    return segments;
}

PainterCanvas::PainterCanvas(VectorDocument& document) : document_(document) {
    // Gives face_ a value at once, since textWidth and textHeight use it without a check.
    selectFace();
}

void PainterCanvas::newPicture(int width, int height) {
    painter_ = &document_.begin(QSizeF(width, height), 96);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->fillRect(QRect(0, 0, width, height), Qt::white);
    width_ = width;
    height_ = height;
    pen_ = {};
    brush_ = {};
    font_ = FontChoice{};
    position_ = {};
    selectFace();
}

void PainterCanvas::setFont(const FontChoice& font) {
    font_ = font;
    selectFace();
}

void PainterCanvas::setFontSize(int points) {
    font_.pointSize = points;
    selectFace();
}

void PainterCanvas::selectFace() {
    // Must follow any change of family or size in font_, or texts would be measured with the old
    // face. A colour change needs no new face, as textOut reads the colour when it draws.
    face_ = &faces_.face(font_);
}

QPen PainterCanvas::qpen() const {
    QPen pen(toQColor(pen_.color));
    // At least 1, because Qt takes a width of 0 as a cosmetic pen that ignores the page's scale.
    pen.setWidthF(std::max(1, pen_.width));
    // Square ends cover the end pixels as the raster line does; dots keep
    // flat ends so that their gaps stay open.
    pen.setStyle(pen_.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(pen_.style == PenStyle::Dot ? Qt::FlatCap : Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void PainterCanvas::lineTo(int x, int y) {
    if (painter_) {
        painter_->setPen(qpen());
        painter_->drawLine(pixelCentre(position_.x, position_.y), pixelCentre(x, y));
    }
    // Moves even without a painter, so a following lineTo starts at the right point.
    position_ = {x, y};
}

// Needs a painter, which polygon has checked, and leaves its own thin pen set, so the outline pen
// must be chosen afterwards.
void PainterCanvas::hatch(const std::vector<QPointF>& shape) {
    QPen pen(toQColor(brush_.color));
    pen.setWidthF(1);
    pen.setCapStyle(Qt::FlatCap);
    painter_->setPen(pen);
    for (const HatchSegment& s : crossHatch(shape, kHatchSpacing))
        painter_->drawLine(s.from, s.to);
}

void PainterCanvas::polygon(const std::vector<CanvasPoint>& points) {
    if (!painter_ || points.empty()) return;
    std::vector<QPointF> shape;
    for (const CanvasPoint& p : points)
        shape.push_back(pixelCentre(p.x, p.y));
    const QPolygonF outline(QList<QPointF>(shape.begin(), shape.end()));
    if (brush_.style == BrushStyle::Solid) {
        // The fill goes down without a pen and the outline follows, so the border lies on top of
        // both fill and hatching. Hatching paints no background: what is beneath shows between its
        // lines.
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(toQColor(brush_.color));
        painter_->drawPolygon(outline);
    } else if (brush_.style == BrushStyle::DiagCross) {
        hatch(shape);
    }
    painter_->setBrush(Qt::NoBrush);
    painter_->setPen(qpen());
    painter_->drawPolygon(outline);
}

void PainterCanvas::textOut(int x, int y, const std::string& text) {
    if (!painter_) return;
    const int width = face_->width(text);
    // A solid brush paints a box behind the text, as wide and high as the raster face measures it;
    // with a hatch brush the text goes straight on the picture.
    if (brush_.style == BrushStyle::Solid)
        painter_->fillRect(QRect(x, y, width, face_->height()), toQColor(brush_.color));
    if (text.empty()) return;
    painter_->setFont(vectorFont(font_));
    painter_->setPen(toQColor(font_.color));
    // y is the top of the text, while drawText expects the baseline, hence the ascent. Each byte
    // is read as one Latin-1 character.
    painter_->drawText(QPointF(x, y + face_->ascent()),
                       QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace lrp
