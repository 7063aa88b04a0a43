/*
 * Turns a routing problem into columns and rows in one pass. Columns come first, and their numbers
 * are kept in Columns, which is how the rows here and later cuts refer to them. Rows per node are
 * then created empty or with their depot terms, and the last loop over the arcs fills in the
 * driving and load terms, so the row numbers must exist before it runs. The objective adds up
 * street length, depot openings and a cost per route; load and supply cost nothing.
 */
#include "solve/relaxation_program.hpp"

#include <unordered_map>

namespace lrp::solve {

Columns buildProgram(const RoutingProblem& problem, int minRoutes, bool wholeDriving,
                     Program& program) {
    const std::size_t arcs = problem.arcs.size();
    const double capacity = problem.vehicle.capacity;
    Columns columns;
    // The arcs joining each pair of nodes (one, unless streets run side by side).
    std::unordered_map<long long, std::vector<int>> between;
    // The start node fills the upper 32 bits and the end node the lower ones, so 3->5 and 5->3 get
    // different keys and a side is matched only in its own direction.
    const auto key = [](int from, int to) { return static_cast<long long>(from) << 32 | to; };
    for (std::size_t a = 0; a < arcs; ++a)
        between[key(problem.arcs[a].from, problem.arcs[a].to)].push_back(static_cast<int>(a));
    std::vector<char> required(arcs, 0);
    // Points into the lists held by `between`, which must not change from here until the rows are
    // written. A side with a single arc needs no row, since a lower bound of 1 on its column says
    // the same.
    std::vector<const std::vector<int>*> sharedSides;
    for (const Task& task : problem.tasks) {
        if (!task.isSide()) continue;
        const auto found = between.find(key(task.from, task.to));
        if (found == between.end()) continue;
        if (found->second.size() == 1)
            required[static_cast<std::size_t>(found->second.front())] = 1;
        else
            sharedSides.push_back(&found->second); // one of them, at least, is driven
    }
    for (std::size_t a = 0; a < arcs; ++a)
        columns.drive.push_back(program.addColumn(static_cast<double>(problem.arcs[a].length),
                                                  required[a] ? 1 : 0, kNoLimit, wholeDriving));
    for (const std::vector<int>* parallel : sharedSides) {
        const int row = program.addRow(1, kNoLimit);
        for (int a : *parallel)
            program.set(row, columns.drive[static_cast<std::size_t>(a)], 1);
    }
    for (std::size_t a = 0; a < arcs; ++a)
        columns.load.push_back(program.addColumn(0, 0, kNoLimit, false));
    for (std::size_t h = 0; h < problem.depots.size(); ++h) {
        columns.open.push_back(program.addColumn(
            static_cast<double>(problem.openingCost(static_cast<int>(h))), 0, 1, true));
        // No cap on a depot's routes: the route text's 50 routes limit the
        // search, not the plans the checker accepts (JSON has no such limit).
        columns.routes.push_back(
            program.addColumn(static_cast<double>(problem.routeCost()), 0, kNoLimit, true));
        columns.supply.push_back(program.addColumn(0, 0, kNoLimit, false));
    }
    const auto nodes = static_cast<std::size_t>(problem.nodeCount) + 1;
    std::vector<long> quantity(nodes, 0);
    for (const Task& task : problem.tasks)
        quantity[static_cast<std::size_t>(task.from)] += task.quantity;
    // An entry of -1 in `entered` or `departures` means that the node has no such row, which the
    // arc loop checks before setting a coefficient. Node numbers start at 1, so entry 0 stays
    // unused.
    std::vector<int> balance(nodes), delivery(nodes), entered(nodes, -1), departures(nodes, -1);
    for (std::size_t v = 1; v < nodes; ++v) {
        balance[v] = program.addRow(0, 0); // as often out as in
        const double q = static_cast<double>(quantity[v]);
        // Each arc's load counts +1 where it ends and -1 where it starts, so over all nodes the
        // loads cancel and the depots' supplies add up to the total quantity.
        delivery[v] = program.addRow(q, q); // load in - load out + supply = quantity
        if (quantity[v] > 0) entered[v] = program.addRow(1, kNoLimit);
    }
    for (std::size_t h = 0; h < problem.depots.size(); ++h) {
        const auto v = static_cast<std::size_t>(problem.depots[h].node);
        // Depots on the same node share one row: the driving out of it must cover the routes of
        // all of them together.
        if (departures[v] < 0) departures[v] = program.addRow(0, kNoLimit); // out - routes >= 0
        program.set(delivery[v], columns.supply[h], 1);
        program.set(departures[v], columns.routes[h], -1);
        const int room = program.addRow(-kNoLimit, 0); // supply <= capacity if open
        program.set(room, columns.supply[h], 1);
        program.set(room, columns.open[h], -problem.depots[h].capacity);
        const int loads = program.addRow(-kNoLimit, 0); // supply <= routes x vehicle load
        program.set(loads, columns.supply[h], 1);
        program.set(loads, columns.routes[h], -capacity);
        const int used = program.addRow(0, kNoLimit); // an open depot sends a route
        program.set(used, columns.routes[h], 1);
        program.set(used, columns.open[h], -1);
    }
    for (std::size_t a = 0; a < arcs; ++a) {
        const auto from = static_cast<std::size_t>(problem.arcs[a].from);
        const auto to = static_cast<std::size_t>(problem.arcs[a].to);
        program.set(balance[from], columns.drive[a], 1);
        program.set(balance[to], columns.drive[a], -1);
        program.set(delivery[to], columns.load[a], 1);
        program.set(delivery[from], columns.load[a], -1);
        if (entered[to] >= 0) program.set(entered[to], columns.drive[a], 1);
        if (departures[from] >= 0) program.set(departures[from], columns.drive[a], 1);
        // A load of 25 with vehicle capacity 10 needs at least 2.5 passes, or 3 when the driving
        // is whole. This row ties load to driving; without it load could cross an arc nobody
        // drives.
        const int carried = program.addRow(-kNoLimit, 0); // load <= passes x vehicle load
        program.set(carried, columns.load[a], 1);
        program.set(carried, columns.drive[a], -capacity);
    }
    // The rows above count routes depot by depot; this one holds their sum to at least minRoutes.
    const int fleet = program.addRow(minRoutes, kNoLimit);
    for (int column : columns.routes)
        program.set(fleet, column, 1);
    return columns;
}

} // namespace lrp::solve
