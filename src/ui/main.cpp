// lrpcity: the window. "--all-controls" also shows the controls that the
// window's design keeps hidden (New Graph, Parameters, zoom, node size,
// fonts, Read Sectors).
#include "render/qt_canvas.hpp"
#include "ui/launch_options.hpp"
#include "ui/main_window.hpp"
#include "ui/qt_environment.hpp"
#include "ui/window_fonts.hpp"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <memory>

namespace {

std::vector<std::string> argumentsOf(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

// Prints the help, the version or the mistake; false when the window opens.
bool answeredOnTheTerminal(const lrp::LaunchOptions& launch, int& status) {
    using Action = lrp::LaunchOptions::Action;
    if (launch.action == Action::OpenWindow) return false;
    std::FILE* stream = launch.action == Action::BadArgument ? stderr : stdout;
    std::fputs(launch.message.c_str(), stream);
    status = launch.action == Action::BadArgument ? 2 : 0;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int status = 0;
    // Help, version and "--" mistakes need no display: answered before Qt
    // starts. A single-dash argument may be one of Qt's own options, which
    // only Qt can tell.
    const lrp::LaunchOptions early = lrp::parseLaunchArguments(argumentsOf(argc, argv));
    const bool qtMayKnowIt = early.action == lrp::LaunchOptions::Action::BadArgument &&
                             early.badArgument.rfind("--", 0) != 0;
    if (!qtMayKnowIt && answeredOnTheTerminal(early, status)) return status;
    QApplication app(argc, argv); // takes Qt's own options out of argv
    // Qt takes the user's locale for the C library too; numbers are read and
    // written with "." whatever it is (Qt's own advice for POSIX calls).
    std::setlocale(LC_NUMERIC, "C");
    const lrp::LaunchOptions launch = lrp::parseLaunchArguments(argumentsOf(argc, argv));
    if (answeredOnTheTerminal(launch, status)) return status;
    lrp::loadBundledFonts();
    lrp::loadWindowFonts();
    lrp::WindowOptions options;
    options.showAllControls = launch.showAllControls;
    lrp::QtEnvironment environment;
    auto form = std::make_unique<lrp::MainWindow>(environment, options);
    form->showMaximized();
    return app.exec();
}
