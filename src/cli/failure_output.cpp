/*
 * Prints failures and warnings under the command's name, and turns a failed folder creation into
 * such a printed failure with exit status 1.
 */
#include "cli/failure_output.hpp"

#include "files/io_errors.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <filesystem>
#include <ostream>

namespace lrp::cli {

int printFailure(std::ostream& err, const std::string& command, const std::exception& failure,
                 const std::string& fallbackPlace, const std::string& outcome) {
    err << "lrpcity-cli " << command << ": " << placedEnglishText(failure, fallbackPlace);
    if (!outcome.empty()) err << "; " << outcome;
    err << '\n';
    return 1;
}

std::function<void(const std::string&)> warningsTo(std::ostream& err, const std::string& command) {
    // The command name is copied but the stream is only referenced, so the stream must outlive the
    // returned function.
    return [&err, command](const std::string& warning) {
        err << "lrpcity-cli " << command << ": warning: " << warning << '\n';
    };
}

int makeOutputFolder(std::ostream& err, const std::string& command, const std::string& folder) {
    std::error_code error;
    // A folder that already exists sets no error, so it counts as success. The error_code form
    // keeps file system failures from being thrown.
    std::filesystem::create_directories(folder, error);
    if (!error) return 0;
    return printFailure(err, command, writeError(error.value(), folder), "", "nothing written");
}

} // namespace lrp::cli
