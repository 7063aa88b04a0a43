/*
 * Flattens an instance into the task list, depots and flags the solver works on. Node tasks and
 * required arcs become one sequence of tasks, and the depots are filtered by the caller's choice.
 * Whether legs can be reversed is worked out from the arcs.
 */
#include "solve/problem_view.hpp"

#include <algorithm>
#include <tuple>

namespace lrp::solve {
namespace {

// Matches on the depot's own number, not its position in the list.
bool allowed(const problem::Depot& depot, const std::vector<int>& allowedDepots) {
    return allowedDepots.empty() || std::find(allowedDepots.begin(), allowedDepots.end(),
                                              depot.number) != allowedDepots.end();
}

// Every arc has its reverse, of the same length and time: compared as the
// sorted lists of (from, to) and of (to, from).
bool symmetricArcs(const std::vector<problem::Arc>& arcs) {
    using Key = std::tuple<int, int, Cents, Cents>;
    std::vector<Key> forward, backward;
    forward.reserve(arcs.size());
    backward.reserve(arcs.size());
    for (const problem::Arc& arc : arcs) {
        forward.emplace_back(arc.from, arc.to, arc.length, arc.time);
        backward.emplace_back(arc.to, arc.from, arc.length, arc.time);
    }
    // Sorting makes the order of the arcs irrelevant while parallel arcs still count one by one.
    // Arcs 1-2 of length 50 and 2-1 of length 60 fail: forward starts with (1, 2, 50), backward
    // with (1, 2, 60).
    std::sort(forward.begin(), forward.end());
    std::sort(backward.begin(), backward.end());
    return forward == backward;
}

} // namespace

RoutingProblem routingProblemOf(const problem::Problem& problem,
                                const std::vector<int>& allowedDepots) {
    RoutingProblem view;
    view.nodeCount = problem.nodeCount;
    view.arcs = problem.arcs;
    for (const problem::TaskNode& task : problem.taskNodes)
        view.tasks.push_back({task.node, task.node, task.quantity, task.serviceTime, 0, 0});
    // The entries are indices into `problem.arcs`; such a task starts and ends at the arc's two
    // nodes and carries no quantity or service time.
    for (int a : problem.requiredArcs) {
        const problem::Arc& arc = problem.arcs[static_cast<std::size_t>(a)];
        view.tasks.push_back({arc.from, arc.to, 0, 0, arc.length, 1});
    }
    // Kept depots close ranks: allowing only number 3 puts it at index 0.
    for (const problem::Depot& depot : problem.depots)
        if (allowed(depot, allowedDepots)) view.depots.push_back(depot);
    view.vehicle = problem.vehicle;
    view.directLegs = problem.directLegs;
    view.reversibleLegs =
        problem.directLegs && problem.requiredArcs.empty() && symmetricArcs(problem.arcs);
    return view;
}

} // namespace lrp::solve
