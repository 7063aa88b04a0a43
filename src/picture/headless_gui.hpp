#pragma once
// The Qt application that fonts and pictures need, on the offscreen platform
// unless the caller chose another: the command line and Python need no
// display. Qt's own messages are the program's to route.
#include <QGuiApplication>
#include <memory>

namespace lrp::pictures {

// A Qt message handler. Qt notes on every start without a desktop session
// that it picked a runtime folder itself; for a program without windows that
// is noise, not news. Every other message goes to standard error as Qt would
// write it.
void dropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                             const QString& message);

class HeadlessGui {
public:
    // Makes an application only when the process has none yet.
    HeadlessGui();
    ~HeadlessGui();
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

private:
    int argc_ = 1;
    char name_[16] = "lrpcity";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace lrp::pictures
