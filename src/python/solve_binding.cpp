#include "python/solve_binding.hpp"

#include "model/errors.hpp"
#include "python/arguments.hpp"
#include "python/instance_binding.hpp"
#include "python/python_errors.hpp"
#include "python/shown_numbers.hpp"
#include "python/solution_binding.hpp"
#include "solve/self_check.hpp"
#include "solve/solver.hpp"

#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <optional>

namespace py = pybind11;

namespace lrp::python {
namespace {

constexpr double kDefaultTimeLimit = 3.0;
constexpr double kShortestTimeLimit = 0.001, kLongestTimeLimit = 86400.0;
constexpr long kMostIterations = 1000000000L;

// Thrown out of the search when Python has a signal to handle (Ctrl-C).
struct Interrupted {};

std::optional<double> timeLimitArgument(const py::handle& value) {
    if (value.is_none()) return std::nullopt;
    const auto refuse = [&] {
        return ArgumentError("time_limit", "expected seconds from 0.001 to 86400, got " +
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

solve::SolveSettings settingsOf(const py::handle& timeLimit, const py::handle& iterations,
                                const py::handle& seed, const py::handle& depots,
                                const problem::Problem& problem) {
    solve::SolveSettings settings;
    settings.depots = numbersArgument(depots, "depots");
    checkDepots(settings.depots, problem);
    settings.search.rounds = iterationsArgument(iterations);
    // A round count alone makes the run depend on nothing but the seed.
    const std::optional<double> seconds = timeLimitArgument(timeLimit);
    settings.search.timeLimit =
        seconds ? *seconds : (settings.search.rounds > 0 ? 0.0 : kDefaultTimeLimit);
    settings.search.seed = searchSeedArgument(seed);
    settings.search.progress = [](const solve::SearchProgress&) {
        py::gil_scoped_acquire held;
        if (PyErr_CheckSignals() != 0) throw Interrupted{};
    };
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
    record["rounds"] = outcome.rounds;
    record["seconds"] = outcome.seconds;
    record["first_found_seconds"] = outcome.firstFoundSeconds;
    record["time_limit"] = settings.search.timeLimit;
    record["iterations"] = settings.search.rounds;
    record["seed"] = settings.search.seed;
    record["depots"] = py::cast(settings.depots);
    return record;
}

Solution solveInstance(const Instance& instance, const py::object& timeLimit,
                       const py::object& iterations, const py::object& seed,
                       const py::object& depots) {
    const solve::SolveSettings settings =
        settingsOf(timeLimit, iterations, seed, depots, *instance.problem);
    solve::SolveOutcome outcome;
    std::optional<solve::SelfCheck> check;
    try {
        py::gil_scoped_release unlocked;
        outcome = solve::solveProblem(*instance.problem, settings);
        if (outcome.found) check = solve::checkSolution(*instance.problem, outcome.solution);
    } catch (const Interrupted&) {
        throw py::error_already_set();
    }
    if (!outcome.found) throw SolveFailure(instanceName(instance) + ": no feasible solution found");
    if (!check->faults.empty()) {
        std::string text = instanceName(instance) + ": the checker refuses the solution found";
        for (const std::string& fault : check->faults)
            text += "\n  " + fault;
        throw SolveFailure(text);
    }
    return Solution{outcome.solution, recordOf(settings, outcome, check->asJson)};
}

} // namespace

void bindSolve(py::module_& m) {
    m.def("solve", &solveInstance, py::arg("instance"), py::kw_only(),
          py::arg("time_limit") = py::none(), py::arg("iterations") = py::none(),
          py::arg("seed") = 1, py::arg("depots") = py::none(),
          R"(Finds depots and routes that serve every task of `instance` at low cost, as
`lrpcity-cli solve` does, and checks the plan with the checker.

time_limit: seconds of search (default 3, or none when only `iterations` is
given). iterations: rounds of search; alone, the result depends only on the
instance and `seed`. depots: the candidate depot numbers (default: all).

The search runs without holding the GIL, so other Python threads go on; Ctrl-C
stops it within a quarter of a second (KeyboardInterrupt). Raises SolveError
when no feasible plan is found.)");
}

} // namespace lrp::python
