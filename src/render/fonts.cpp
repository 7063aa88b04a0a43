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

QFont toQFont(const FontChoice& fontChoice) {
    QFont font(QString::fromStdString(fontChoice.family));
    // The hint steers Qt to another sans-serif face when the family is not installed.
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    // Qt refuses a pixel size of zero or less, hence the floor of 1.
    font.setPixelSize(std::max(1, characterHeightOf(fontChoice)));
    font.setBold(fontChoice.bold);
    font.setItalic(fontChoice.italic);
    return font;
}

FontChoice fontChoiceFrom(const QFont& font, Rgb color) {
    FontChoice fontChoice;
    fontChoice.family = font.family().toStdString();
    // A QFont sized in pixels reports -1 points. Its size then travels in the height alone: 13
    // pixels give pointSize 0 and height -13. The point branch stores a negated character height
    // too, so both keep one sign.
    if (font.pointSize() > 0) {
        fontChoice.pointSize = font.pointSize();
        fontChoice.height = -characterHeightForPoints(fontChoice.pointSize);
    } else {
        fontChoice.pointSize = 0;
        fontChoice.height = -font.pixelSize();
    }
    fontChoice.bold = font.bold();
    fontChoice.italic = font.italic();
    fontChoice.color = color;
    return fontChoice;
}

} // namespace lrp
