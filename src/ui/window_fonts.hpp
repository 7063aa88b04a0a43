#pragma once
// The two fonts of the window's controls: the window font, "MS Sans Serif"
// 8 points, and the large font, "MS Sans Serif" with a character height of
// 16 pixels.
#include <QFont>

namespace lrp {

// Registers fonts-wine's Tahoma when installed: it stands
// in for the large font where the bundled "MS Sans Serif", which carries one
// bitmap size only, cannot draw 16 pixels.
void loadWindowFonts();

QFont windowFont();
QFont largeFont(bool bold = false);

} // namespace lrp
