/*
 * Checks how pipe-separated description and pattern pairs become Qt filter strings; a pattern
 * alone passes through unchanged.
 */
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

} // namespace
} // namespace lrp
