#pragma once
// Checks every command shares, so that an option means the same everywhere:
//
//   addRealOption(command, "--time-limit", args.timeLimit, "Seconds of search", 0.001, 86400);
//   command.add_option("-o,--output", args.output)->check(kNonEmptyPath);
//   checkOutputs({{"-o", args.output}, {"--json", args.json}}, {{"the instance file", in}},
//                args.force);                                      // in the callback
//
// A bad value raises ArgumentError naming the option: exit 2, nothing done.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
class Option;
class Validator;
} // namespace CLI

namespace lrp::cli {

// A real in [low, high]: NaN and infinities are refused, and the text is
// read the same whatever the locale ("1.5"; the "C" decimal point).
double parseRealArgument(const std::string& option, const std::string& text, double low,
                         double high);

// Declares a real option checked as above when it is given; `value` keeps
// its default otherwise (`->count()` tells which).
CLI::Option* addRealOption(CLI::App& command, const std::string& name, double& value,
                           const std::string& description, double low, double high);

// An option naming a file or folder: an empty text is refused.
const CLI::Validator& nonEmptyPath();

// A whole-number option in [low, high]; anything else is refused saying so
// ("expected a whole number from 1 to 4096, got "abc"").
CLI::Validator wholeNumberIn(int64_t low, int64_t high);

// The files one command writes, as {option, path}; empty paths are the
// options not given. Two that name one file (the same path written
// differently, or links to one existing file) are refused, naming both; so
// is an output that is one of the files the command reads, as {what, path}
// ({"the instance file", "city.dat"}).
using NamedPaths = std::vector<std::pair<std::string, std::string>>;
void checkDistinctOutputs(const NamedPaths& outputs, const NamedPaths& inputs = {});

// The one rule for every file a command writes, checked before any work:
// checkDistinctOutputs's (an input is never written over, --force or not;
// ArgumentError, exit 2), then each output that exists already is refused
// without `force` (the command's --force), and with it unless it may be
// replaced: a read-only file, a folder or a device stays as it is, mode
// included (InputOutputError naming it, exit 1). The writers then replace
// each file whole (files/atomic_write.hpp).
// `chosen` are outputs whose names the command chose itself (a folder's
// pictures and its index page, an export's tables): the user named no file
// there, so a link found under such a name is refused, --force or not, and
// what it leads to is never written.
void checkOutputs(const NamedPaths& outputs, const NamedPaths& inputs, bool force,
                  const NamedPaths& chosen = {});

} // namespace lrp::cli
