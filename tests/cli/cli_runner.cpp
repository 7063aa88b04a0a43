#include "cli/cli_runner.hpp"
#include "test_paths.hpp"

#include "cli/commands.hpp"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <vector>
#include <wordexp.h>

namespace lrp::test_support {

namespace {

// The command's relative paths are the scratch folder's, as for a script
// started there; the test's own folder is back once the command is done.
class InsideFolder {
public:
    explicit InsideFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InsideFolder() { std::filesystem::current_path(previous_); }
    InsideFolder(const InsideFolder&) = delete;
    InsideFolder& operator=(const InsideFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// The words of `text` as the shell splits them: quotes removed, wildcards
// matched in the current folder, no commands run.
std::vector<std::string> shellWords(const std::string& text) {
    wordexp_t words{};
    if (::wordexp(text.c_str(), &words, WRDE_NOCMD | WRDE_UNDEF) != 0)
        throw std::invalid_argument("not a plain shell command line: " + text);
    std::vector<std::string> split(words.we_wordv, words.we_wordv + words.we_wordc);
    ::wordfree(&words);
    return split;
}

} // namespace

Outcome runCli(const ScratchFolder& folder, const std::string& subcommand,
               const std::string& arguments) {
    const InsideFolder inside(folder.path());
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run(shellWords(subcommand + " " + arguments), out, err);
    return {status, out.str(), err.str()};
}

Outcome runExecutable(const ScratchFolder& folder, const std::string& subcommand,
                      const std::string& arguments) {
    const std::string out = folder.file("stdout.log");
    const std::string err = folder.file("stderr.log");
    const std::string command = "cd '" + folder.path().string() + "' && '" + buildFolder() +
                                "/lrpcity-cli' " + subcommand + " " + arguments + " >'" + out +
                                "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(out), readAll(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

} // namespace lrp::test_support
