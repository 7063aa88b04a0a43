/*
 * Solves one instance and gathers what is known about the run in a SolvedInstance.
 * solveInstanceFile loads and identifies a file, then hands the built problem to
 * solveBuiltProblem. That one looks for a stored lower bound, runs the solver, has the plan
 * checked, settles which bound stands and fills the run record last, because the record copies the
 * settled outcome. The small helpers translate the solver's and the checker's figures into the
 * record's form, turning cents into doubles on the way. Writing the result to disk is a separate
 * step left to the caller.
 */
#include "experiment/instance_solve.hpp"

#include "bounds/bound_check.hpp"
#include "evaluate/solution_json.hpp"
#include "experiment/recorded_solution.hpp"
#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "problem/gap.hpp"
#include "sets/sha256.hpp"
#include "source/instance_source.hpp"

namespace lrp::experiment {
namespace {

// Runs before the search, so a wrong depot number costs no solving time. An empty list passes.
void checkDepots(const std::vector<int>& depots, const problem::Problem& problem) {
    for (int number : depots)
        if (problem.depotNumbered(number) == nullptr)
            throw ArgumentError("--depots", "depot " + std::to_string(number) +
                                                " is not in the instance, which has " +
                                                std::to_string(problem.depots.size()));
}

solve::SolveSettings solverSettings(const InstanceSolveRequest& request) {
    solve::SolveSettings settings;
    settings.depots = request.settings.depots;
    settings.textLimits = request.textLimits;
    // An unset limit reaches the solver as 0, so a request for exactly 0 cannot be told from one
    // that gives no limit.
    settings.search.timeLimit = request.settings.timeLimit.value_or(0);
    settings.search.cpuTimeLimit = request.settings.cpuTimeLimit.value_or(0);
    settings.search.rounds = request.settings.iterations.value_or(0);
    settings.search.seed = request.settings.seed;
    settings.search.parameters = request.settings.parameters;
    settings.search.stopRequest = request.stop;
    settings.search.progress = request.progress;
    settings.search.waiting = request.waiting;
    return settings;
}

std::vector<TracePoint> traceOf(const solve::SearchEffort& spent) {
    std::vector<TracePoint> trace;
    // Costs are held in cents: 12345 becomes 123.45 in the trace.
    for (const solve::Improvement& step : spent.improvements)
        trace.push_back({step.at.seconds, step.at.round, static_cast<double>(step.cost) / 100.0});
    return trace;
}

ResultFigures resultOf(const solve::SolveOutcome& outcome, const solve::SelfCheck& check,
                       bool writable) {
    const solve::LowerBound& bound = outcome.bound;
    using problem::centsAsDouble;
    const BoundFigures lowerBound{centsAsDouble(bound.total()), centsAsDouble(bound.opening),
                                  centsAsDouble(bound.vehicles), bound.routes,
                                  centsAsDouble(bound.length)};
    // Without a plan only the lower bound is filled in; the other figures keep their defaults.
    if (!outcome.found) {
        ResultFigures result;
        result.lowerBound = lowerBound;
        return result;
    }
    ResultFigures result = checkedFigures(check, lowerBound);
    // checkedFigures has set this from the checker's faults already. Taking the caller's
    // writable() instead ties the record's "feasible" to the very test that decides whether the
    // plan may be written.
    result.feasible = writable;
    return result;
}

} // namespace

// The amounts come from the evaluation of the plan's JSON form, while `feasible` needs the fault
// list, which covers both forms, to be empty.
ResultFigures checkedFigures(const solve::SelfCheck& check, const BoundFigures& lowerBound) {
    ResultFigures result;
    result.lowerBound = lowerBound;
    const evaluate::Evaluation& judged = check.asJson;
    using problem::centsAsDouble;
    result.feasible = check.faults.empty();
    result.cost = centsAsDouble(judged.cost.total());
    result.openingCost = centsAsDouble(judged.cost.openingCost);
    result.vehicleCost = centsAsDouble(judged.cost.vehicleCost);
    result.length = centsAsDouble(judged.cost.length);
    result.travelTime = centsAsDouble(judged.travelTime);
    result.serviceTime = centsAsDouble(judged.serviceTime);
    result.routes = static_cast<int>(judged.routes.size());
    for (const evaluate::DepotFigures& depot : judged.openDepots)
        result.openDepots.push_back({depot.number, depot.load, depot.capacity, depot.routes});
    // The bound arrives as a double, so it is turned back into cents first: the gap is taken
    // between two amounts in the same unit.
    result.gapPercent =
        problem::gapPercent(judged.cost.total(), problem::printedCents(lowerBound.total));
    return result;
}

// The solver's own account; its clocks, both of the solving thread, count
// from the start of the solve (shortest paths included).
Effort effortOf(const solve::SearchEffort& spent) {
    Effort effort;
    effort.rounds = spent.rounds;
    effort.stoppedBy = solve::stopReasonName(spent.stoppedBy);
    effort.wallSeconds = spent.seconds;
    effort.cpuSeconds = spent.cpuSeconds;
    // A negative round marks an event that did not happen, and the optional fields then stay
    // unset. Round 0 is a real round.
    if (spent.firstFeasible.round >= 0) {
        effort.firstFeasibleSeconds = spent.firstFeasible.seconds;
        effort.firstFeasibleRound = spent.firstFeasible.round;
    }
    if (spent.best.round >= 0) {
        effort.bestSeconds = spent.best.seconds;
        effort.bestRound = spent.best.round;
    }
    return effort;
}

std::vector<OperatorCounts> operatorsOf(const solve::SearchEffort& spent) {
    std::vector<OperatorCounts> operators;
    for (const solve::OperatorStats& o : spent.operators)
        operators.push_back({o.name, o.tried, o.improving, o.applied, o.seconds});
    return operators;
}

namespace {

Effort recordedEffort(const solve::SolveOutcome& outcome) {
    Effort effort = effortOf(outcome.effort);
    effort.boundSeconds = outcome.boundCpuSeconds;
    return effort;
}

// A classic file's figures, as far as they mean anything there (no streets).
sets::InstanceStats classicStats(const problem::Problem& problem) {
    // Fields not set here, requiredSides among them, keep their defaults.
    sets::InstanceStats stats;
    stats.nodes = problem.nodeCount;
    stats.arcs = static_cast<int>(problem.arcs.size());
    stats.taskNodes = static_cast<int>(problem.taskNodes.size());
    stats.totalQuantity = problem.totalQuantity();
    stats.depots = static_cast<int>(problem.depots.size());
    for (const problem::Depot& depot : problem.depots)
        stats.totalDepotCapacity += depot.capacity;
    stats.vehicleCapacity = problem.vehicle.capacity;
    // The route cost is in cents and anything below a whole unit is dropped: 100050 gives 1000.
    stats.vehicleCost = static_cast<int>(problem.vehicle.routeCost / 100);
    return stats;
}

} // namespace

SolvedInstance solveInstanceFile(const InstanceSolveRequest& request) {
    const source::SourceInstance instance =
        source::loadSource(request.path, {request.format, request.sliders, request.bodyCheck});
    const bool classic = instance.format == source::InstanceFormat::Classic;
    // For a classic file the request's sliders mean nothing, so the defaults are recorded in their
    // place and the assumed flag is held at false.
    InstanceIdentity identity = identityOfFile(request.path, instance.city.seed,
                                               classic ? kDefaultSliders : request.sliders);
    identity.classic = classic;
    identity.slidersAssumed = request.slidersAssumed && !classic;
    const sets::InstanceStats stats =
        classic ? classicStats(instance.problem) : sets::statsOf(*instance.city.store);
    const problem::Problem& problem = instance.problem;
    checkDepots(request.settings.depots, problem);
    // The hash must be passed on before `identity` is moved from. Identity and stats are filled in
    // afterwards, as the call leaves them empty.
    SolvedInstance solved = solveBuiltProblem(problem, request, identity.sha256);
    solved.identity = std::move(identity);
    solved.stats = stats;
    return solved;
}

// `found` tracks whether a stored bound is still in force. It starts as the result of the lookup
// and is reset once that bound is refuted, unused or replaced, so what it holds at the end decides
// the bound source in the record.
SolvedInstance solveBuiltProblem(const problem::Problem& problem,
                                 const InstanceSolveRequest& request,
                                 const std::string& instanceSha256) {
    SolvedInstance solved;
    // The key joins the file's hash, the sliders, the depots and boundNodes. The search seed and
    // the time limits are not part of it, so runs that differ only in those have the same key.
    bounds::BoundKey key;
    key.instanceSha256 = instanceSha256;
    key.sliders = request.sliders;
    key.depots = request.settings.depots;
    key.boundNodes = request.settings.parameters.boundNodes;
    solve::SolveSettings settings = solverSettings(request);
    // Without the instance file's SHA-256 there is no key to look up or keep.
    const bool keyed = !instanceSha256.empty();
    std::optional<bounds::FoundBound> found =
        keyed ? bounds::findBound(key, request.boundSources, problem, solved.boundWarnings)
              : std::nullopt;
    if (found) settings.knownBound = found->entry.known;
    solved.outcome = solve::solveProblem(problem, settings);
    solve::SolveOutcome& outcome = solved.outcome;
    // Without a plan `check` stays as constructed, which is why writable() tests outcome.found as
    // well as the faults.
    if (outcome.found)
        solved.check = solve::checkSolution(problem, outcome.solution, request.textLimits);
    const bounds::BoundCache* cache = request.boundSources.cache;
    // Must come before the reset below, which would lose the file and the value that the warning
    // quotes.
    if (found && outcome.knownBound == solve::SolveOutcome::Known::Refuted)
        solved.boundWarnings.push_back(bounds::droppedBoundWarning(
            found->file,
            "its lower bound " + problem::formatCents(found->entry.known.bound.proven) +
                " is not the one computed again (" + problem::formatCents(outcome.bound.proven) +
                ") when a plan reached it",
            "the computed one is"));
    // Past this line `found` means that the solver took the stored bound. Dropping any other lets
    // the last branch below keep the bound computed in this run.
    if (found && outcome.knownBound != solve::SolveOutcome::Known::Taken) found.reset();
    // A true lower bound cannot exceed the cost of an accepted plan: a stored 105.00 against a
    // plan of 100.00 must be wrong. Without a writable plan there is nothing to test it against,
    // and a bound in force stays as it is.
    if (found && solved.writable()) {
        // The plan found is one the checker accepts: a bound above it is none.
        bounds::SuppliedBound supplied{found->entry, found->origin, found->file, {}};
        bounds::checkAgainstPlan(supplied, solved.check.asJson.cost.total(), problem, key, cache);
        // The origin Computed after the call means the entry now holds a bound computed in place
        // of the stored one. The outcome takes over its bound, relaxation and time together, and
        // clearing `found` makes the record name the right source.
        if (supplied.origin == bounds::BoundOrigin::Computed) {
            found.reset();
            outcome.bound = supplied.entry.known.bound;
            outcome.relaxation = supplied.entry.known.relaxation;
            outcome.boundCpuSeconds = supplied.entry.cpuSeconds;
            solved.boundWarnings.insert(solved.boundWarnings.end(), supplied.warnings.begin(),
                                        supplied.warnings.end());
        }
    } else if (keyed && !found && cache != nullptr && outcome.boundComplete) {
        // Reached only with no stored bound in force, and only for a finished computation: a
        // partial bound must not be kept under this key. A bound replaced in the branch above does
        // not pass here; checkAgainstPlan was handed the cache itself.
        bounds::BoundEntry entry{key, {outcome.bound, outcome.relaxation}, outcome.boundCpuSeconds};
        if (bounds::keepable(entry.known)) cache->store(entry);
    }
    if (!outcome.boundWarning.empty()) solved.boundWarnings.push_back(outcome.boundWarning);
    const solve::SearchEffort& spent = solved.outcome.effort;
    // Read only now, since the bound's time may have been replaced above.
    solved.record.effort = recordedEffort(solved.outcome);
    solved.record.effort.boundSource =
        bounds::originName(found ? found->origin : bounds::BoundOrigin::Computed);
    solved.record.trace = traceOf(spent);
    solved.record.operators = operatorsOf(spent);
    solved.record.programVersion = request.programVersion;
    solved.record.settings = request.settings;
    // Overrides the requested parameters copied with the settings, so the record lists those the
    // solver reports.
    solved.record.settings.parameters = solved.outcome.parameters;
    solved.record.result = resultOf(solved.outcome, solved.check, solved.writable());
    return solved;
}

// Expects solved.writable() to hold and does not test it. Both texts are complete before the write
// begins, so a failure while formatting touches neither file.
void writeSolvedInstance(const SolvedInstance& solved, const std::string& textPath,
                         const std::string& jsonPath) {
    writeFilesAtomically(
        {{textPath, problem::formatSolutionText(solved.outcome.solution)},
         {jsonPath,
          formatRecordedSolution(solved.identity, solved.outcome.solution, solved.record)}});
}

} // namespace lrp::experiment
