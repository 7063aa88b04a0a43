/*
 * Builds a set of instances from the typed options and reports how it went. The options become one
 * request, whose seeds, names, filter and job count are settled before buildSet runs; the result
 * then decides the summary and the exit status. Argument errors are thrown to the caller, while
 * failures in reading the seed list or building the set are printed here and give 1. The progress
 * line shares the error stream with the messages, so it is cleared before the final ones are
 * printed.
 */
#include "cli/generate_set.hpp"

#include "cli/failure_output.hpp"
#include "cli/progress_line.hpp"
#include "cli/wording.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "program_version.hpp"
#include "sets/set_builder.hpp"
#include "sets/work_pool.hpp"

#include <algorithm>
#include <ostream>

namespace lrp::cli {

namespace {

constexpr const char* kGenerate = "lrpcity-cli generate";

// Expects exactly one source to be given, which the command's options ensure; whatever is neither
// a range nor a series is taken for a list file.
sets::SeedSequence seedsOf(const GenerateArguments& args) {
    if (!args.seedsText.empty()) return parseSeedRange(args.seedsText);
    if (!args.seriesText.empty()) return parseSeries(args.seriesText);
    return sets::SeedSequence::listed(sets::readSeedList(args.seedListPath));
}

sets::NamePattern namePatternOf(const std::string& text) {
    try {
        return sets::NamePattern(text);
    } catch (const Error& error) {
        throw ArgumentError("--name-pattern", englishText(error));
    }
}

sets::SetRequest setRequestOf(const GenerateArguments& args, const std::string& commandLine) {
    sets::SetRequest request;
    request.sliders = parseSliderList(args.slidersText);
    request.filter.nodes = parseSizeBounds("--nodes", args.nodesText);
    request.filter.depots = parseSizeBounds("--depots", args.depotsText);
    request.filter.tasks = parseSizeBounds("--tasks", args.tasksText);
    if (args.count > 0) request.count = args.count;
    request.names = namePatternOf(args.namePattern);
    request.folder = args.output;
    request.replace = args.force;
    request.jobs = args.jobs > 0 ? args.jobs : sets::defaultJobCount();
    request.programVersion = std::string("lrpcity-cli ") + programVersionText();
    request.commandLine = commandLine;
    // Seed 0 only holds the place until writeSet reads the list inside its own try. A range or a
    // series is parsed at once, so that its errors stay argument errors.
    if (args.seriesText.empty() && args.seedsText.empty()) {
        // Only the seed list can fail here, and it is a file: exit 1, not 2.
        request.seeds = sets::SeedSequence::single(0);
    } else {
        request.seeds = seedsOf(args);
    }
    return request;
}

// The largest index depends on the seeds of the request, so this must run after a seed list has
// replaced the placeholder; before that it would check a set of one seed.
void checkIndexWidth(const sets::SetRequest& request) {
    try {
        request.names.checkIndexWidth(sets::largestIndex(request));
    } catch (const Error& error) {
        throw ArgumentError("--name-pattern", englishText(error));
    }
}

// The exit status: 1 when fewer instances than --count asked were found (the
// files written stay, with their manifest); 3 when the set is complete but
// for seeds that could not be built, which its manifest lists: a script then
// tells a set with such rows from a run that failed by the status alone.
int printSummary(const sets::SetRequest& request, const sets::SetResult& result, CommandRun& run) {
    const auto& manifest = result.manifest;
    for (const sets::FailedSeed& failed : manifest.failed)
        run.err << kGenerate << ": seed " << failed.seed << ": " << failed.error << '\n';
    // A run too short to measure would otherwise divide by zero.
    const double rate = result.seconds > 0 ? result.scanned / result.seconds : 0;
    // No more jobs are reported than there are seeds: 3 seeds with 8 jobs give 3, and an empty
    // list gives 1. std::clamp needs request.jobs to be at least 1.
    const int64_t jobs = std::clamp<int64_t>(request.seeds.size(), 1, request.jobs);
    run.out << "wrote " << counted(static_cast<int64_t>(manifest.rows.size()), "instance") << " to "
            << request.folder << " (" << counted(result.scanned, "seed") << " scanned at "
            << fixedText(rate, 0) << "/s, " << manifest.failed.size() << " failed, "
            << counted(jobs, "job") << ", " << fixedText(result.seconds, 1)
            << " s), manifest.json and manifest.csv\n";
    const int64_t kept = static_cast<int64_t>(manifest.rows.size());
    // Tested before the failed seeds, so a shortfall wins: 7 kept of 10 asked, with 2 failed
    // seeds, returns 1, while 5 kept of 5 asked with 1 failed returns 3.
    if (request.count && kept < *request.count) {
        run.err << kGenerate << ": found " << (kept == 0 ? "none" : std::to_string(kept))
                << " of the " << *request.count << " instances asked by --count among the "
                << counted(result.scanned, "seed") << " scanned";
        if (kept > 0)
            run.err << "; the " << counted(kept, "file") << " found " << (kept == 1 ? "is" : "are")
                    << " kept, with the manifest";
        run.err << '\n';
        return 1;
    }
    return manifest.failed.empty() ? 0 : 3;
}

} // namespace

int writeSet(const GenerateArguments& args, CommandRun& run) {
    sets::SetRequest request = setRequestOf(args, run.commandLine);
    try {
        // Only a seed list is read here; the other sources were settled in setRequestOf. A file
        // that cannot be read is reported at once, before the index width is checked.
        if (!args.seedListPath.empty()) request.seeds = seedsOf(args);
    } catch (const InputOutputError& error) {
        return printFailure(run.err, "generate", error, args.output);
    }
    checkIndexWidth(request);
    ProgressLine progress(run.err);
    // The callback refers to the local progress line, so the request must not be used once this
    // function has returned. The number kept is shown only while scanning.
    request.progress = [&progress](const sets::SetProgress& p) {
        progress.show(p.scanning ? "scanning seeds" : "writing instances", p.done, p.total,
                      p.seconds, p.scanning ? counted(p.kept, "kept", "kept") : "");
    };
    request.warn = warningsTo(run.err, "generate");
    sets::SetResult result;
    try {
        result = sets::buildSet(request);
    } catch (const Error& error) {
        // Clears the progress line first, so that the failure message starts on a line of its own.
        progress.clear();
        return printFailure(run.err, "generate", error, args.output);
    }
    progress.clear();
    return printSummary(request, result, run);
}

} // namespace lrp::cli
