// lrpcity-cli generate: the instance file of one seed, or a set of instances
// written into a folder with its manifest (generate_set.cpp).
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/generate_set.hpp"
#include "cli/option_checks.hpp"
#include "files/file_names.hpp"
#include "files/instance_file.hpp"
#include "generator/pipeline.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <ostream>
#include <sys/stat.h>

namespace lrp::cli {

namespace {

// The file's name goes on its "Name" line: a line break would split it, and
// no reader would take the file back.
void checkNameLine(const std::string& output) {
    const std::string name = fileNamePart(output);
    // The bytes are taken as unsigned: with a signed char, the bytes of accented UTF-8 letters
    // would be negative, fall below 32 and be refused.
    if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 32 || c == 127; }))
        throw ArgumentError("--output", "expected a file name without a line break or other "
                                        "control character, got " +
                                            quotedExcerpt(output, 200));
}

// One instance, written exactly under the name given.
int writeOne(const GenerateArguments& args, const GenerationParameters& params, CommandRun& run) {
    const int32_t seed = parseSeedArgument(args.seedText);
    // Comes before the generation, so that an output that cannot be used is refused before time is
    // spent. The list of inputs is empty because a seed reads no file.
    checkOutputs({{"--output", args.output}}, {}, args.force);
    auto store = Store::create();
    // A negative seed wraps modulo 2^32, so -1 starts the generator at 4294967295. The file is
    // still given the signed value.
    RandomSource random(static_cast<uint32_t>(seed));
    // Generation and writing have separate handlers because they fail for different reasons: here
    // the seed is the place to name, below it is the file.
    try {
        GenerateInstance(*store, random, params);
    } catch (const std::exception& failure) {
        return printFailure(run.err, "generate", failure, "seed " + std::to_string(seed),
                            args.output + " not written");
    }
    try {
        WriteInstanceFile(*store, seed, args.output);
    } catch (const std::exception& failure) {
        return printFailure(run.err, "generate", failure, args.output, "nothing written");
    }
    run.out << args.output << '\n';
    return 0;
}

void addSetOptions(CLI::App* command, GenerateArguments& args, CLI::Option* seed) {
    // The checks on --jobs and --count start at 1, so their default of 0 can only mean that the
    // option was not given. setRequestOf relies on this to choose a default number of jobs and to
    // leave the count unset.
    CLI::Option* options[] = {
        command->add_option("--jobs", args.jobs, "Worker threads (default: the machine's cores)")
            ->check(wholeNumberIn(1, 1024)),
        command->add_option("--nodes", args.nodesText, "Keep instances with MIN..MAX nodes"),
        command->add_option("--depots", args.depotsText, "Keep instances with MIN..MAX depots"),
        command->add_option("--tasks", args.tasksText, "Keep instances with MIN..MAX task nodes"),
        command
            ->add_option("--count", args.count,
                         "Stop after K kept instances, scanning the seeds in order")
            ->check(wholeNumberIn(int64_t{1}, int64_t{INT32_MAX})),
        command->add_option("--name-pattern", args.namePattern,
                            "File names in the folder: {seed}, {index}, {index:N} for N digits "
                            "(default city-{seed}.dat)"),
    };
    // These options shape a set and mean nothing for a single instance, so giving one together
    // with --seed is a parsing error instead of being silently ignored.
    for (CLI::Option* option : options)
        option->excludes(seed);
}

} // namespace

void addGenerateCommand(CLI::App& app, CommandRun& run) {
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
    // Every two different sources exclude each other, so at most one can reach the callback. An
    // option must not exclude itself, hence the test.
    for (CLI::Option* a : sources)
        for (CLI::Option* b : sources)
            if (a != b) a->excludes(b);
    command->add_option("--sliders", args->slidersText,
                        "The eight slider positions, 0..20, separated by commas (default: all 10)");
    command
        ->add_option("-o,--output", args->output,
                     "The instance file, used as given; for a set, the folder (created if missing)")
        ->required()
        ->check(nonEmptyPath());
    command->add_flag("--force", args->force, "Replace existing files");
    addSetOptions(command, *args, seed);
    // The option pointers are copied into the callback. The options belong to the command, which
    // also holds the callback, so they stay valid for as long as it can run.
    command->callback([args, seed, sources, &run] {
        // The exclusions rule out two sources but not none at all. That case is raised as CLI11's
        // own error for a missing required option, as if one of the four had been marked required.
        if (std::none_of(std::begin(sources), std::end(sources),
                         [](CLI::Option* o) { return o->count() > 0; }))
            throw CLI::RequiredError("--seed, --seeds, --seed-list or --series");
        if (seed->count() > 0) {
            // The sliders, the seed and the file name are all checked before writeOne starts, so a
            // bad argument raises its error before anything is generated. writeOne parses the seed
            // text again for its value.
            const GenerationParameters params =
                parametersFromSliders(parseSliderList(args->slidersText));
            parseSeedArgument(args->seedText); // a bad seed is an argument error
            checkNameLine(args->output);
            run.exitStatus = writeOne(*args, params, run);
            return;
        }
        // writeSet checks the remaining arguments itself, including the sliders.
        run.exitStatus = writeSet(*args, run);
    });
}

} // namespace lrp::cli
