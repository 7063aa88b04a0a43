// The solver and the lower bound on a folder of classic location-routing
// benchmark files, held against the published values of its best-known.csv
// (instance,customers,depots,best_known,proven_optimal). Prints one Markdown
// row per file and a summary, and exits 1 when a goal is missed:
//   - a proven optimum not reached within the small files' CPU seconds;
//   - a mean gap above --mean-gap percent on the files with more customers;
//   - a lower bound above a published value (no plan can beat a bound);
//   - a plan the checker refuses, or a plan cheaper than a proven optimum.
//
//   lrpcity_bench_classic FOLDER [--small-seconds 20] [--large-seconds 30]
//       [--small-customers 50] [--mean-gap 1] [--seed 1] [--jobs 2]
//       [--only TEXT] [--plans FOLDER] [--param name=value]...
#include "evaluate/solution_json.hpp"
#include "files/atomic_write.hpp"
#include "model/failure_report.hpp"
#include "problem/cents.hpp"
#include "problem/gap.hpp"
#include "solve/self_check.hpp"
#include "solve/solver.hpp"
#include "source/instance_source.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using lrp::problem::Cents;

// One benchmark file's line of best-known.csv and what its run gave. publishedRows fills the first
// four fields, then exactly one worker fills the rest through solveRow, and main reads them after
// the threads are joined. A cost of -1 means that no plan was recorded.
struct Row {
    std::string file;
    int customers = 0;
    Cents published = 0; // cents
    bool proven = false;
    // Filled by the run.
    Cents cost = -1;
    // Stays 0 when the run throws before a bound is known. Published values are at least 0, so
    // such a row cannot count as a bound above the published value.
    Cents bound = 0;
    double seconds = 0;     // CPU seconds of the search
    double bestSeconds = 0; // CPU seconds when the best plan came
    std::string stop;
    // Empty when nothing went wrong; main lists any other text as a missed goal, which makes the
    // exit code 1.
    std::string fault;
};

// The command line's choices, with the defaults of the options left out. Nothing writes to them
// once parse returns, so the workers share them without a lock.
struct Settings {
    std::string folder;
    double smallSeconds = 20;
    double largeSeconds = 30;
    int smallCustomers = 50;
    double meanGap = 1.0;
    uint32_t seed = 1;
    int jobs = 2;
    // Part of a file name, matched with its case; empty keeps all rows.
    std::string only;
    std::string plans; // a folder for each plan as JSON; empty: none written
    lrp::solve::SearchParameters parameters;
};

// Splits at every comma, with no notion of quotes, so a field cannot hold a comma itself.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        out.push_back(field);
    // getline yields nothing after a final comma, so the last empty field is added here: "a,b,"
    // gives "a", "b" and "". Without it a row with an empty last column would fail the count of
    // five.
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Ten significant digits print the seed's limit whole, as 4294967295, where plain %g would give
// 4.29497e+09.
std::string shortest(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// A number of the whole argument, read whatever the locale, within [least, most].
double number(const std::string& option, const std::string& text, double least, double most) {
    double value = 0;
    // from_chars stops at the first character it cannot use, so the end is compared too: "20s" is
    // refused rather than read as 20. It also accepts "inf" and "nan", hence the isfinite test.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < least || value > most)
        throw std::invalid_argument(option + " expects a number from " + shortest(least) + " to " +
                                    shortest(most) + ", found \"" + text + "\"");
    return value;
}

// Reads the rows to run, in the order of the CSV, which is also the order of the final table. An
// unreadable file, a malformed row or an empty selection throws, and main then exits with 2 before
// any solving.
std::vector<Row> publishedRows(const Settings& settings) {
    const std::string path = settings.folder + "/best-known.csv";
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line); // header
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        const std::vector<std::string> f = fields(line);
        if (f.size() != 5)
            throw std::runtime_error(
                path + ":" + std::to_string(lineNumber) +
                ": expected instance,customers,depots,best_known,proven_optimal");
        // Comes after the field count but before the numbers are read: a filtered-out row must
        // still have five fields, while its numbers go unchecked.
        if (!settings.only.empty() && f[0].find(settings.only) == std::string::npos) continue;
        Row row;
        row.file = f[0];
        const std::string place = path + ":" + std::to_string(lineNumber);
        row.customers = static_cast<int>(number(place + " customers", f[1], 1, 1e6));
        // Rounds instead of truncating because the product may fall just short: 0.29 * 100 is
        // 28.999999999999996 as a double, which a plain cast would turn into 28 cents.
        row.published =
            static_cast<Cents>(std::llround(number(place + " best_known", f[3], 0, 1e12) * 100));
        row.proven = f[4] == "yes";
        rows.push_back(row);
    }
    if (rows.empty())
        throw std::runtime_error(path + ": lists no file" +
                                 (settings.only.empty() ? "" : " named like --only"));
    return rows;
}

// Solves one file and stores the outcome in its row. It touches no other row, which lets several
// workers run it at once; exceptions are left to the worker to catch.
void solveRow(const Settings& settings, Row& row) {
    const lrp::source::SourceInstance instance =
        lrp::source::loadSource(settings.folder + "/" + row.file, {});
    lrp::solve::SolveSettings solve;
    solve.search.seed = settings.seed;
    solve.search.parameters = settings.parameters;
    // A file with exactly smallCustomers customers counts as small. main splits the mean gap at
    // the same limit, so the mean covers just the files given largeSeconds.
    solve.search.cpuTimeLimit =
        row.customers <= settings.smallCustomers ? settings.smallSeconds : settings.largeSeconds;
    const lrp::solve::SolveOutcome outcome = lrp::solve::solveProblem(instance.problem, solve);
    // Copied before the test for a plan, so a row without one still shows its bound and times.
    row.bound = outcome.bound.total();
    row.seconds = outcome.effort.cpuSeconds;
    row.bestSeconds = outcome.effort.best.cpuSeconds;
    row.stop = lrp::solve::stopReasonName(outcome.effort.stoppedBy);
    if (!outcome.found) {
        row.fault = "no plan";
        return;
    }
    const lrp::solve::SelfCheck check =
        lrp::solve::checkSolution(instance.problem, outcome.solution);
    // Only the first fault is kept, and the row goes on: its cost still reaches the table and its
    // plan is still written.
    if (!check.faults.empty()) row.fault = "checker: " + check.faults.front();
    // The cost compared with the published value is the checker's, not one reported by the search.
    row.cost = check.asJson.cost.total();
    if (!settings.plans.empty())
        lrp::writeBytesAtomically(settings.plans + "/" + row.file + ".json",
                                  lrp::evaluate::formatSolutionJson(outcome.solution));
    // Appended, so that a checker fault already noted is kept.
    if (!outcome.boundWarning.empty()) row.fault += " bound: " + outcome.boundWarning;
}

// Goes through the arguments once, from left to right. An option given twice keeps its last value,
// and a second folder is refused as an unknown argument.
Settings parse(int argc, char** argv) {
    Settings settings;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        // Moves k on to the value, so the loop's own ++k then steps past it. The reference a stays
        // valid because args is not resized.
        const auto value = [&](double least, double most) {
            if (k + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return number(a, args[++k], least, most);
        };
        const auto text = [&]() -> std::string {
            if (k + 1 >= args.size() || args[k + 1].empty())
                throw std::invalid_argument(a + " needs a value");
            return args[++k];
        };
        if (a == "--small-seconds")
            settings.smallSeconds = value(0.01, 1e6);
        else if (a == "--large-seconds")
            settings.largeSeconds = value(0.01, 1e6);
        else if (a == "--small-customers")
            settings.smallCustomers = static_cast<int>(value(0, 1e6));
        else if (a == "--mean-gap")
            settings.meanGap = value(0, 1e6);
        else if (a == "--seed")
            settings.seed = static_cast<uint32_t>(value(0, 4294967295.0));
        else if (a == "--jobs")
            settings.jobs = static_cast<int>(value(1, 64));
        else if (a == "--only")
            settings.only = text();
        else if (a == "--plans")
            settings.plans = text();
        else if (a == "--param")
            lrp::solve::setParameter(settings.parameters, text());
        else if (settings.folder.empty() && !a.empty() && a[0] != '-')
            settings.folder = a;
        else
            throw std::invalid_argument("unknown argument " + a);
    }
    if (settings.folder.empty()) throw std::invalid_argument("give the folder of the files");
    return settings;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    std::vector<Row> rows;
    try {
        settings = parse(argc, argv);
        rows = publishedRows(settings);
    } catch (const std::exception& error) {
        std::cerr << "lrpcity_bench_classic: " << lrp::placedEnglishText(error) << "\n";
        return 2;
    }
    // Hands out row indices. With 3 rows and 2 jobs the workers get 0, 1 and 2 between them, then
    // 3 and 4, which end their loops.
    std::atomic<std::size_t> next{0};
    std::mutex print;
    const auto worker = [&] {
        for (std::size_t k; (k = next++) < rows.size();) {
            try {
                solveRow(settings, rows[k]);
            } catch (const std::exception& error) {
                // An exception leaving a thread's function would end the whole program, so it
                // becomes this row's fault and the worker takes the next file.
                rows[k].fault = lrp::placedEnglishText(error, rows[k].file);
            }
            // Guards only the progress lines, which come in the order of completion. The rows need
            // no lock, since each index goes to one worker and the vector keeps its size.
            const std::lock_guard<std::mutex> lock(print);
            std::cerr << rows[k].file << " " << lrp::problem::formatCents(rows[k].cost) << " "
                      << rows[k].stop << " " << rows[k].fault << "\n";
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < settings.jobs; ++j)
        threads.emplace_back(worker);
    // All rows must be complete before the table reads them.
    for (std::thread& t : threads)
        t.join();

    std::cout << "| file | published | optimal | lrpcity | gap % | CPU s to best | lower bound | "
                 "bound gap % |\n|---|---:|---|---:|---:|---:|---:|---:|\n";
    std::vector<std::string> missed;
    double largeGaps = 0;
    int largeCount = 0;
    for (const Row& row : rows) {
        const double gap = lrp::problem::gapPercent(row.cost, row.published);
        std::cout << "| " << row.file << " | " << lrp::problem::formatCents(row.published) << " | "
                  << (row.proven ? "yes" : "") << " | " << lrp::problem::formatCents(row.cost)
                  << " | " << fixed(gap, 2) << " | " << fixed(row.bestSeconds, 1) << " | "
                  << lrp::problem::formatCents(row.bound) << " | "
                  << fixed(-lrp::problem::gapPercent(row.bound, row.published), 2) << " |\n";
        if (!row.fault.empty()) missed.push_back(row.file + ": " + row.fault);
        if (row.bound > row.published)
            missed.push_back(row.file + ": lower bound above the published value");
        if (row.proven && row.cost > row.published)
            missed.push_back(row.file + ": proven optimum not reached");
        // The test for cost >= 0 keeps a row without a plan, whose cost is -1, from passing for a
        // cheaper one.
        if (row.proven && row.cost >= 0 && row.cost < row.published)
            missed.push_back(row.file + ": a plan cheaper than a proven optimum");
        if (row.customers > settings.smallCustomers) {
            largeGaps += gap;
            ++largeCount;
        }
    }
    // Each file weighs the same whatever its cost: gaps of 0.5 and 1.5 give a mean of 1.00, which
    // still meets a limit of 1. With no large file there is no mean and the goal is skipped.
    if (largeCount > 0) {
        const double mean = largeGaps / largeCount;
        std::cout << "\nmean gap of the " << largeCount << " files with more than "
                  << settings.smallCustomers << " customers: " << fixed(mean, 2) << " %\n";
        if (mean > settings.meanGap)
            missed.push_back("mean gap " + fixed(mean, 2) + " % above " +
                             fixed(settings.meanGap, 2) + " %");
    }
    for (const std::string& m : missed)
        std::cout << "missed: " << m << "\n";
    return missed.empty() ? 0 : 1;
}
