#pragma once
// The Qt application that fonts and pictures need, on the offscreen platform
// unless the caller chose another: the command line needs no display. Qt's
// own messages are main's to route.
#include <QGuiApplication>
#include <memory>

namespace lrp::cli {

class HeadlessGui {
public:
    // Makes an application only when the process has none yet.
    HeadlessGui();
    ~HeadlessGui();
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

private:
    int argc_ = 1;
    char name_[16] = "lrpcity-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace lrp::cli
