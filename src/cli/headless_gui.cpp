#include "cli/headless_gui.hpp"

#include "render/qt_canvas.hpp"

#include <cstdio>

namespace lrp::cli {
namespace {

// Qt notes on every start without a desktop session that it picked a runtime
// folder itself; for a command line that is noise, not news. Every other
// message goes to standard error as Qt would write it.
void dropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

HeadlessGui::HeadlessGui() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropRuntimeFolderNotice);
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    loadBundledFonts();
}

HeadlessGui::~HeadlessGui() = default;

} // namespace lrp::cli
