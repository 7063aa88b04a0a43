#include "cli/failure_output.hpp"

#include "model/failure_report.hpp"

#include <ostream>

namespace lrp::cli {

int printFailure(std::ostream& err, const std::string& headline, const std::exception& failure) {
    const FailureReport report = reportOf(failure);
    err << headline << '\n';
    if (!report.notice.empty()) err << report.notice << '\n';
    err << report.message << '\n';
    return 1;
}

int printFailureLine(std::ostream& err, const std::string& prefix, const std::exception& failure) {
    const FailureReport report = reportOf(failure);
    if (!report.notice.empty()) err << report.notice << '\n';
    err << prefix << ": " << report.message << '\n';
    return 1;
}

} // namespace lrp::cli
