// lrpcity-cli bound: computes the lower bound of every instance of a set once
// and keeps it beside the set (bounds.json, listed in the manifest), where
// solve and evaluate take it from.
#include "cli/bound_cache_options.hpp"
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/option_checks.hpp"
#include "cli/progress_line.hpp"
#include "cli/wording.hpp"
#include "experiment/set_bounds.hpp"
#include "model/errors.hpp"
#include "reference/best_known.hpp"
#include "sets/work_pool.hpp"
#include "solve/search_parameters.hpp"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>

namespace lrp::cli {

namespace {

// The parser writes straight into these members, so the object must live until parsing and the
// callback are over.
struct BoundArguments {
    std::string folder;
    // 0 means not given, since the option itself takes only 1 to 4096; runBound then uses the
    // default count.
    int jobs = 0;
    bool force = false;
    std::vector<std::string> params;
    BoundCacheOptions cache;
    std::string bestKnown; // a reference library's table, whose bounds are listed where higher
};

// Builds the request, lets computeSetBounds do the work and reports: the summary goes to run.out,
// progress and warnings to run.err. Returns 0, or what printFailure gives when reading the
// reference table or computing throws an Error. The parameters are set outside both try blocks, so
// an exception from there passes on to the caller.
int runBound(const BoundArguments& args, CommandRun& run) {
    solve::SearchParameters parameters;
    // Applied in the order given. Of all the parameters, only boundNodes is passed on to the
    // request.
    for (const std::string& assignment : args.params)
        solve::setParameter(parameters, assignment);
    // Must outlive computeSetBounds, as the request holds only its address, and it is asked for
    // its warning afterwards.
    const bounds::BoundCache cache(boundCacheFolder(args.cache));
    experiment::SetBoundsRequest request;
    request.setFolder = args.folder;
    request.boundNodes = parameters.boundNodes;
    request.jobs = args.jobs > 0 ? args.jobs : sets::defaultJobCount();
    request.replace = args.force;
    request.boundCache = &cache;
    request.warn = warningsTo(run.err, "bound");
    if (!args.bestKnown.empty()) {
        try {
            for (const reference::BestKnownRow& row : reference::readBestKnown(args.bestKnown)) {
                if (!row.lowerBound) continue;
                // Refused before anything is written: the table's reader would drop it.
                if (*row.lowerBound > bounds::kLargestBoundCents)
                    throw InputOutputError::at(
                        args.bestKnown, "the lower_bound of " + row.instance + ", " +
                                            problem::formatCents(*row.lowerBound) +
                                            ", is above the largest a bounds table holds (" +
                                            problem::formatCents(bounds::kLargestBoundCents) + ")");
                // Keyed by the file's digest and not by its name, so a renamed instance still
                // matches; of two rows with the same digest the later one counts.
                request.recorded[row.sha256] = *row.lowerBound;
            }
        } catch (const Error& error) {
            return printFailure(run.err, "bound", error);
        }
    }
    ProgressLine progress(run.err);
    const auto start = std::chrono::steady_clock::now();
    // Holds `progress` and `start` by reference, so it must not be called once this function has
    // returned.
    request.progress = [&](int64_t done, int64_t total) {
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        progress.show("bounding", done, total, seconds.count());
    };
    experiment::SetBoundsResult result;
    try {
        result = experiment::computeSetBounds(request);
    } catch (const Error& error) {
        // The progress line shares run.err with the messages, so it is cleared before any is
        // printed, here and after success.
        progress.clear();
        return printFailure(run.err, "bound", error, args.folder);
    }
    progress.clear();
    for (const std::string& warning : result.warnings)
        run.err << "lrpcity-cli bound: warning: " << warning << '\n';
    // A bound that could not be stored does not fail the command; it is reported once, after the
    // work is done.
    if (const std::string warning = cache.warning(); !warning.empty())
        run.err << "lrpcity-cli bound: warning: " << warning << '\n';
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", result.cpuSeconds);
    run.out << "bounds of " << counted(result.computed, "instance") << " in " << args.folder
            << "/bounds.json, listed in its manifest: computed in " << seconds << " CPU s";
    // The count appears whenever a reference table was given, even when it is 0.
    if (!args.bestKnown.empty())
        run.out << ", " << result.recorded << " raised to " << args.bestKnown << "'s";
    run.out << '\n';
    return 0;
}

} // namespace

void addBoundCommand(CLI::App& app, CommandRun& run) {
    // Shared with the callback, which keeps a copy: this function returns before the command line
    // is parsed, and a local object would be gone by then. `run` is held only by reference and
    // must outlive the parsing.
    auto args = std::make_shared<BoundArguments>();
    CLI::App* command = app.add_subcommand(
        "bound", "Compute the lower bound of every instance of a set and keep it beside the set");
    command->add_option("folder", args->folder, "The set's folder (holding manifest.json)")
        ->required();
    command->add_option("--jobs", args->jobs, "Worker threads (default: the machine's cores)")
        ->check(wholeNumberIn(1, 4096));
    command->add_flag("--force", args->force, "Replace the set's bounds table");
    // A vector option would otherwise take the words after it as well: in --param bound_nodes=500
    // myset, the folder would become a second assignment. Now each --param takes one value, and
    // repeating it adds another.
    command
        ->add_option("--param", args->params,
                     "name=value: bound_nodes sets the relaxation's branch-and-bound nodes "
                     "(docs/solver.md); may be repeated")
        ->allow_extra_args(false);
    command
        ->add_option("--best-known", args->bestKnown,
                     "A reference library's best-known.csv: where its lower_bound is above "
                     "the bound computed, the table lists it (matched by SHA-256)")
        ->check(nonEmptyPath());
    addBoundCacheOptions(*command, args->cache);
    // A callback returns nothing, so the status reaches the caller through run.exitStatus.
    command->callback([args, &run] { run.exitStatus = runBound(*args, run); });
}

} // namespace lrp::cli
