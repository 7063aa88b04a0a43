/*
 * Draws a picture into one QImage by two routes: PixelRaster writes thin solid lines and text
 * straight into the pixels, while QPainter fills polygons and draws dotted or wider lines. Drawing
 * needs a picture from newPicture first; before that lineTo only moves the position, and polygon
 * and textOut do nothing. The pen and brush setters just record values and raise a dirty flag, and
 * the painter receives them when it next has to draw with them.
 */
#include "render/qt_canvas.hpp"

#include "model/errors.hpp"

#include <QPen>
#include <QPolygon>

namespace lrp {
namespace {

// Far above any picture a city can ask for at the zoom field's bounds
// (about 280 MB at zoom 4): beyond it the memory itself is the limit.
constexpr long long kMaxPictureBytes = 1LL << 30;

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}
QRgb toQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

} // namespace

// A face is chosen at once so that text can be measured before the first newPicture.
QtCanvas::QtCanvas() {
    selectFace();
}

QtCanvas::~QtCanvas() {
    if (painter_) painter_->end();
}

void QtCanvas::allocate(int width, int height) {
    // Four bytes per pixel, multiplied as long long: 16384 x 16384 comes to exactly 1 << 30 and is
    // still accepted.
    const long long bytes = 4LL * width * height;
    if (width <= 0 || height <= 0 || bytes > kMaxPictureBytes)
        throw withEnglish(Error("Impossible de créer une image de " + sizeText(width, height)),
                          "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels cannot be made");
    // A picture of the same size is blanked in place: a redraw then costs no
    // fresh memory. A copy someone still holds keeps the old pixels.
    if (image_.width() != width || image_.height() != height) {
        // Letting go of the old pixels first avoids holding two pictures at once, unless a copy
        // elsewhere shares them.
        image_ = QImage();
        image_ = QImage(width, height, QImage::Format_RGB32);
        if (image_.isNull())
            throw withEnglish(
                Error("Mémoire insuffisante pour une image de " + sizeText(width, height)),
                "out of memory for a picture of " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels");
    }
    image_.fill(Qt::white);
}

void QtCanvas::newPicture(int width, int height) {
    // The painter must end before allocate touches the image it paints on, and raster_ must drop
    // its pointer to the old pixels. If allocate throws, painter_ stays null and later drawing
    // calls skip their work.
    if (painter_) painter_->end();
    painter_.reset();
    raster_ = {};
    allocate(width, height);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // The gaps of a hatched brush or a dotted pen leave what lies below them visible.
    painter_->setBackgroundMode(Qt::TransparentMode);
    // The painter has detached the pixels: they stay where they are until
    // the next picture, so both may write them.
    raster_ = PixelRaster(image_.bits(), width, height, image_.bytesPerLine());
    resetState();
}

void QtCanvas::resetState() {
    penColor_ = kBlack;
    penWidth_ = 1;
    penStyle_ = PenStyle::Solid;
    brushColor_ = kWhite;
    brushStyle_ = BrushStyle::Solid;
    font_ = FontChoice{};
    position_ = {};
    // A fresh painter has Qt's default pen and brush, so both must be sent again even when the
    // values here did not change.
    penDirty_ = brushDirty_ = true;
    selectFace();
}

void QtCanvas::setPenColor(Rgb color) {
    penColor_ = color;
    penDirty_ = true;
}
void QtCanvas::setPenWidth(int width) {
    penWidth_ = width;
    penDirty_ = true;
}
void QtCanvas::setPenStyle(PenStyle style) {
    penStyle_ = style;
    penDirty_ = true;
}
void QtCanvas::setBrushColor(Rgb color) {
    brushColor_ = color;
    brushDirty_ = true;
}
void QtCanvas::setBrushStyle(BrushStyle style) {
    brushStyle_ = style;
    brushDirty_ = true;
}
void QtCanvas::setFont(const FontChoice& font) {
    font_ = font;
    selectFace();
}
void QtCanvas::setFontColor(Rgb color) {
    // No selectFace here: faces are looked up without the colour, which textOut applies when it
    // stamps the glyphs.
    font_.color = color;
}
void QtCanvas::setFontSize(int points) {
    font_.pointSize = points;
    selectFace();
}

void QtCanvas::selectFace() {
    // The pointer stays valid as faces are added, since faces_ holds each one through its own
    // unique_ptr and removes none.
    face_ = &faces_.face(font_);
}

bool QtCanvas::penIsRaster() const {
    // Inside-frame only differs from solid for shapes drawn with wide pens.
    return penStyle_ != PenStyle::Dot && penWidth_ <= 2;
}

QRgb QtCanvas::penRgb() const {
    return toQRgb(penColor_);
}

void QtCanvas::applyPen() {
    if (!penDirty_) return;
    QPen pen(toQColor(penColor_));
    pen.setWidth(penWidth_);
    pen.setCosmetic(true);
    pen.setStyle(penStyle_ == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    penDirty_ = false;
}

void QtCanvas::applyBrush() {
    if (!brushDirty_) return;
    switch (brushStyle_) {
    case BrushStyle::Solid:
        painter_->setBrush(QBrush(toQColor(brushColor_)));
        break;
    case BrushStyle::DiagCross:
        painter_->setBrush(QBrush(toQColor(brushColor_), Qt::DiagCrossPattern));
        break;
    case BrushStyle::Clear:
        painter_->setBrush(Qt::NoBrush);
        break;
    }
    brushDirty_ = false;
}

void QtCanvas::moveTo(int x, int y) {
    position_ = {x, y};
}

void QtCanvas::lineTo(int x, int y) {
    const QPoint to(x, y);
    if (painter_ && penIsRaster()) {
        raster_.line(position_.x(), position_.y(), x, y, penRgb(), penWidth_);
    } else if (painter_) {
        applyPen();
        painter_->drawLine(position_, to);
    }
    // The position advances even when nothing was drawn, so successive calls form a connected
    // path.
    position_ = to;
}

void QtCanvas::polygon(const std::vector<CanvasPoint>& points) {
    if (!painter_ || points.empty()) return;
    QPolygon shape(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        shape.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    // Filled first, then outlined over the fill's edge.
    applyBrush();
    painter_->setPen(Qt::NoPen);
    // The painter now holds NoPen; without this flag applyPen could return early and the outline
    // below would not appear.
    penDirty_ = true;
    painter_->drawPolygon(shape);
    if (!penIsRaster()) {
        applyPen();
        // Repeating the first point closes the outline, and a polyline leaves the fill alone.
        painter_->drawPolyline(shape << shape.front());
        return;
    }
    for (int i = 0, n = static_cast<int>(shape.size()); i < n; ++i) {
        // The modulo closes the shape: with 4 points, the last line runs from point 3 to point 0.
        const QPoint from = shape[i], to = shape[(i + 1) % n];
        raster_.line(from.x(), from.y(), to.x(), to.y(), penRgb(), penWidth_);
    }
}

int QtCanvas::textWidth(const std::string& text) {
    return face_->width(text);
}

int QtCanvas::textHeight(const std::string&) {
    return face_->height();
}

void QtCanvas::textOut(int x, int y, const std::string& text) {
    if (!painter_) return;
    const RenderedText& shown = face_->rendered(text);
    // Only a solid brush paints the text's cell; with the other styles the picture shows between
    // the glyphs.
    if (brushStyle_ == BrushStyle::Solid)
        raster_.fillRect(x, y, shown.width, face_->height(), toQRgb(brushColor_));
    raster_.stamp(x, y, shown.pixels, toQRgb(font_.color));
}

} // namespace lrp
