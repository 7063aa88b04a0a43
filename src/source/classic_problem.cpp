/*
 * Turns a parsed benchmark instance into the routing problem the solver reads. classicProblem
 * numbers the nodes, prices an arc for each ordered pair through positionOf and legCents, then
 * fills the per-node tables, tasks, depots and vehicle from the same numbering.
 */
#include "source/classic_problem.hpp"

#include <cmath>

namespace lrp::source {

// The node must lie from 1 to depots plus customers, as nothing here checks it. With 5 depots,
// node 5 is depots[4] and node 6 is customers[0].
Point positionOf(const ClassicInstance& instance, int node) {
    const auto depots = static_cast<int>(instance.depots.size());
    return node <= depots ? instance.depots[static_cast<std::size_t>(node - 1)]
                          : instance.customers[static_cast<std::size_t>(node - depots - 1)];
}

problem::Cents legCents(LegCosts costs, Point a, Point b) {
    // In double, as the literature's C programs compute their tables.
    const double length = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
    // From (0, 0) to (1, 1), 100 times the length is about 141.42: 142 whole units here, 141 cents
    // below.
    if (costs == LegCosts::RoundedUp)
        return problem::wholeCents(static_cast<std::int64_t>(std::ceil(100 * length)));
    return std::llround(100 * length);
}

problem::Problem classicProblem(const ClassicInstance& instance) {
    problem::Problem problem;
    const auto depots = static_cast<int>(instance.depots.size());
    problem.nodeCount = depots + static_cast<int>(instance.customers.size());
    problem.outArcs.assign(static_cast<std::size_t>(problem.nodeCount) + 1, {});
    for (int from = 1; from <= problem.nodeCount; ++from)
        for (int to = 1; to <= problem.nodeCount; ++to) {
            if (from == to) continue;
            const problem::Cents leg =
                legCents(instance.legCosts, positionOf(instance, from), positionOf(instance, to));
            // The index is taken before the arc is appended, so it is the slot the arc is about to
            // fill. With 3 nodes, node 2 gets arcs 2 and 3.
            problem.outArcs[static_cast<std::size_t>(from)].push_back(
                static_cast<int>(problem.arcs.size()));
            problem.arcs.push_back({from, to, leg, 0, false});
        }
    // Nodes count from 1, so slot 0 is only padding; depots keep a quantity of 0.
    problem.quantity.assign(static_cast<std::size_t>(problem.nodeCount) + 1, 0);
    problem.serviceTime.assign(static_cast<std::size_t>(problem.nodeCount) + 1, 0);
    for (std::size_t c = 0; c < instance.customers.size(); ++c) {
        const int node = depots + static_cast<int>(c) + 1;
        problem.taskNodes.push_back({node, instance.demands[c], 0});
        problem.quantity[static_cast<std::size_t>(node)] = instance.demands[c];
    }
    for (int d = 1; d <= depots; ++d)
        problem.depots.push_back({d, d, instance.depotCapacities[static_cast<std::size_t>(d - 1)],
                                  instance.openingCosts[static_cast<std::size_t>(d - 1)]});
    problem.vehicle = {instance.vehicleCapacity, std::nullopt, instance.routeCost};
    problem.directLegs = true;
    return problem;
}

} // namespace lrp::source
