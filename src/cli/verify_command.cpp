// lrpcity-cli verify: rebuilds every instance of a set's manifest and checks
// its file byte for byte.
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/option_checks.hpp"
#include "cli/progress_line.hpp"
#include "cli/wording.hpp"
#include "model/errors.hpp"
#include "sets/set_verifier.hpp"
#include "sets/work_pool.hpp"

#include <CLI/CLI.hpp>
#include <chrono>
#include <memory>
#include <ostream>

namespace lrp::cli {

namespace {

struct VerifyArguments {
    std::string folder;
    // 0 means not given; runVerify then takes the default worker count.
    int jobs = 0;
};

void printResult(const sets::VerifyResult& result, const std::string& folder, CommandRun& run) {
    for (const std::string& line : result.mismatches)
        run.out << line << '\n';
    // The result is either one line of confirmation or, after the listed mismatches, their count
    // beside the number of instances checked. The plural is passed in because adding "s" would
    // give "mismatchs".
    if (result.mismatches.empty())
        run.out << "verified " << counted(result.checked, "instance") << " in " << folder
                << ": every file matches its manifest row and rebuilds byte for byte\n";
    else
        run.out << counted(static_cast<int64_t>(result.mismatches.size()), "mismatch", "mismatches")
                << " among the " << counted(result.checked, "instance") << " of " << folder << '\n';
}

int runVerify(const VerifyArguments& args, CommandRun& run) {
    const int jobs = args.jobs > 0 ? args.jobs : sets::defaultJobCount();
    ProgressLine progress(run.err);
    // A steady clock never jumps when the system time is set, so the elapsed seconds shown cannot
    // run backwards.
    const auto start = std::chrono::steady_clock::now();
    sets::VerifyResult result;
    try {
        result = sets::verifySet(
            args.folder, jobs,
            [&](int64_t done, int64_t total) {
                const std::chrono::duration<double> seconds =
                    std::chrono::steady_clock::now() - start;
                progress.show("verifying", done, total, seconds.count());
            },
            warningsTo(run.err, "verify"));
    } catch (const Error& error) {
        // Cleared on this path too, so the error message does not land behind a half-drawn
        // progress line.
        progress.clear();
        return printFailure(run.err, "verify", error, args.folder);
    }
    progress.clear();
    printResult(result, args.folder, run);
    // Mismatches give status 1 although the verification itself ran to its end.
    return result.mismatches.empty() ? 0 : 1;
}

} // namespace

void addVerifyCommand(CLI::App& app, CommandRun& run) {
    // Shared ownership keeps the arguments alive after this function returns: the options write
    // into them during parsing, and the callback, which holds a copy of the pointer, reads them
    // later. `run` is captured by reference and must outlive the parsing as well.
    auto args = std::make_shared<VerifyArguments>();
    CLI::App* command = app.add_subcommand(
        "verify", "Rebuild every instance of a set's manifest and check its file");
    command->add_option("folder", args->folder, "The set's folder (holding manifest.json)")
        ->required();
    // A given value is checked against 1 to 1024, which leaves 0 free to mean not given.
    command->add_option("--jobs", args->jobs, "Worker threads (default: the machine's cores)")
        ->check(wholeNumberIn(1, 1024));
    command->callback([args, &run] { run.exitStatus = runVerify(*args, run); });
}

} // namespace lrp::cli
