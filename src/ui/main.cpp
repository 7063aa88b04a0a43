// lrpcity: the window. "--all-controls" also shows the controls that the
// window's design keeps hidden (New Graph, Parameters, zoom, node size,
// fonts, Read Sectors).
#include "render/qt_canvas.hpp"
#include "ui/main_window.hpp"
#include "ui/qt_environment.hpp"
#include "ui/window_fonts.hpp"

#include <QApplication>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    lrp::loadBundledFonts();
    lrp::loadWindowFonts();
    lrp::WindowOptions options;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--all-controls") == 0) options.showAllControls = true;
    lrp::QtEnvironment environment;
    auto form = std::make_unique<lrp::TForm1>(environment, options);
    form->showMaximized();
    return app.exec();
}
