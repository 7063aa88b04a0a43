#include "render/text_faces.hpp"

#include "render/qt_canvas.hpp"

#include <QImage>
#include <QPainter>

namespace lrp {
namespace {

// Far above the distinct texts of any picture; only a long session over
// many cities would reach it.
constexpr size_t kMaxCachedTexts = 20000;

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The pixels the font engine sets for `text` drawn without smoothing with its
// cell's top-left corner at the origin. A margin catches glyphs that reach
// outside their cell (italics, accents).
std::vector<QPoint> glyphPixels(const QFont& font, const QFontMetrics& metrics, const QString& text,
                                int width) {
    const int margin = metrics.height();
    QImage mask(width + 2 * margin, metrics.height() + 2 * margin,
                QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    }
    std::vector<QPoint> pixels;
    for (int y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            if (qAlpha(row[x]) >= 128) pixels.emplace_back(x - margin, y - margin);
    }
    return pixels;
}

} // namespace

TextFace::TextFace(const QFont& font) : font_(font), metrics_(font) {}

int TextFace::width(const std::string& text) {
    auto found = widths_.find(text);
    if (found != widths_.end()) return found->second;
    if (widths_.size() >= kMaxCachedTexts) widths_.clear();
    return widths_.emplace(text, metrics_.horizontalAdvance(latin1(text))).first->second;
}

const RenderedText& TextFace::rendered(const std::string& text) {
    auto found = texts_.find(text);
    if (found != texts_.end()) return found->second;
    if (texts_.size() >= kMaxCachedTexts) texts_.clear();
    const int advance = width(text);
    return texts_
        .emplace(text, RenderedText{advance, glyphPixels(font_, metrics_, latin1(text), advance)})
        .first->second;
}

TextFace& TextFaces::face(const FontChoice& fontChoice) {
    const Key key{fontChoice.family, characterHeightOf(fontChoice), fontChoice.bold,
                  fontChoice.italic};
    auto found = faces_.find(key);
    if (found == faces_.end())
        found = faces_.emplace(key, std::make_unique<TextFace>(toQFont(fontChoice))).first;
    return *found->second;
}

} // namespace lrp
