// lrpcity-cli generate: the instance file of one seed, or a set of instances
// (a seed range, a seed list, a stretch of the numbered series) written in
// parallel into a folder with its manifest.
#include "cli/commands.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/progress_line.hpp"
#include "files/instance_file.hpp"
#include "generator/pipeline.hpp"
#include "model/errors.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"
#include "program_version.hpp"
#include "sets/set_builder.hpp"
#include "sets/work_pool.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sys/stat.h>

namespace lrp::cli {

namespace {

// The options as typed; checked and converted only once CLI11 is done.
struct GenerateArguments {
    std::string seedText;
    std::string seedsText;
    std::string seedListPath;
    std::string seriesText;
    std::string slidersText = "10,10,10,10,10,10,10,10";
    std::string output;
    int jobs = 0;
    std::string nodesText, depotsText, tasksText;
    int64_t count = 0;
    std::string namePattern = sets::kDefaultNamePattern;
    bool force = false;
};

void reportFailure(const std::exception& error, int32_t seed, const std::string& path) {
    std::cerr << "lrpcity-cli generate: seed " << seed << ", " << path << ": nothing written\n";
    if (const auto* depotLimit = dynamic_cast<const DepotLimitError*>(&error))
        std::cerr << depotLimit->notice() << '\n';
    std::cerr << error.what() << '\n';
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// One instance, written exactly under the name given.
int writeOne(const GenerateArguments& args, const GenerationParameters& params) {
    const int32_t seed = parseSeedArgument(args.seedText);
    if (!args.force && exists(args.output)) {
        std::cerr << "lrpcity-cli generate: " << args.output
                  << ": exists already; not replaced without --force\n";
        return 1;
    }
    auto store = Store::create();
    RandomSource random(static_cast<uint32_t>(seed));
    try {
        GenerateInstance(*store, random, params);
        WriteInstanceFile(*store, seed, args.output);
    } catch (const std::exception& error) {
        reportFailure(error, seed, args.output);
        return 1;
    }
    std::cout << args.output << '\n';
    return 0;
}

sets::SeedSequence seedsOf(const GenerateArguments& args) {
    if (!args.seedsText.empty()) return parseSeedRange(args.seedsText);
    if (!args.seriesText.empty()) return parseSeries(args.seriesText);
    return sets::SeedSequence::listed(sets::readSeedList(args.seedListPath));
}

sets::NamePattern namePatternOf(const std::string& text) {
    try {
        return sets::NamePattern(text);
    } catch (const Error& error) {
        throw ArgumentError("--name-pattern", error.what());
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
    request.programVersion = "lrpcity-cli " LRPCITY_VERSION_TEXT;
    request.commandLine = commandLine;
    if (args.seriesText.empty() && args.seedsText.empty()) {
        // Only the seed list can fail here, and it is a file: exit 1, not 2.
        request.seeds = sets::SeedSequence::single(0);
    } else {
        request.seeds = seedsOf(args);
    }
    return request;
}

void checkIndexWidth(const sets::SetRequest& request) {
    try {
        request.names.checkIndexWidth(sets::largestIndex(request));
    } catch (const Error& error) {
        throw ArgumentError("--name-pattern", error.what());
    }
}

void printSummary(const sets::SetRequest& request, const sets::SetResult& result) {
    const auto& manifest = result.manifest;
    for (const sets::FailedSeed& failed : manifest.failed)
        std::cerr << "lrpcity-cli generate: seed " << failed.seed << " failed: " << failed.error
                  << '\n';
    const double rate = result.seconds > 0 ? manifest.rows.size() / result.seconds : 0;
    char timing[64];
    std::snprintf(timing, sizeof timing, "%.1f s, %.0f/s", result.seconds, rate);
    std::cout << "wrote " << manifest.rows.size() << " instances to " << request.folder << " ("
              << result.scanned << " seeds scanned, " << manifest.failed.size() << " failed, "
              << request.jobs << (request.jobs == 1 ? " job, " : " jobs, ") << timing
              << "), manifest.json and manifest.csv\n";
}

int writeSet(const GenerateArguments& args, const std::string& commandLine) {
    sets::SetRequest request = setRequestOf(args, commandLine);
    try {
        if (!args.seedListPath.empty()) request.seeds = seedsOf(args);
    } catch (const InputOutputError& error) {
        std::cerr << "lrpcity-cli generate: " << error.what() << '\n';
        return 1;
    }
    checkIndexWidth(request);
    ProgressLine progress;
    request.progress = [&progress](const sets::SetProgress& p) {
        progress.show(p.scanning ? "scanning seeds" : "writing instances", p.done, p.total,
                      p.seconds);
    };
    sets::SetResult result;
    try {
        result = sets::buildSet(request);
    } catch (const Error& error) {
        progress.clear();
        std::cerr << "lrpcity-cli generate: " << error.what() << '\n';
        return 1;
    }
    progress.clear();
    printSummary(request, result);
    return result.manifest.failed.empty() ? 0 : 1;
}

void addSetOptions(CLI::App* command, GenerateArguments& args, CLI::Option* seed) {
    const std::string bounds = "MIN..MAX";
    CLI::Option* options[] = {
        command->add_option("--jobs", args.jobs, "Worker threads (default: the machine's cores)")
            ->check(CLI::Range(1, 1024)),
        command->add_option("--nodes", args.nodesText, "Keep instances with MIN..MAX nodes"),
        command->add_option("--depots", args.depotsText, "Keep instances with MIN..MAX depots"),
        command->add_option("--tasks", args.tasksText, "Keep instances with MIN..MAX task nodes"),
        command
            ->add_option("--count", args.count,
                         "Stop after K kept instances, scanning the seeds in order")
            ->check(CLI::Range(int64_t{1}, int64_t{INT32_MAX})),
        command->add_option("--name-pattern", args.namePattern,
                            "File names in the folder: {seed}, {index}, {index:N} for N digits "
                            "(default city-{seed}.dat)"),
    };
    for (CLI::Option* option : options)
        option->excludes(seed);
}

} // namespace

void registerGenerate(CLI::App& app, int& exitStatus, const std::string& commandLine) {
    auto args = std::make_shared<GenerateArguments>();
    CLI::App* command = app.add_subcommand(
        "generate", "Write the instance file of a seed, or a set of instances into a folder");
    CLI::Option* seed = command->add_option(
        "--seed", args->seedText, "Seed of the instance (decimal, or hexadecimal after $ or 0x)");
    CLI::Option* seeds = command->add_option("--seeds", args->seedsText, "A set: seeds A..B");
    CLI::Option* list =
        command->add_option("--seed-list", args->seedListPath, "A set: the seeds listed in FILE");
    CLI::Option* series = command->add_option(
        "--series", args->seriesText,
        "A set: instances N (1..N) or FIRST..LAST of the series (seeds 123456789 + number)");
    CLI::Option* sources[] = {seed, seeds, list, series};
    for (CLI::Option* a : sources)
        for (CLI::Option* b : sources)
            if (a != b) a->excludes(b);
    command->add_option("--sliders", args->slidersText,
                        "The eight slider positions, 0..20, separated by commas (default: all 10)");
    command
        ->add_option("-o,--output", args->output,
                     "The instance file, used as given; for a set, the folder (created if missing)")
        ->required();
    command->add_flag("--force", args->force, "Replace existing files");
    addSetOptions(command, *args, seed);
    command->callback([args, seed, sources, &exitStatus, commandLine] {
        if (std::none_of(std::begin(sources), std::end(sources),
                         [](CLI::Option* o) { return o->count() > 0; }))
            throw CLI::RequiredError("--seed, --seeds, --seed-list or --series");
        if (seed->count() > 0) {
            const GenerationParameters params =
                parametersFromSliders(parseSliderList(args->slidersText));
            parseSeedArgument(args->seedText); // a bad seed is an argument error
            exitStatus = writeOne(*args, params);
            return;
        }
        exitStatus = writeSet(*args, commandLine);
    });
}

} // namespace lrp::cli
