#include "cli/failure_output.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <filesystem>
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

int makeOutputFolder(std::ostream& err, const std::string& command, const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return 0;
    return printFailure(err, command + ": " + folder + ": nothing written",
                        InputOutputError("Impossible de créer le dossier : " + error.message()));
}

} // namespace lrp::cli
