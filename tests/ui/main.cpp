// The window tests need a QApplication; ctest runs them on the offscreen platform.
#include "render/qt_canvas.hpp"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    lrp::loadBundledFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
