#pragma once
// How every subcommand reports a failed job on standard error.
#include <exception>
#include <iosfwd>
#include <string>

namespace lrp::cli {

// Prints `headline` (what was being done, ending "nothing written" or the
// like), then the failure as the window would show it: the program's notice
// first when it has one, then the message. Returns the exit status 1.
int printFailure(std::ostream& err, const std::string& headline, const std::exception& failure);

} // namespace lrp::cli
