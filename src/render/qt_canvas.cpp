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

Qt::PenStyle toQtPenStyle(PenStyle style) {
    // Inside-frame only differs from solid for shapes drawn with wide pens,
    // which the drawings never ask for.
    return style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine;
}

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QtCanvas::QtCanvas() {
    applyFont();
}

QtCanvas::~QtCanvas() {
    if (painter_) painter_->end();
}

void QtCanvas::newPicture(int width, int height) {
    if (painter_) painter_->end();
    painter_.reset();
    const long long bytes = 4LL * width * height;
    if (width <= 0 || height <= 0 || bytes > kMaxPictureBytes)
        throw Error("Impossible de créer une image de " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels");
    image_ = QImage(width, height, QImage::Format_RGB32);
    if (image_.isNull())
        throw Error("Mémoire insuffisante pour une image de " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels");
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setBackgroundMode(Qt::TransparentMode);
    resetState();
}

void QtCanvas::resetState() {
    penColor_ = kBlack;
    penWidth_ = 1;
    penStyle_ = PenStyle::Solid;
    brushColor_ = kWhite;
    brushStyle_ = BrushStyle::Solid;
    font_ = FontSpec{};
    position_ = {};
    penDirty_ = brushDirty_ = fontDirty_ = true;
    applyFont();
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
void QtCanvas::setFont(const FontSpec& font) {
    FontSpec sameColor = font;
    sameColor.color = font_.color;
    font_.color = font.color;
    if (sameColor == font_) return; // only the colour changed: the face stays
    font_ = font;
    applyFont();
}
void QtCanvas::setFontColor(Rgb color) {
    font_.color = color;
}
void QtCanvas::setFontSize(int points) {
    font_.pointSize = points;
    applyFont();
}

void QtCanvas::applyPen() {
    if (!penDirty_ || !painter_) return;
    QPen pen(toQColor(penColor_));
    pen.setWidth(penWidth_);
    pen.setCosmetic(true);
    pen.setStyle(toQtPenStyle(penStyle_));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    penDirty_ = false;
}

void QtCanvas::applyBrush() {
    if (!brushDirty_ || !painter_) return;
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

void QtCanvas::applyFont() {
    qfont_ = toQFont(font_);
    metrics_.emplace(qfont_);
    fontDirty_ = true;
}

void QtCanvas::moveTo(int x, int y) {
    position_ = {x, y};
}

void QtCanvas::lineTo(int x, int y) {
    const QPoint to(x, y);
    if (painter_) {
        applyPen();
        painter_->drawLine(position_, to);
    }
    position_ = to;
}

void QtCanvas::polygon(const std::vector<CanvasPoint>& points) {
    if (!painter_) return;
    applyPen();
    applyBrush();
    QPolygon shape(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        shape.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    painter_->drawPolygon(shape);
}

int QtCanvas::textWidth(const std::string& text) {
    return metrics_->horizontalAdvance(latin1(text));
}

int QtCanvas::textHeight(const std::string&) {
    return metrics_->height();
}

void QtCanvas::textOut(int x, int y, const std::string& text) {
    if (!painter_) return;
    const QString shown = latin1(text);
    if (brushStyle_ == BrushStyle::Solid)
        painter_->fillRect(x, y, metrics_->horizontalAdvance(shown), metrics_->height(),
                           toQColor(brushColor_));
    if (fontDirty_) {
        painter_->setFont(qfont_);
        fontDirty_ = false;
    }
    painter_->setPen(toQColor(font_.color));
    penDirty_ = true;
    painter_->drawText(QPoint(x, y + metrics_->ascent()), shown);
}

} // namespace lrp
