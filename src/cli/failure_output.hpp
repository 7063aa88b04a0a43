#pragma once
// How every subcommand reports a failure on its error stream, through the
// system's one report of a failure (notice first, then the message).
#include <exception>
#include <iosfwd>
#include <string>

namespace lrp::cli {

// Prints `headline` (what was being done, ending "nothing written" or the
// like), then the failure as the window would show it: the program's notice
// first when it has one, then the message. Returns the exit status 1.
int printFailure(std::ostream& err, const std::string& headline, const std::exception& failure);

// The short form, for a failure whose message names the file itself:
// "<prefix>: <message>" on one line, after the notice when there is one.
// Returns the exit status 1.
int printFailureLine(std::ostream& err, const std::string& prefix, const std::exception& failure);

// Makes the folder a batch writes into (and its parents) when missing; 0, or
// 1 once "<command>: <folder>: nothing written" and the reason are printed.
int makeOutputFolder(std::ostream& err, const std::string& command, const std::string& folder);

} // namespace lrp::cli
