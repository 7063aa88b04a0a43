#pragma once
// Everything the window asks of the person and the process: file and font
// dialogs, message boxes and program exit. The real one shows Qt dialogs;
// tests pass a fake that chooses files, cancels or fails.
#include "render/canvas.hpp"

#include <optional>
#include <string>

class QWidget;

namespace lrp {

class Environment {
public:
    virtual ~Environment() = default;
    // The chosen file, or nothing when the person cancels.
    virtual std::optional<std::string> openFile(QWidget* parent, const std::string& title,
                                                const std::string& filter) = 0;
    virtual std::optional<std::string> saveFile(QWidget* parent, const std::string& filter) = 0;
    virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& current) = 0;
    // Modal error box: error icon, the application's title, one OK button.
    virtual void showError(QWidget* parent, const std::string& text) = 0;
    // Modal message box with an OK button (the sectors name warning).
    virtual void showMessage(QWidget* parent, const std::string& text) = 0;
    // Ends the program at once.
    [[noreturn]] virtual void exitNow(int status) = 0;
};

} // namespace lrp
