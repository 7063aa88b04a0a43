#include "ui/qt_environment.hpp"

#include <gtest/gtest.h>

namespace lrp {
namespace {

TEST(QtFileFilter, TurnsDescriptionPatternPairsIntoQtFilters) {
    EXPECT_EQ(qtFileFilter("Graph Files|*.dat;*.sol|All Files|*.*"),
              "Graph Files (*.dat *.sol);;All Files (*.*)");
    EXPECT_EQ(qtFileFilter("Fichier|*.*"), "Fichier (*.*)");
    EXPECT_EQ(qtFileFilter("*.txt"), "*.txt");
}

TEST(QtFonts, ChosenFontKeepsTheColourAndUsesPixelHeights) {
    FontSpec spec;
    spec.color = kRed;
    const QFont font = toQFont(spec);
    EXPECT_EQ(font.family(), "MS Sans Serif");
    EXPECT_EQ(font.pixelSize(), 11);
    QFont chosen("DejaVu Sans");
    chosen.setPointSize(12);
    chosen.setItalic(true);
    const FontSpec back = toFontSpec(chosen, spec);
    EXPECT_EQ(back.family, "DejaVu Sans");
    EXPECT_EQ(back.pointSize, 12);
    EXPECT_TRUE(back.italic);
    EXPECT_EQ(back.color, kRed);
}

} // namespace
} // namespace lrp
