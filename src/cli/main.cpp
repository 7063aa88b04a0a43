// lrpcity-cli: the only place that knows the process's own streams.
#include "cli/commands.hpp"

#include <QString>
#include <QtGlobal>
#include <iostream>

namespace {

// Qt notes on every start without a desktop session that it picked a runtime
// folder itself; for a command line that is noise, not news. Every other
// message goes to standard error as Qt would write it.
void dropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(dropRuntimeFolderNotice);
    return lrp::cli::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                         argv[0]);
}
