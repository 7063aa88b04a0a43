#include "ui/error_report.hpp"

#include "model/errors.hpp"

#include <exception>

namespace lrp {

std::string errorBoxText(const std::string& text) {
    if (text.empty()) return text;
    // Compared as an unsigned byte: every byte of a multi-byte character is above ".".
    const auto last = static_cast<unsigned char>(text.back());
    return last > static_cast<unsigned char>('.') ? text + "." : text;
}

void runReported(Environment& env, QWidget* parent, const std::function<void()>& command) {
    try {
        command();
    } catch (const DepotLimitError& e) {
        env.showMessage(parent, e.notice());
        env.showError(parent, errorBoxText(e.what()));
    } catch (const FatalError& e) {
        env.showMessage(parent, e.what());
        env.exitNow(1);
    } catch (const std::exception& e) {
        env.showError(parent, errorBoxText(e.what()));
    }
}

std::string upperCaseLetters(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace lrp
