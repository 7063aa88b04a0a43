/*
 * Evaluates a solution in a fixed chain of steps that share one Evaluation: routes are walked,
 * tasks and shared depots assigned, then sides, loads, lengths and depots checked, totals added
 * and findings sorted. Later steps read what earlier ones wrote into the route figures, so the
 * order matters. When route headers supplied hints and these lead to faults they could have
 * caused, the chain runs a second time without them, and the result with fewer faults is returned.
 */
#include "evaluate/evaluation.hpp"

#include "evaluate/depot_choice.hpp"
#include "evaluate/direct_stops.hpp"
#include "evaluate/route_walk.hpp"
#include "evaluate/task_assignment.hpp"

#include <algorithm>
#include <cstdint>
#include <map>

namespace lrp::evaluate {
namespace {

using problem::Problem;

std::string sideText(int from, int to) {
    return "side " + std::to_string(from) + " -> " + std::to_string(to);
}

// A linear search, because drivenArcs is in driving order and may hold an arc more than once.
bool drives(const RouteFigures& route, int arc) {
    return std::find(route.drivenArcs.begin(), route.drivenArcs.end(), arc) !=
           route.drivenArcs.end();
}

// Sides a route says it serves must be required sides it drives.
void checkServedSides(const Problem& problem, const problem::Solution& solution,
                      const std::vector<RouteFigures>& routes, std::vector<Finding>& findings) {
    // Entry r of both lists is the same route: evaluateAsGiven adds one set of figures for each
    // route of the solution, in order.
    for (std::size_t r = 0; r < routes.size(); ++r) {
        const problem::Route& route = solution.routes[r];
        if (!route.served) continue;
        const std::string where = "route " + std::to_string(r + 1) + ": ";
        for (const problem::Side& side : route.served->sides) {
            const auto arc = problem.arcBetween(side.from, side.to);
            // A side with no arc and a side whose arc is not required get the same finding. The
            // test for a missing arc comes first, as both later conditions dereference it.
            if (!arc || !problem.arcs[*arc].required)
                findings.push_back({FindingKind::NotARequiredSide, routes[r].number, 0,
                                    where + "serves " + sideText(side.from, side.to) +
                                        ", which is no required side"});
            else if (!drives(routes[r], *arc))
                findings.push_back(
                    {FindingKind::SideNotDriven, routes[r].number, 0,
                     where + "serves " + sideText(side.from, side.to) + " but does not drive it"});
        }
    }
}

void checkRequiredSides(const Problem& problem, const std::vector<RouteFigures>& routes,
                        std::vector<Finding>& findings) {
    // Marking the arcs of all routes first costs one pass over the driven arcs, instead of a
    // search through each route for each required arc. Arcs driven to complete a leg count too, as
    // they are in drivenArcs.
    std::vector<bool> driven(problem.arcs.size(), false);
    for (const RouteFigures& route : routes)
        for (int arc : route.drivenArcs)
            driven[arc] = true;
    for (int arc : problem.requiredArcs)
        if (!driven[arc])
            findings.push_back({FindingKind::RequiredSideUndriven, 0, 0,
                                "required " +
                                    sideText(problem.arcs[arc].from, problem.arcs[arc].to) +
                                    " is driven by no route"});
}

// The walk leaves load at 0, so the capacity test means something only after tasks have been
// assigned. A load or length equal to its limit passes.
void checkRoutes(const Problem& problem, const std::vector<RouteFigures>& routes,
                 std::vector<Finding>& findings) {
    for (const RouteFigures& route : routes) {
        const std::string where = "route " + std::to_string(route.number) + ": ";
        if (route.load > problem.vehicle.capacity)
            findings.push_back({FindingKind::RouteOverloaded, route.number, 0,
                                where + "load " + std::to_string(route.load) +
                                    " exceeds the vehicle capacity " +
                                    std::to_string(problem.vehicle.capacity)});
        const std::optional<int> range = problem.vehicle.range;
        // The range is a plain int and is converted to Cents, so that both sides of the comparison
        // have the same unit. A vehicle without a range has no length limit.
        if (range && route.length > problem::wholeCents(*range))
            findings.push_back({FindingKind::RouteTooLong, route.number, 0,
                                where + "length " + problem::formatCents(route.length) +
                                    " exceeds the vehicle range " + std::to_string(*range)});
    }
}

// Groups the routes by depot, so a depot no route uses is not in the result. The map supplies the
// ascending order that the openDepots field promises.
std::vector<DepotFigures> openDepots(const Problem& problem,
                                     const std::vector<RouteFigures>& routes,
                                     std::vector<Finding>& findings) {
    std::map<int, DepotFigures> depots;
    for (const RouteFigures& route : routes) {
        if (route.depot == 0) continue;
        DepotFigures& depot = depots[route.depot];
        depot.number = route.depot;
        // The pointer is dereferenced untested: a non-zero depot in the figures must name an
        // existing depot. The walk keeps to this by storing 0 when the number is unknown.
        depot.capacity = problem.depotNumbered(route.depot)->capacity;
        depot.load += route.load;
        ++depot.routes;
    }
    std::vector<DepotFigures> open;
    for (const auto& [number, depot] : depots) {
        open.push_back(depot);
        // Compared after all routes are added: loads of 30 and 25 make 55, which exceeds a
        // capacity of 50 though each route alone would fit.
        if (depot.load > depot.capacity)
            findings.push_back({FindingKind::DepotOverloaded, 0, 0,
                                "depot " + std::to_string(number) + ": load " +
                                    std::to_string(depot.load) + " exceeds its capacity " +
                                    std::to_string(depot.capacity)});
    }
    return open;
}

// Adds onto the totals, so it must run once on a fresh Evaluation. The route count passed to the
// cost covers every route listed, even one without a depot or nodes.
void addTotals(const Problem& problem, Evaluation& evaluation) {
    std::vector<int> depots;
    for (const RouteFigures& route : evaluation.routes) {
        evaluation.length += route.length;
        evaluation.travelTime += route.travelTime;
        evaluation.serviceTime += route.serviceTime;
        evaluation.load += route.load;
    }
    for (const DepotFigures& depot : evaluation.openDepots)
        depots.push_back(depot.number);
    evaluation.cost = problem::solutionCost(
        problem, depots, static_cast<int>(evaluation.routes.size()), evaluation.length);
}

// Runs the whole chain once, taking the solution's depots and served tasks as they stand. The
// earlier findings go in first, and the stable sort keeps them ahead of later ones with the same
// route and position.
Evaluation evaluateAsGiven(const Problem& problem, problem::ShortestPaths& paths,
                           const problem::Solution& solution, std::vector<Finding> earlier) {
    Evaluation evaluation;
    evaluation.findings = std::move(earlier);
    std::vector<Finding>& findings = evaluation.findings;
    for (std::size_t r = 0; r < solution.routes.size(); ++r)
        evaluation.routes.push_back(
            walkRoute(problem, paths, solution.routes[r], static_cast<int>(r + 1), findings));
    checkDirectStops(problem, solution, findings);
    assignTasks(problem, solution, evaluation.routes, evaluation.sharedTaskNodes, findings);
    // Stands after assignTasks because the choice goes by route load, and before openDepots, which
    // sums the loads by the depot chosen here.
    chooseSharedDepots(problem, solution, evaluation.routes);
    checkServedSides(problem, solution, evaluation.routes, findings);
    checkRequiredSides(problem, evaluation.routes, findings);
    checkRoutes(problem, evaluation.routes, findings);
    evaluation.openDepots = openDepots(problem, evaluation.routes, findings);
    addTotals(problem, evaluation);
    // By route and position; findings about the whole solution last.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        // Position 0 puts a finding on a whole route ahead of those on its stops: (2, 0) comes
        // before (2, 3), and route 0 becomes INT32_MAX and goes to the end.
        const auto key = [](const Finding& f) {
            return std::pair(f.route == 0 ? INT32_MAX : f.route, f.position);
        };
        return key(a) < key(b);
    });
    return evaluation;
}

// Faults a header's depot or served nodes can cause.
bool hintMisfits(const Evaluation& evaluation) {
    return std::any_of(evaluation.findings.begin(), evaluation.findings.end(),
                       [](const Finding& f) {
                           switch (f.kind) {
                           case FindingKind::NoSuchDepot:
                           case FindingKind::NotStartingAtDepot:
                           case FindingKind::NotEndingAtDepot:
                           case FindingKind::NotATaskNode:
                           case FindingKind::ServesUnvisitedNode:
                           case FindingKind::TaskServedTwice:
                           case FindingKind::RouteOverloaded:
                           case FindingKind::DepotOverloaded:
                               return true;
                           // Kinds such as RouteTooLong or LegUnreachable follow from the listed
                           // nodes alone. Dropping the hints leaves the nodes unchanged, so a
                           // second evaluation would find them again.
                           default:
                               return false;
                           }
                       });
}

long faultCount(const Evaluation& evaluation) {
    return std::count_if(evaluation.findings.begin(), evaluation.findings.end(),
                         [](const Finding& f) { return makesInfeasible(f.kind); });
}

// Works on its own copy, so the caller's solution keeps its hints. A hinted route keeps only its
// nodes, with depot 0 and no served tasks; routes that were not hinted stay as they are.
problem::Solution withoutHints(problem::Solution solution) {
    for (problem::Route& route : solution.routes)
        if (route.hinted) route = {0, std::move(route.nodes), std::nullopt, false};
    return solution;
}

} // namespace

// True when there are no findings at all, and also when completed legs are the only ones.
bool Evaluation::feasible() const {
    return std::none_of(findings.begin(), findings.end(),
                        [](const Finding& f) { return makesInfeasible(f.kind); });
}

Evaluation evaluateSolution(const Problem& problem, problem::ShortestPaths& paths,
                            const problem::Solution& solution, std::vector<Finding> earlier) {
    const bool hinted = std::any_of(solution.routes.begin(), solution.routes.end(),
                                    [](const problem::Route& r) { return r.hinted; });
    // Earlier is copied here because the second evaluation may need it again; that one may move
    // it.
    Evaluation asGiven = evaluateAsGiven(problem, paths, solution, earlier);
    if (!hinted || !hintMisfits(asGiven)) return asGiven;
    // The headers' choice does not fit: the checker's own, when it does better.
    Evaluation own = evaluateAsGiven(problem, paths, withoutHints(solution), std::move(earlier));
    // A tie keeps the headers' choice: with 3 faults as given, the own choice must come down to 2
    // or fewer. Earlier findings are in both counts and so do not tip the comparison.
    if (faultCount(own) >= faultCount(asGiven)) return asGiven;
    own.headerHintsSetAside = true;
    return own;
}

} // namespace lrp::evaluate
