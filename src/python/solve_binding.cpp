/*
 * Turns the keyword arguments of Python's solve() into a solver request, runs the search on a
 * built instance and hands back the checked routes with their run record. runSettingsOf converts
 * the limits, seed, depots and parameters, and stops at the first bad one with an error naming it;
 * solveInstance adds the stop flag, the signal checks and the bound cache. Everything that reads
 * Python objects is done before the GIL is released for the search. Afterwards come the warnings,
 * then an interrupt, then a missing plan, then the checker's faults, and a Solution is built if
 * none of these ended the call.
 */
#include "python/solve_binding.hpp"

#include "bounds/bound_supply.hpp"
#include "experiment/instance_solve.hpp"
#include "files/file_names.hpp"
#include "files/instance_file.hpp"
#include "model/errors.hpp"
#include "program_version.hpp"
#include "python/arguments.hpp"
#include "python/c_numbers.hpp"
#include "python/instance_binding.hpp"
#include "python/python_errors.hpp"
#include "python/solution_binding.hpp"
#include "sets/sha256.hpp"
#include "solve/search_parameters.hpp"
#include "solve/solver.hpp"

#include <pybind11/stl.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace py = pybind11;

namespace lrp::python {
namespace {

// The docstring of solve() and the refusal texts below spell out these limits as plain text, so a
// change here has to be repeated there.
constexpr double kDefaultTimeLimit = 3.0;
constexpr double kShortestTimeLimit = 0.001, kLongestTimeLimit = 86400.0;
// Small enough for a 32-bit long, which iterationsArgument relies on when it narrows a long long.
constexpr long kMostIterations = 1000000000L;

// None comes back as no value, meaning that no such limit was given; both ends of the range are
// accepted.
std::optional<double> secondsArgument(const py::handle& value, const char* name) {
    if (value.is_none()) return std::nullopt;
    const std::optional<double> seconds = realNumber(value);
    // Written so that NaN fails too.
    if (!seconds || !(*seconds >= kShortestTimeLimit && *seconds <= kLongestTimeLimit))
        throw ArgumentError(name, "expected seconds from 0.001 to 86400, got " + shown(value));
    return seconds;
}

std::optional<long> iterationsArgument(const py::handle& value) {
    if (value.is_none()) return std::nullopt;
    const std::optional<long long> rounds = wholeNumber(value);
    // The range is tested on the long long, before the cast below, so the narrowing cannot change
    // the number.
    if (!rounds || *rounds < 1 || *rounds > kMostIterations)
        throw ArgumentError("iterations",
                            "expected a round count from 1 to 1000000000, got " + shown(value));
    return static_cast<long>(*rounds);
}

uint32_t searchSeedArgument(const py::handle& value) {
    const auto refuse = [&] {
        return ArgumentError("seed",
                             "expected an integer from 0 to 4294967295, got " + shown(value));
    };
    // In Python bool is a subclass of int, so without the second test True would pass as seed 1.
    if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value)) throw refuse();
    const py::int_ number = py::reinterpret_borrow<py::int_>(value);
    // Compared as Python integers, which have no size limit: a seed such as 2**40 is refused here
    // instead of overflowing in a C++ conversion. The cast below therefore fits.
    if (number < py::int_(0) || number > py::int_(std::numeric_limits<uint32_t>::max()))
        throw refuse();
    return number.cast<uint32_t>();
}

// Stops at the first number that the instance lacks. An empty list passes, since there is nothing
// to look up.
void checkDepots(const std::vector<int>& depots, const problem::Problem& problem) {
    for (int number : depots)
        if (problem.depotNumbered(number) == nullptr)
            throw ArgumentError("depots", "depot " + std::to_string(number) +
                                              " is not in the instance, which has " +
                                              std::to_string(problem.depots.size()));
}

// Parameter names and values, as `--param name=value` takes them.
solve::SearchParameters parametersArgument(const py::handle& values) {
    // Starts from the default parameters, and each dict entry overrides one of them; None or an
    // empty dict leaves them all as they are.
    solve::SearchParameters parameters;
    if (values.is_none()) return parameters;
    if (!py::isinstance<py::dict>(values))
        throw ArgumentError("params", "expected a dict of parameter names and numbers");
    for (const auto& [name, value] : py::reinterpret_borrow<py::dict>(values)) {
        if (!py::isinstance<py::str>(name) ||
            !(py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value)) ||
            py::isinstance<py::bool_>(value))
            throw ArgumentError("params", "expected a dict of parameter names and numbers, got " +
                                              shown(values));
        // The value goes through its Python text, 0.01 as "0.01", so that setParameter parses it
        // and judges its range as it does for a command-line option.
        try {
            solve::setParameter(parameters, name.cast<std::string>(), std::string(py::str(value)));
        } catch (const ArgumentError& error) {
            // The library names the command line's option; here it is `params`.
            const std::string text = error.what(), option = "--param: ";
            // Only a message that begins with the option's name is reworded: "--param: " is cut
            // off and the rest is raised under `params`. Any other ArgumentError goes on
            // unchanged.
            if (text.rfind(option, 0) != 0) throw;
            throw ArgumentError("params", text.substr(option.size()));
        }
    }
    return parameters;
}

} // namespace

// The checks run in this order, so when several arguments are wrong the caller hears of the first
// one only. The time limit has to come after the other two limits, because its default depends on
// them.
experiment::RunSettings runSettingsOf(const SolveArguments& args) {
    experiment::RunSettings settings;
    settings.depots = numbersArgument(args.depots, "depots");
    settings.iterations = iterationsArgument(args.iterations);
    settings.cpuTimeLimit = secondsArgument(args.cpuTimeLimit, "cpu_time_limit");
    // Another limit alone lifts the default wall-time limit: a round count
    // alone makes the run depend on nothing but the seed.
    const bool otherLimit = settings.iterations || settings.cpuTimeLimit;
    settings.timeLimit = secondsArgument(args.timeLimit, "time_limit");
    // With no limit at all the search gets 3 seconds; with iterations=500 alone timeLimit stays
    // empty; with both iterations and time_limit given, both are kept.
    if (!settings.timeLimit && !otherLimit) settings.timeLimit = kDefaultTimeLimit;
    settings.seed = searchSeedArgument(args.seed);
    settings.parameters = parametersArgument(args.params);
    return settings;
}

namespace {

// None: the default cache folder; False: none; a path: that folder.
std::string boundCacheArgument(const py::handle& value) {
    if (value.is_none()) return bounds::defaultCacheFolder();
    // Only False is taken here. True is neither a string nor a path object, so it falls through to
    // the refusal at the end.
    if (py::isinstance<py::bool_>(value) && !value.cast<bool>()) return "";
    if (py::isinstance<py::str>(value) || py::hasattr(value, "__fspath__")) {
        const std::string folder = py::str(py::module_::import("os").attr("fspath")(value));
        // An empty path is not accepted as a folder and falls through to the refusal as well.
        if (!folder.empty()) return folder;
    }
    throw ArgumentError("bound_cache", "expected a folder, None (the default cache) or False "
                                       "(none), got " +
                                           std::string(py::repr(value)));
}

// What keys the instance's bound: the SHA-256 of the instance as its file
// holds it (the name line is the file's name, as the command line sees it).
std::string instanceSha256Of(const Instance& instance) {
    // A classic instance must carry its identity, which is dereferenced here without a test. Other
    // instances are written out as text again and that text is hashed, with the file's name but
    // not its folder, so moving the file elsewhere keeps the hash.
    if (instance.classic) return instance.identity->sha256; // the file's bytes, as read
    return sets::sha256Hex(
        formatInstanceFile(*instance.rebuiltStore(), instance.seed,
                           instance.path.empty() ? std::string() : fileNamePart(instance.path)));
}

// The prefix of warnings and failures: the path, or for an instance without one its seed, as in
// "seed 7".
std::string instanceName(const Instance& instance) {
    return instance.path.empty() ? "seed " + std::to_string(instance.seed) : instance.path;
}

// The one way `solve` solves an instance: the search, the checker on both
// forms of the plan, and the run record the command line writes.
Solution solveInstance(const Instance& instance, const SolveArguments& args,
                       const py::handle& boundCache) {
    experiment::InstanceSolveRequest request;
    request.settings = runSettingsOf(args);
    checkDepots(request.settings.depots, *instance.problem);
    request.programVersion = std::string("lrpcity (Python) ") + programVersionText();
    // Ctrl-C: Python's handler runs here, between rounds, and the search then
    // ends at the next round; its KeyboardInterrupt is raised once it has.
    std::atomic<bool> interrupted{false};
    // The request keeps only the address of this flag, as it does for the cache below, so both
    // locals must live until the solve call has returned.
    request.stop = &interrupted;
    const auto checkSignals = [&interrupted] {
        // Once a handler has raised, its exception stays pending in this thread. Returning early
        // avoids running further handlers on top of it, and spares taking the GIL again.
        if (interrupted.load()) return;
        py::gil_scoped_acquire held;
        // A nonzero result means that a Python signal handler raised. Outside the main thread the
        // call does nothing and returns 0.
        if (PyErr_CheckSignals() != 0) interrupted.store(true);
    };
    request.progress = [checkSignals](const solve::SearchProgress&) { checkSignals(); };
    // Also while the relaxation's helper process runs: a stop ends it at once.
    request.waiting = checkSignals;
    request.sliders = instance.sliders;
    const bounds::BoundCache cache(boundCacheArgument(boundCache));
    request.boundSources.cache = &cache;
    const std::string instanceSha256 = instanceSha256Of(instance);
    experiment::SolvedInstance solved;
    {
        // From here to the end of the block no Python object may be touched without taking the
        // GIL, as checkSignals does. The guard takes it back on leaving the block, also when the
        // solver throws.
        py::gil_scoped_release unlocked;
        solved = experiment::solveBuiltProblem(*instance.problem, request, instanceSha256);
    }
    for (const std::string& warning : solved.boundWarnings)
        PyErr_WarnEx(PyExc_RuntimeWarning, (instanceName(instance) + ": " + warning).c_str(), 1);
    if (const std::string warning = cache.warning(); !warning.empty())
        PyErr_WarnEx(PyExc_RuntimeWarning, warning.c_str(), 1);
    // error_already_set picks up the pending Python error. This comes before the outcome is
    // judged, since a search cut short may have no plan and would otherwise be reported as a
    // SolveFailure.
    if (interrupted.load()) throw py::error_already_set();
    if (!solved.outcome.found)
        throw SolveFailure(instanceName(instance) + ": no feasible solution found");
    // A plan with faults is never returned: the faults are listed one to a line in the error.
    if (!solved.check.faults.empty()) {
        std::string text = instanceName(instance) + ": the checker refuses the solution found";
        for (const std::string& fault : solved.check.faults)
            text += "\n  " + fault;
        throw SolveFailure(text);
    }
    return Solution{solved.outcome.solution, asWritten(solved.record), instance.identity};
}

} // namespace

void bindSolve(py::module_& m) {
    m.def(
        "solve",
        [](const Instance& instance, py::object timeLimit, py::object cpuTimeLimit,
           py::object iterations, py::object seed, py::object depots, py::object params,
           py::object boundCache) {
            // The braces fill SolveArguments by position and all six fields have the same type, so
            // two swapped names would still compile. Keep the order of the struct.
            return solveInstance(
                instance, {timeLimit, cpuTimeLimit, iterations, seed, depots, params}, boundCache);
        },
        py::call_guard<CNumbers>(), py::arg("instance"), py::kw_only(),
        py::arg("time_limit") = py::none(), py::arg("cpu_time_limit") = py::none(),
        py::arg("iterations") = py::none(), py::arg("seed") = 1, py::arg("depots") = py::none(),
        py::arg("params") = py::none(), py::arg("bound_cache") = py::none(),
        R"(Finds depots and routes that serve every task of `instance` at low cost, as
`lrpcity-cli solve` does, and checks the plan with the checker.

time_limit: wall seconds of search (default 3, or none when another limit is
given). cpu_time_limit: CPU seconds of the searching thread. iterations:
rounds of search; alone, the result depends only on the instance and `seed`.
depots: the candidate depot numbers (default: all). params: the search's
numbers by name, as `--param name=value` sets them ({"acceptance": 0.01}).
bound_cache: the folder where lower bounds are kept for reuse, as for
`lrpcity-cli solve --bound-cache` (None: $LRPCITY_BOUND_CACHE, else
~/.cache/lrpcity/bounds; False: none); a folder that cannot be written
gives a RuntimeWarning. The record's bound_seconds and bound_source say what
the bound cost and where it came from.

The search runs without holding the GIL, so other Python threads go on; Ctrl-C
stops it within a quarter of a second (KeyboardInterrupt). Raises SolveError
when no feasible plan is found.)");
}

} // namespace lrp::python
