#include "model/failure_report.hpp"

#include "model/errors.hpp"

namespace lrp {

FailureReport reportOf(const std::exception& failure) {
    FailureReport report;
    if (const auto* depotLimit = dynamic_cast<const DepotLimitError*>(&failure))
        report.notice = depotLimit->notice();
    report.message = failure.what();
    report.boxText = errorBoxText(report.message);
    report.endsProgram = dynamic_cast<const FatalError*>(&failure) != nullptr;
    return report;
}

std::string errorBoxText(const std::string& text) {
    if (text.empty()) return text;
    // Compared as an unsigned byte: every byte of a multi-byte character is above ".".
    const auto last = static_cast<unsigned char>(text.back());
    return last > static_cast<unsigned char>('.') ? text + "." : text;
}

} // namespace lrp
