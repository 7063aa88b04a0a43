// The window tests need a QApplication; ctest runs them on the offscreen platform.
#include "render/qt_canvas.hpp"
#include "ui/window_fonts.hpp"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
QtMessageHandler& standardHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

// The offscreen platform warns about every maximized or resized window.
void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains("propagateSizeHints")) return;
    if (standardHandler()) standardHandler()(type, context, text);
}
} // namespace

int main(int argc, char** argv) {
    // Run headless unless a display platform was asked for (screenshots).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lrp::loadBundledFonts();
    lrp::loadWindowFonts();
    standardHandler() = qInstallMessageHandler(dropPlatformNoise);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
