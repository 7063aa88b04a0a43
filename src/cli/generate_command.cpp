// lrpcity-cli generate: writes the instance file of one seed, or of the first
// N instances of the numbered series that "New Graph" walks through.
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "files/file_names.hpp"
#include "files/instance_file.hpp"
#include "generator/pipeline.hpp"
#include "model/errors.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <ostream>

namespace lrp::cli {

namespace {

// The options as typed; checked and converted only once CLI11 is done.
struct GenerateArguments {
    std::string seedText;
    int32_t seriesLength = 0;
    std::string slidersText = "10,10,10,10,10,10,10,10";
    std::string output;
};

struct Job {
    int32_t seed;
    std::string path;
};

int32_t jobCount(const GenerateArguments& args) {
    return args.seriesLength == 0 ? 1 : args.seriesLength;
}

// The file to write at step `index` (1-based). Throws ArgumentError for a
// bad seed.
Job jobAt(const GenerateArguments& args, int32_t index) {
    if (args.seriesLength == 0)
        return {parseSeedArgument(args.seedText), instanceFileName(args.output)};
    const auto path = std::filesystem::path(args.output) / seriesFileName(index, args.seriesLength);
    return {seriesSeed(index), path.string()};
}

// One store and one random source for the whole run, as in the window, so a
// series gives exactly what successive "New Graph" commands would. Stops at
// the first failure: what was written so far stays, nothing more is.
int runJobs(const GenerateArguments& args, const GenerationParameters& params, CommandRun& run) {
    auto store = Store::create();
    RandomSource random;
    for (int32_t index = 1; index <= jobCount(args); ++index) {
        const Job job = jobAt(args, index);
        try {
            random.setSeed(static_cast<uint32_t>(job.seed));
            GenerateInstance(*store, random, params);
            WriteInstanceFile(*store, job.seed, job.path);
        } catch (const std::exception& failure) {
            return printFailure(run.err,
                                "lrpcity-cli generate: seed " + std::to_string(job.seed) + ", " +
                                    job.path + ": nothing written",
                                failure);
        }
        run.out << job.path << '\n';
    }
    return 0;
}

} // namespace

void addGenerateCommand(CLI::App& app, CommandRun& run) {
    auto args = std::make_shared<GenerateArguments>();
    CLI::App* command = app.add_subcommand(
        "generate", "Write the instance file of a seed, or of the first N instances of the series");
    CLI::Option* seed = command->add_option(
        "--seed", args->seedText, "Seed of the instance (decimal, or hexadecimal after $ or 0x)");
    CLI::Option* series = command->add_option(
        "--series", args->seriesLength,
        "Write instances 1..N of the series (seeds 123456790, 123456791, ...) as "
        "city001.dat, city002.dat, ... into the folder given by -o");
    series->check(CLI::Range(1, kMaxSeriesLength));
    seed->excludes(series);
    command->add_option("--sliders", args->slidersText,
                        "The eight slider positions, 0..20, separated by commas (default: all 10)");
    command
        ->add_option("-o,--output", args->output,
                     "The instance file (its extension becomes .dat), or the folder for --series")
        ->required();
    command->callback([args, seed, series, &run] {
        if (seed->count() == 0 && series->count() == 0)
            throw CLI::RequiredError("--seed or --series");
        const GenerationParameters params =
            parametersFromSliders(parseSliderList(args->slidersText));
        jobAt(*args, 1); // a bad seed is an argument error, found before any work
        run.exitStatus = runJobs(*args, params, run);
    });
}

} // namespace lrp::cli
