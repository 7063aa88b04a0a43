#include "cli/failure_output.hpp"

#include "model/failure_report.hpp"

#include <ostream>

namespace lrp::cli {

int printFailure(std::ostream& err, const std::string& command, const std::exception& failure,
                 const std::string& fallbackPlace, const std::string& outcome) {
    err << "lrpcity-cli " << command << ": " << placedEnglishText(failure, fallbackPlace);
    if (!outcome.empty()) err << "; " << outcome;
    err << '\n';
    return 1;
}

} // namespace lrp::cli
