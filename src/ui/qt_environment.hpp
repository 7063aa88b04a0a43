#pragma once
// The environment of the real program: Qt's own (non-native) file and font
// dialogs, message boxes titled with the application's name, std::exit.
#include "ui/environment.hpp"

#include <QString>

namespace lrp {

class QtEnvironment : public Environment {
public:
    std::optional<std::string> openFile(QWidget* parent, const std::string& title,
                                        const std::string& filter) override;
    std::optional<std::string> saveFile(QWidget* parent, const std::string& filter) override;
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& current) override;
    void showError(QWidget* parent, const std::string& text) override;
    void showMessage(QWidget* parent, const std::string& text) override;
    [[noreturn]] void exitNow(int status) override;
};

// "Graph Files|*.dat;*.sol|All Files|*.*" -> "Graph Files (*.dat *.sol);;All Files (*.*)";
// a filter without "|" is taken as a pattern list of its own.
QString qtFileFilter(const std::string& filter);

} // namespace lrp
