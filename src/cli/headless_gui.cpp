#include "cli/headless_gui.hpp"

#include "render/qt_canvas.hpp"

namespace lrp::cli {

HeadlessGui::HeadlessGui() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    loadBundledFonts();
}

HeadlessGui::~HeadlessGui() = default;

} // namespace lrp::cli
