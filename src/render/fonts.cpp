// The fonts of the node numbers and data labels.
#include "render/qt_canvas.hpp"

#include <QFile>
#include <QFontDatabase>
#include <cmath>

namespace lrp {
namespace {

// fonts-wine's clone of the Windows face, with its 8-point bitmap strike.
constexpr const char* kBundledSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";

} // namespace

void loadBundledFonts() {
    if (QFile::exists(kBundledSansSerif)) QFontDatabase::addApplicationFont(kBundledSansSerif);
}

QFont toQFont(const FontSpec& spec) {
    QFont font(QString::fromStdString(spec.family));
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setPixelSize(std::max(1, characterHeightOf(spec)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

FontSpec fontSpecFrom(const QFont& font, Rgb color) {
    FontSpec spec;
    spec.family = font.family().toStdString();
    if (font.pointSize() > 0) {
        spec.pointSize = font.pointSize();
        spec.height = -characterHeightForPoints(spec.pointSize);
    } else {
        spec.pointSize = 0;
        spec.height = -font.pixelSize();
    }
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.color = color;
    return spec;
}

} // namespace lrp
