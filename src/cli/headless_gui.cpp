#include "cli/headless_gui.hpp"

#include "render/qt_canvas.hpp"

#include <clocale>

namespace lrp::cli {

HeadlessGui::HeadlessGui() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    // Qt takes the user's locale for the C library too; numbers are read and
    // written with "." whatever it is (Qt's own advice for POSIX calls).
    std::setlocale(LC_NUMERIC, "C");
    loadBundledFonts();
}

HeadlessGui::~HeadlessGui() = default;

} // namespace lrp::cli
