// lrpcity-cli reference: plans compared with a reference library's
// best-known table, and improvements taken into it through the checker.
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/option_checks.hpp"
#include "experiment/set_evaluate.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "program_version.hpp"
#include "reference/bound_update.hpp"
#include "reference/comparison.hpp"
#include "reference/library_table.hpp"
#include "reference/published_comparison.hpp"
#include "reference/submission.hpp"
#include "sets/manifest.hpp"
#include "sets/work_pool.hpp"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>

namespace lrp::cli {

namespace {

// Verdicts, not failures: as evaluate's "some infeasible".
constexpr int kSomeNotFeasible = 3;
// Exit status of runSubmit when no plan was accepted.
constexpr int kNothingImproved = 3;

// Relative to the working directory. runSubmit also compares against this text to tell whether the
// default is in use.
constexpr const char* kDefaultTable = "reference/best-known.csv";

// One set of arguments shared by the five subcommands. Each binds only the fields it needs and the
// others keep their defaults, so a run function must not count on a field its subcommand does not
// declare.
struct ReferenceArguments {
    std::string library;
    std::string plans;
    std::string table = kDefaultTable;
    std::string format = "text";
    std::string by;
    // 0 means not given: the option's own check starts at 1, so a user cannot enter it, and the
    // run functions put defaultJobCount in its place.
    int jobs = 0;
    long boundNodes = 2000;
    bool wholeDriving = false;
    double boundSeconds = 60;
    std::vector<std::string> instances;
    std::string published; // a table of published values (reference/classic/)
};

// The day the table records: SOURCE_DATE_EPOCH when set (reproducible
// files), else today, in UTC.
std::string today() {
    // The clock's value stands unless the variable holds a whole number that can replace it.
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long value = std::strtoll(epoch, &end, 10);
        // The text must be used up entirely and not be negative, so an empty value or `12x` leaves
        // today's date in place. A value of 86400 gives 1970-01-02.
        if (end != epoch && *end == '\0' && value >= 0) now = static_cast<std::time_t>(value);
    }
    std::tm utc{};
    // gmtime_r fills the caller's own structure, not a buffer shared by the whole process.
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// Called before the try block of each command that prints a table, so a misspelt format is refused
// before any file is read and leaves as ArgumentError, not through printFailure.
void checkFormat(const std::string& format) {
    if (format != "text" && format != "md" && format != "tex")
        throw ArgumentError("--table", "expected text, md or tex, found \"" + format + "\"");
}

int runCompare(const ReferenceArguments& args, CommandRun& run) {
    checkFormat(args.format);
    try {
        // The table is read before the plans are scored, so one that cannot be read ends the
        // command before the longer work starts.
        const std::vector<reference::BestKnownRow> table = reference::readBestKnown(args.table);
        experiment::SetEvaluateRequest request;
        request.setFolder = args.library;
        request.solutionsFolder = args.plans;
        request.jobs = args.jobs > 0 ? args.jobs : sets::defaultJobCount();
        request.programVersion = std::string("lrpcity-cli ") + programVersionText();
        request.commandLine = run.commandLine;
        request.warn = warningsTo(run.err, "reference compare");
        const experiment::SetEvaluateResult scored = experiment::evaluateSet(request);
        const reference::Comparison comparison =
            reference::compareWithBestKnown(scored.results.rows, table);
        run.out << reference::formatComparison(comparison, args.format);
        // Any of the three kinds is enough: no infeasible plan, 2 missing and none unreadable add
        // up to 2, which is above 0 and gives exit status 3. The comparison has been printed by
        // then, so the user sees it either way.
        return comparison.notFeasible + comparison.missing + comparison.unreadable > 0
                   ? kSomeNotFeasible
                   : 0;
    } catch (const Error& error) {
        return printFailure(run.err, "reference compare", error);
    }
}

// `library` holds the folder of the classic set's files here, since the published subcommand binds
// its first argument to that field. The best-known table plays no part; the values come from the
// table named by --values.
int runPublished(const ReferenceArguments& args, CommandRun& run) {
    checkFormat(args.format);
    try {
        const reference::PublishedComparison comparison = reference::compareWithPublished(
            reference::readPublishedTable(args.published), args.library, args.plans);
        run.out << reference::formatPublishedComparison(comparison, args.format);
        return comparison.notFeasible > 0 ? kSomeNotFeasible : 0;
    } catch (const Error& error) {
        return printFailure(run.err, "reference published", error);
    }
}

int runTable(const ReferenceArguments& args, CommandRun& run) {
    checkFormat(args.format);
    try {
        // The library beside the table lists the instances still without a plan.
        std::vector<std::string> library;
        // Despite its name this is a folder: for reference/best-known.csv it is reference/library.
        // A table given as a bare file name has an empty parent, which leads to `library` in the
        // working directory.
        const std::string manifest =
            (std::filesystem::path(args.table).parent_path() / "library").string();
        std::error_code ignored;
        // The manifest is optional. Without it, or when the lookup fails, the list stays empty and
        // the table is still printed; a manifest that is there but cannot be read fails the
        // command.
        if (std::filesystem::is_regular_file(manifest + "/manifest.json", ignored))
            for (const sets::ManifestRow& row : sets::readManifest(manifest).rows)
                library.push_back(row.file);
        run.out << reference::formatLibraryTable(reference::readBestKnown(args.table), args.format,
                                                 library);
    } catch (const Error& error) {
        return printFailure(run.err, "reference table", error);
    }
    return 0;
}

int runBound(const ReferenceArguments& args, CommandRun& run) {
    // Declared outside the try block because the report below needs it. That report is reached
    // only when updateBounds returned, so a failure prints no changes at all.
    std::vector<reference::BoundChange> changes;
    try {
        reference::BoundRequest request;
        request.library = args.library;
        request.table = args.table;
        request.nodes = args.boundNodes;
        request.wholeDriving = args.wholeDriving;
        request.seconds = args.boundSeconds;
        request.instances = args.instances;
        request.warn = warningsTo(run.err, "reference bound");
        request.jobs = args.jobs > 0 ? args.jobs : sets::defaultJobCount();
        changes = reference::updateBounds(request);
    } catch (const Error& error) {
        return printFailure(run.err, "reference bound", error, "", "nothing written");
    }
    // An empty `before` means the row had no bound yet and is shown as `none`.
    for (const reference::BoundChange& change : changes)
        run.out << change.instance << ": lower bound "
                << (change.before.empty() ? "none" : change.before) << " -> " << change.after
                << (change.stoppedByTime ? " (the relaxation ran out of its seconds)" : "") << '\n';
    // The file is named as written only when something changed, which keeps this line in step with
    // the list above it.
    run.out << changes.size() << " bounds changed"
            << (changes.empty() ? "; nothing written" : "; " + args.table + " written") << '\n';
    return 0;
}

// The table's found_by column is plain CSV: what a CSV reader would split is
// refused here, before any plan is checked or any folder made.
void checkSubmitter(const std::string& by) {
    // The cast matters where char is signed: a byte of a UTF-8 letter such as 0xC3 would be -61,
    // fall below 0x20 and get an accented name refused. An empty text passes, as --by may be left
    // out.
    for (const char c : by)
        if (c == ',' || c == '"' || static_cast<unsigned char>(c) < 0x20)
            throw ArgumentError("--by", "expected a name and e-mail without commas, quotes or "
                                        "line breaks, found " +
                                            quotedExcerpt(by));
}

// The checks before the request is run throw ArgumentError to the caller; only submitPlans itself
// is guarded by printFailure. Accepted and refused plans are then told apart by stream, and the
// exit status depends on whether at least one was accepted.
int runSubmit(const ReferenceArguments& args, CommandRun& run) {
    checkSubmitter(args.by);
    // The default table is relative: run elsewhere, it would start a new,
    // empty one beside whatever folder this is.
    std::error_code missing;
    // symlink_status looks at the link itself, so a default table that is a link counts as present
    // even when its target is gone. A table named by the user is not tested here, so a new one may
    // be started under another path.
    if (args.table == kDefaultTable &&
        !std::filesystem::exists(std::filesystem::symlink_status(args.table, missing)))
        throw ArgumentError("--best-known",
                            std::string("the default table ") + kDefaultTable +
                                " is not here; run from the repository's root, or name the "
                                "table with --best-known");
    reference::SubmitRequest request;
    // Both folders follow the table: for reference/best-known.csv the store is reference/plans and
    // the frozen manifest's folder is reference/library. Moving the table without them changes
    // what a submission is compared with.
    request.store = (std::filesystem::path(args.table).parent_path() / "plans").string();
    // The library's identity is frozen beside the table, never taken from
    // the library folder's own manifest.
    request.frozen = (std::filesystem::path(args.table).parent_path() / "library").string();
    // The plans submitted are read while the store is written.
    std::error_code ignored;
    // equivalent compares the files' identity, so another spelling of the store or a link to it is
    // caught too. When the store does not exist yet the answer is false, which lets a first
    // submission through.
    if (std::filesystem::equivalent(args.plans, request.store, ignored))
        throw ArgumentError("plans", "is the folder the best-known plans are kept in (" +
                                         request.store + "); submit plans from another folder");
    request.library = args.library;
    request.plans = args.plans;
    request.table = args.table;
    request.by = args.by;
    // Taken once, so the plans of one submission share a date even when the run passes midnight.
    request.date = today();
    reference::SubmitResult result;
    try {
        result = reference::submitPlans(request);
    } catch (const Error& error) {
        return printFailure(run.err, "reference submit", error, "", "nothing changed");
    }
    // These files belong to an earlier run's change and are reported apart, so that they are not
    // counted among this submission's results.
    if (!result.finished.empty())
        run.out << "finished the change a stopped run left: " << result.finished.size()
                << " files written\n";
    // An accepted plan goes to the output stream; a refused one goes to the error stream with the
    // command's prefix, so redirected output holds only the accepted ones.
    for (const reference::PlanOutcome& outcome : result.outcomes)
        (outcome.accepted ? run.out : run.err)
            << (outcome.accepted ? "" : "lrpcity-cli reference submit: ") << outcome.instance
            << ": " << outcome.text << '\n';
    run.out << result.accepted() << " of " << result.outcomes.size() << " plans are new best-known";
    // The table is named on its own and so is taken off the count: 4 files written read as the
    // table and 3 plan files. The test for an empty list also keeps the unsigned subtraction from
    // wrapping round.
    if (!result.written.empty())
        run.out << "; " << args.table << " and " << result.written.size() - 1
                << " plan files written";
    run.out << '\n';
    // One accepted plan is enough for status 0, even when others were refused.
    return result.accepted() > 0 ? 0 : kNothingImproved;
}

} // namespace

void addReferenceCommand(CLI::App& app, CommandRun& run) {
    // The options store into this object during the parse, after this function has returned. Every
    // callback holds a copy of the pointer, which keeps the object alive as long as the
    // subcommands can run.
    auto args = std::make_shared<ReferenceArguments>();
    CLI::App* command = app.add_subcommand(
        "reference", "Compare plans with a reference library's best-known table, and submit "
                     "better ones");
    // `reference` does nothing by itself, so the parse fails unless a subcommand follows.
    command->require_subcommand(1);

    // The arguments that compare and submit have in common. Capturing by reference is enough
    // because the lambda is called only within this function; the callbacks further down run later
    // and therefore copy `args`.
    const auto common = [&](CLI::App* sub) {
        sub->add_option("library", args->library,
                        "The library's folder, built by reference/build.sh")
            ->required()
            ->check(nonEmptyPath());
        sub->add_option("plans", args->plans,
                        "A folder of plans named after the instances (<stem>.txt and/or "
                        "<stem>.json)")
            ->required()
            ->check(nonEmptyPath());
        sub->add_option("--best-known", args->table,
                        "The best-known table (default reference/best-known.csv); its plans are "
                        "kept in the folder plans beside it, the library's frozen manifest in "
                        "library/manifest.json beside it")
            ->check(nonEmptyPath());
    };
    CLI::App* compare = command->add_subcommand(
        "compare", "Score the plans and give each instance's gap to the best-known cost and to "
                   "the lower bound (exit 3 when a plan is infeasible or missing)");
    common(compare);
    // --table picks the output format, while the table's file is named by --best-known. No check
    // is attached here; checkFormat tests the value once the command runs.
    compare->add_option("--table", args->format, "text (default), md or tex");
    compare->add_option("--jobs", args->jobs, "Worker threads (default: the machine's cores)")
        ->check(wholeNumberIn(1, 1024));
    compare->callback([args, &run] { run.exitStatus = runCompare(*args, run); });

    CLI::App* published = command->add_subcommand(
        "published", "Check the plans of a classic benchmark set and give each one's gap to the "
                     "published best-known cost, proven optima marked (exit 3 when a plan is "
                     "infeasible or missing)");
    // Declared apart from `common` because the folder is not a built library and a table of values
    // is required in place of --best-known.
    published
        ->add_option("instances", args->library,
                     "The folder of the set's files, named as in the table")
        ->required()
        ->check(nonEmptyPath());
    published
        ->add_option("plans", args->plans,
                     "A folder of plans named after the instances (<stem>.json, else <stem>.txt)")
        ->required()
        ->check(nonEmptyPath());
    published
        ->add_option("--values", args->published,
                     "The table of published values, such as reference/classic/prins.csv")
        ->required()
        ->check(nonEmptyPath());
    published->add_option("--table", args->format, "text (default), md or tex");
    published->callback([args, &run] { run.exitStatus = runPublished(*args, run); });

    CLI::App* submit = command->add_subcommand(
        "submit", "Take the plans that the checker finds feasible and cheaper than the "
                  "best-known into the table and its plans folder, all together (exit 3 when "
                  "none is)");
    common(submit);
    // Not required: left out, the name stays empty and is passed on so.
    submit->add_option("--by", args->by, "Who found the plans (name, e-mail), for found_by");
    submit->callback([args, &run] { run.exitStatus = runSubmit(*args, run); });

    // Works on the library and the table alone, so it asks for no folder of plans.
    CLI::App* bound = command->add_subcommand(
        "bound", "Compute the table's lower bounds again (with more branch-and-bound nodes, "
                 "--bound-nodes) and write those that changed");
    bound->add_option("library", args->library, "The library's folder, built by reference/build.sh")
        ->required()
        ->check(nonEmptyPath());
    bound
        ->add_option("--best-known", args->table,
                     "The best-known table (default reference/best-known.csv)")
        ->check(nonEmptyPath());
    // 0 is a valid node count here, unlike for --jobs, where 0 is kept to mean not given.
    bound
        ->add_option("--bound-nodes", args->boundNodes,
                     "The relaxation's branch-and-bound nodes (default 2000)")
        ->check(wholeNumberIn(0, 10000000));
    bound->add_flag("--whole-driving", args->wholeDriving,
                    "Also solve the relaxation with each street arc driven a whole number of "
                    "times (stronger, far slower) and keep the higher bound");
    // Left out, the field keeps its 60 seconds; the upper end, 86400, is one day.
    addRealOption(*bound, "--bound-seconds", args->boundSeconds,
                  "CPU seconds per instance for the whole-driving relaxation (default 60)", 0.001,
                  86400);
    bound
        ->add_option("--jobs", args->jobs,
                     "Instances bounded at once (default: the machine's cores)")
        ->check(wholeNumberIn(1, 4096));
    // The delimiter splits one value into several, so `a.dat,b.dat` fills the list with two names.
    bound
        ->add_option("--instances", args->instances,
                     "Only these rows of the table, by instance file name (default: all)")
        ->delimiter(',');
    bound->callback([args, &run] { run.exitStatus = runBound(*args, run); });

    // Takes no library argument, since runTable looks for the library's manifest beside the table.
    CLI::App* table = command->add_subcommand(
        "table", "Print the best-known table with the distribution of its gaps");
    table
        ->add_option("--best-known", args->table,
                     "The best-known table (default reference/best-known.csv)")
        ->check(nonEmptyPath());
    table->add_option("--table", args->format, "text (default), md or tex");
    table->callback([args, &run] { run.exitStatus = runTable(*args, run); });
}

} // namespace lrp::cli
