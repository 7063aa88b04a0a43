#include "python/solve_binding.hpp"

#include "bounds/bound_supply.hpp"
#include "files/file_names.hpp"
#include "files/instance_file.hpp"
#include "model/errors.hpp"
#include "python/arguments.hpp"
#include "python/c_numbers.hpp"
#include "python/instance_binding.hpp"
#include "python/python_errors.hpp"
#include "python/shown_numbers.hpp"
#include "python/solution_binding.hpp"
#include "sets/sha256.hpp"
#include "solve/search_parameters.hpp"
#include "solve/self_check.hpp"
#include "solve/solver.hpp"

#include <pybind11/stl.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace py = pybind11;

namespace lrp::python {
namespace {

constexpr double kDefaultTimeLimit = 3.0;
constexpr double kShortestTimeLimit = 0.001, kLongestTimeLimit = 86400.0;
constexpr long kMostIterations = 1000000000L;

std::optional<double> secondsArgument(const py::handle& value, const char* name) {
    if (value.is_none()) return std::nullopt;
    const auto refuse = [&] {
        return ArgumentError(name, "expected seconds from 0.001 to 86400, got " +
                                       std::string(py::repr(value)));
    };
    if (!py::isinstance<py::float_>(value) && !py::isinstance<py::int_>(value)) throw refuse();
    const double seconds = value.cast<double>();
    // Written so that NaN fails too.
    if (!(seconds >= kShortestTimeLimit && seconds <= kLongestTimeLimit)) throw refuse();
    return seconds;
}

long iterationsArgument(const py::handle& value) {
    if (value.is_none()) return 0;
    const auto refuse = [&] {
        return ArgumentError("iterations", "expected a round count from 1 to 1000000000, got " +
                                               std::string(py::repr(value)));
    };
    if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value)) throw refuse();
    const long long rounds = value.cast<long long>();
    if (rounds < 1 || rounds > kMostIterations) throw refuse();
    return static_cast<long>(rounds);
}

uint32_t searchSeedArgument(const py::handle& value) {
    const auto refuse = [&] {
        return ArgumentError("seed", "expected an integer from 0 to 4294967295, got " +
                                         std::string(py::repr(value)));
    };
    if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value)) throw refuse();
    const py::int_ number = py::reinterpret_borrow<py::int_>(value);
    if (number < py::int_(0) || number > py::int_(std::numeric_limits<uint32_t>::max()))
        throw refuse();
    return number.cast<uint32_t>();
}

void checkDepots(const std::vector<int>& depots, const problem::Problem& problem) {
    for (int number : depots)
        if (problem.depotNumbered(number) == nullptr)
            throw ArgumentError("depots", "depot " + std::to_string(number) +
                                              " is not in the instance, which has " +
                                              std::to_string(problem.depots.size()));
}

// Parameter names and values, as `--param name=value` takes them.
solve::SearchParameters parametersArgument(const py::handle& values) {
    solve::SearchParameters parameters;
    if (values.is_none()) return parameters;
    if (!py::isinstance<py::dict>(values))
        throw ArgumentError("params", "expected a dict of parameter names and numbers");
    for (const auto& [name, value] : py::reinterpret_borrow<py::dict>(values)) {
        if (!py::isinstance<py::str>(name) ||
            !(py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value)) ||
            py::isinstance<py::bool_>(value))
            throw ArgumentError("params", "expected a dict of parameter names and numbers, got " +
                                              std::string(py::repr(values)));
        try {
            solve::setParameter(parameters, name.cast<std::string>(), std::string(py::str(value)));
        } catch (const ArgumentError& error) {
            // The library names the command line's option; here it is `params`.
            const std::string text = error.what(), option = "--param: ";
            if (text.rfind(option, 0) != 0) throw;
            throw ArgumentError("params", text.substr(option.size()));
        }
    }
    return parameters;
}

struct SolveArguments {
    py::object timeLimit, cpuTimeLimit, iterations, seed, depots, params, boundCache;
};

// None: the default cache folder; False: none; a path: that folder.
std::string boundCacheArgument(const py::handle& value) {
    if (value.is_none()) return bounds::defaultCacheFolder();
    if (py::isinstance<py::bool_>(value) && !value.cast<bool>()) return "";
    if (py::isinstance<py::str>(value) || py::hasattr(value, "__fspath__")) {
        const std::string folder = py::str(py::module_::import("os").attr("fspath")(value));
        if (!folder.empty()) return folder;
    }
    throw ArgumentError("bound_cache", "expected a folder, None (the default cache) or False "
                                       "(none), got " +
                                           std::string(py::repr(value)));
}

// The key of the bound the search would compute: the instance as its file
// holds it (the name line is the file's name, as the command line sees it).
bounds::BoundKey boundKeyOf(const Instance& instance, const solve::SolveSettings& settings) {
    bounds::BoundKey key;
    key.instanceSha256 = sets::sha256Hex(
        formatInstanceFile(*instance.rebuiltStore(), instance.seed,
                           instance.path.empty() ? std::string() : fileNamePart(instance.path)));
    key.sliders = instance.sliders;
    key.depots = settings.depots;
    key.boundNodes = settings.search.parameters.boundNodes;
    return key;
}

solve::SolveSettings settingsOf(const SolveArguments& args, const problem::Problem& problem) {
    solve::SolveSettings settings;
    settings.depots = numbersArgument(args.depots, "depots");
    checkDepots(settings.depots, problem);
    settings.search.rounds = iterationsArgument(args.iterations);
    const std::optional<double> cpuSeconds = secondsArgument(args.cpuTimeLimit, "cpu_time_limit");
    settings.search.cpuTimeLimit = cpuSeconds.value_or(0.0);
    // Another limit alone lifts the default wall-time limit: a round count
    // alone makes the run depend on nothing but the seed.
    const bool otherLimit = settings.search.rounds > 0 || cpuSeconds;
    settings.search.timeLimit = secondsArgument(args.timeLimit, "time_limit")
                                    .value_or(otherLimit ? 0.0 : kDefaultTimeLimit);
    settings.search.seed = searchSeedArgument(args.seed);
    settings.search.parameters = parametersArgument(args.params);
    return settings;
}

std::string instanceName(const Instance& instance) {
    return instance.path.empty() ? "seed " + std::to_string(instance.seed) : instance.path;
}

py::dict recordOf(const solve::SolveSettings& settings, const solve::SolveOutcome& outcome,
                  const evaluate::Evaluation& judged) {
    py::dict record;
    record["cost"] = shownReal(judged.cost.total());
    record["opening"] = shownReal(judged.cost.openingCost);
    record["vehicles"] = shownReal(judged.cost.vehicleCost);
    record["length"] = shownReal(judged.cost.length);
    record["routes"] = judged.routes.size();
    record["lower_bound"] = shownReal(outcome.bound.total());
    record["rounds"] = outcome.effort.rounds;
    record["seconds"] = outcome.effort.seconds;
    record["cpu_seconds"] = outcome.effort.cpuSeconds;
    record["bound_seconds"] = outcome.boundCpuSeconds;
    record["first_found_seconds"] = outcome.effort.firstFeasible.seconds;
    record["stopped_by"] = solve::stopReasonName(outcome.effort.stoppedBy);
    record["time_limit"] = settings.search.timeLimit;
    record["cpu_time_limit"] = settings.search.cpuTimeLimit;
    record["iterations"] = settings.search.rounds;
    record["seed"] = settings.search.seed;
    record["depots"] = py::cast(settings.depots);
    return record;
}

Solution solveInstance(const Instance& instance, const SolveArguments& args) {
    solve::SolveSettings settings = settingsOf(args, *instance.problem);
    // Ctrl-C: Python's handler runs here, between rounds, and the search then
    // ends at the next round; its KeyboardInterrupt is raised once it has.
    std::atomic<bool> interrupted{false};
    settings.search.stopRequest = &interrupted;
    settings.search.progress = [&interrupted](const solve::SearchProgress&) {
        if (interrupted.load()) return;
        py::gil_scoped_acquire held;
        if (PyErr_CheckSignals() != 0) interrupted.store(true);
    };
    const bounds::BoundCache cache(boundCacheArgument(args.boundCache));
    const bounds::BoundKey key = boundKeyOf(instance, settings);
    const bounds::BoundSources sources{nullptr, &cache};
    solve::SolveOutcome outcome;
    std::optional<solve::SelfCheck> check;
    std::optional<bounds::FoundBound> found;
    {
        py::gil_scoped_release unlocked;
        found = bounds::findBound(key, sources, *instance.problem);
        if (found) settings.knownBound = found->entry.known;
        outcome = solve::solveProblem(*instance.problem, settings);
        if (!found && bounds::keepable({outcome.bound, outcome.relaxation}))
            cache.store({key, {outcome.bound, outcome.relaxation}, outcome.boundCpuSeconds});
        if (outcome.found && !interrupted.load())
            check = solve::checkSolution(*instance.problem, outcome.solution);
    }
    if (const std::string warning = cache.warning(); !warning.empty())
        PyErr_WarnEx(PyExc_RuntimeWarning, warning.c_str(), 1);
    if (interrupted.load()) throw py::error_already_set();
    if (!outcome.found) throw SolveFailure(instanceName(instance) + ": no feasible solution found");
    if (!check->faults.empty()) {
        std::string text = instanceName(instance) + ": the checker refuses the solution found";
        for (const std::string& fault : check->faults)
            text += "\n  " + fault;
        throw SolveFailure(text);
    }
    py::dict record = recordOf(settings, outcome, check->asJson);
    record["bound_source"] =
        bounds::originName(found ? found->origin : bounds::BoundOrigin::Computed);
    return Solution{outcome.solution, record};
}

} // namespace

void bindSolve(py::module_& m) {
    m.def(
        "solve",
        [](const Instance& instance, py::object timeLimit, py::object cpuTimeLimit,
           py::object iterations, py::object seed, py::object depots, py::object params,
           py::object boundCache) {
            return solveInstance(
                instance, {timeLimit, cpuTimeLimit, iterations, seed, depots, params, boundCache});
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
