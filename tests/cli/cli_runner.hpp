#pragma once
// Runs lrpcity-cli's commands as a script would, from inside a scratch
// folder, and keeps the exit status and both output streams: in-process
// through lrp::cli::run (runCli), or as the built executable (runExecutable)
// for the few end-to-end runs.
#include "files/scratch_folder.hpp"
#include "test_paths.hpp"

#include <string>

namespace lrp::test_support {

// The example of docs/command-line.md (the first instance of the series, with two
// routes and two sectors beside it); the city quoted for an argument text.
inline const std::string kExampleFolder = test_support::testData() + "/../../docs/render/";
inline const std::string kExampleCity = "'" + kExampleFolder + "city.dat'";

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// `arguments` are split as the shell would, after the subcommand.
Outcome runCli(const ScratchFolder& folder, const std::string& subcommand,
               const std::string& arguments);

// The same through the built lrpcity-cli and a shell.
Outcome runExecutable(const ScratchFolder& folder, const std::string& subcommand,
                      const std::string& arguments);

} // namespace lrp::test_support
