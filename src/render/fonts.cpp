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

QFont toQFont(const FontSpec& fontSpec) {
    QFont font(QString::fromStdString(fontSpec.family));
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setPixelSize(std::max(1, characterHeightOf(fontSpec)));
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    return font;
}

FontSpec fontSpecFrom(const QFont& font, Rgb color) {
    FontSpec fontSpec;
    fontSpec.family = font.family().toStdString();
    if (font.pointSize() > 0) {
        fontSpec.pointSize = font.pointSize();
        fontSpec.height = -characterHeightForPoints(fontSpec.pointSize);
    } else {
        fontSpec.pointSize = 0;
        fontSpec.height = -font.pixelSize();
    }
    fontSpec.bold = font.bold();
    fontSpec.italic = font.italic();
    fontSpec.color = color;
    return fontSpec;
}

} // namespace lrp
