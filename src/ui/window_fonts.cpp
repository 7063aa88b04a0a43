#include "ui/window_fonts.hpp"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

namespace lrp {

namespace {
constexpr const char* kFamily = "MS Sans Serif";
constexpr const char* kStandIn = "Tahoma";
constexpr int kLargeCharacterHeight = 16;
} // namespace

void loadWindowFonts() {
    // Only the regular face: fonts-wine's bold Tahoma carries no glyphs, and
    // Qt emboldens the regular one itself.
    constexpr const char* kTahoma = "/usr/share/wine/fonts/tahoma.ttf";
    if (QFile::exists(kTahoma)) QFontDatabase::addApplicationFont(kTahoma);
}

QFont windowFont() {
    return QFont(kFamily, 8);
}

QFont largeFont(bool bold) {
    QFont font(kFamily);
    font.setPixelSize(kLargeCharacterHeight);
    font.setBold(bold);
    if (QFontInfo(font).pixelSize() != kLargeCharacterHeight) font.setFamily(kStandIn);
    return font;
}

} // namespace lrp
