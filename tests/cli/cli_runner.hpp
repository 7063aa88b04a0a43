#pragma once
// Runs the built lrpcity-cli as a script would, in a scratch folder, and
// keeps its exit status and both output streams.
#include "files/scratch_folder.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace lrp::test_support {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// `arguments` go to the shell as they are, after the subcommand.
inline Outcome runCli(const ScratchFolder& folder, const std::string& subcommand,
                      const std::string& arguments) {
    const std::string out = folder.file("stdout.log");
    const std::string err = folder.file("stderr.log");
    const std::string command = "cd '" + folder.path().string() +
                                "' && '" LRPCITY_BUILD_DIR "/lrpcity-cli' " + subcommand + " " +
                                arguments + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(out), readAll(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

} // namespace lrp::test_support
