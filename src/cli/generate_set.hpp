#pragma once
// generate's second form: a set of instances (a seed range, a seed list, a
// stretch of the numbered series) written in parallel into a folder with its
// manifest.
#include "cli/commands.hpp"
#include "cli/generate_arguments.hpp"

namespace lrp::cli {

// Throws ArgumentError for a bad argument, before any work; returns the exit
// status: 0 every seed written, 1 a seed failed or the set could not be made.
int writeSet(const GenerateArguments& args, CommandRun& run);

} // namespace lrp::cli
