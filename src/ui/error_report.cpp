#include "ui/error_report.hpp"

#include "model/failure_report.hpp"

#include <exception>

namespace lrp {

// Exceptions not derived from std::exception pass through to the caller.
void runReported(Environment& env, QWidget* parent, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& failure) {
        const FailureReport report = reportOf(failure);
        if (!report.notice.empty()) env.showMessage(parent, report.notice);
        // exitNow does not return, so a failure that ends the program never reaches the error box
        // below.
        if (report.endsProgram) {
            env.showMessage(parent, report.message);
            env.exitNow(1);
        }
        env.showError(parent, report.boxText);
    }
}

} // namespace lrp
