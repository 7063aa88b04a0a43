#include "picture/headless_gui.hpp"

#include "render/qt_canvas.hpp"

#include <clocale>
#include <iostream>

namespace lrp::pictures {

void dropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
}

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

} // namespace lrp::pictures
