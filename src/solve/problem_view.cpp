#include "solve/problem_view.hpp"

#include <algorithm>

namespace lrp::solve {
namespace {

bool allowed(const problem::Depot& depot, const std::vector<int>& allowedDepots) {
    return allowedDepots.empty() || std::find(allowedDepots.begin(), allowedDepots.end(),
                                              depot.number) != allowedDepots.end();
}

} // namespace

RoutingProblem routingProblemOf(const problem::Problem& problem,
                                const std::vector<int>& allowedDepots) {
    RoutingProblem view;
    view.nodeCount = problem.nodeCount;
    view.arcs = problem.arcs;
    for (const problem::TaskNode& task : problem.taskNodes)
        view.tasks.push_back({task.node, task.node, task.quantity, task.serviceTime, 0, 0});
    for (int a : problem.requiredArcs) {
        const problem::Arc& arc = problem.arcs[static_cast<std::size_t>(a)];
        view.tasks.push_back({arc.from, arc.to, 0, 0, arc.length, 1});
    }
    for (const problem::Depot& depot : problem.depots)
        if (allowed(depot, allowedDepots)) view.depots.push_back(depot);
    view.vehicle = problem.vehicle;
    view.directLegs = problem.directLegs;
    return view;
}

} // namespace lrp::solve
