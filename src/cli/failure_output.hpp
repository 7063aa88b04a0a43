#pragma once
// How every subcommand reports a failure on its error stream: one line in
// English, as compilers write theirs, naming the file (and line) it comes
// from when the error knows it:
//
//   lrpcity-cli render: plan.txt:4: expected a whole number ..., found "abc"; nothing written
//
// The window shows the same failures with its own French texts (reportOf).
#include <exception>
#include <functional>
#include <iosfwd>
#include <string>

namespace lrp::cli {

// "lrpcity-cli <command>: <place>: <what failed>[; <outcome>]". The place is
// the error's own (file and line) or else `fallbackPlace` ("seed 7", the
// output); `outcome` says what became of the command's files ("nothing
// written"). Returns the exit status 1.
int printFailure(std::ostream& err, const std::string& command, const std::exception& failure,
                 const std::string& fallbackPlace = "", const std::string& outcome = "");

// Where a library's warnings go: "lrpcity-cli <command>: warning: <text>".
std::function<void(const std::string&)> warningsTo(std::ostream& err, const std::string& command);

// Makes the folder a batch writes into (and its parents) when missing; 0, or
// 1 once "lrpcity-cli <command>: <folder>: <reason>; nothing written" is printed.
int makeOutputFolder(std::ostream& err, const std::string& command, const std::string& folder);

} // namespace lrp::cli
