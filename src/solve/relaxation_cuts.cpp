/*
 * Tightens the relaxation in two ways. Rows about the depots follow from the problem's figures
 * alone and go into the Program only, so a CLP model has them only if it is loaded afterwards.
 * Capacity cuts need a fractional solution: each round reads the solved model, looks for node sets
 * whose inequality fails, appends those rows to the Program and the model alike, and solves again.
 * One set of column numbers serves both, so their columns must agree.
 */
#include "solve/relaxation_cuts.hpp"

#include "solve/capacity_cuts.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace lrp::solve {
namespace {

// A round that raises the value by less than this share of it ends the
// rounds: the last ones add many rows for little.
constexpr double kLeastRise = 2e-5;

struct Row {
    std::vector<int> columns;
    std::vector<double> values;
};

// The cut's left side: passes into the node set plus routes starting inside it, which the caller
// holds to at least cut.routes. For nodes {4, 5} with a depot at 5, an arc 2->4 and that depot's
// routes count, while 4->5 (inside) and 5->2 (leaving) do not.
Row rowOf(const RoutingProblem& problem, const Columns& columns, const CapacityCut& cut) {
    std::vector<char> inside(static_cast<std::size_t>(problem.nodeCount) + 1, 0);
    for (int v : cut.nodes)
        inside[static_cast<std::size_t>(v)] = 1;
    Row row;
    for (std::size_t a = 0; a < problem.arcs.size(); ++a)
        if (inside[static_cast<std::size_t>(problem.arcs[a].to)] &&
            !inside[static_cast<std::size_t>(problem.arcs[a].from)]) {
            row.columns.push_back(columns.drive[a]);
            row.values.push_back(1);
        }
    for (std::size_t h = 0; h < problem.depots.size(); ++h)
        if (inside[static_cast<std::size_t>(problem.depots[h].node)]) {
            row.columns.push_back(columns.routes[h]);
            row.values.push_back(1);
        }
    return row;
}

} // namespace

void addDepotCuts(const RoutingProblem& problem, const Columns& columns, Program& program) {
    const long vehicle = problem.vehicle.capacity;
    const long total = problem.totalQuantity();
    if (vehicle <= 0 || total <= 0) return;
    std::vector<long> capacities;
    for (std::size_t h = 0; h < problem.depots.size(); ++h) {
        const long room = std::max(0, problem.depots[h].capacity);
        capacities.push_back(room);
        // A depot sends out whole routes and holds at most `room`: with
        // room = k vehicle loads + rest, supply <= rest x routes + (room -
        // rest x (k + 1)) x open (tight at k + 1 routes; at k routes or
        // fewer the vehicle loads bind). Nothing to add when the rest is 0.
        const long rest = room % vehicle;
        if (rest == 0) continue;
        const long k = room / vehicle;
        // Vehicle load 10 and room 25 give k = 2 and rest = 5, so the row reads supply <= 5 x
        // routes + 10 x open: three routes may take 25, the whole room, and two may take 20,
        // exactly their loads.
        const int row = program.addRow(-kNoLimit, 0);
        program.set(row, columns.supply[h], 1);
        program.set(row, columns.routes[h], -static_cast<double>(rest));
        program.set(row, columns.open[h], -static_cast<double>(room - rest * (k + 1)));
    }
    // The open depots hold the total quantity: at least as many as the
    // largest ones needed to, and no depot counts for more than all of it.
    std::sort(capacities.begin(), capacities.end(), std::greater<>());
    // Capacities 40, 30 and 20 against a total of 60 give fewest = 2. If all depots together hold
    // too little, the loop ends at their number and the `hold` row cannot be met.
    long held = 0;
    int fewest = 0;
    while (held < total && fewest < static_cast<int>(capacities.size()))
        held += capacities[static_cast<std::size_t>(fewest++)];
    const int count = program.addRow(fewest, kNoLimit);
    const int hold = program.addRow(static_cast<double>(total), kNoLimit);
    // The cap matters for fractional openings: with a total of 60, a lone depot of capacity 100
    // would pass uncapped at open = 0.6, but with coefficient 60 it must open fully.
    for (std::size_t h = 0; h < problem.depots.size(); ++h) {
        program.set(count, columns.open[h], 1);
        program.set(hold, columns.open[h],
                    static_cast<double>(std::min<long>(total, problem.depots[h].capacity)));
    }
}

CapacitySeparation separationOf(const RelaxationLimits& limits) {
    CapacitySeparation separation;
    separation.plainSets = limits.capacityCuts;
    separation.depotSets = limits.depotSetCuts;
    return separation;
}

int addViolatedCuts(const ClpLibrary& clp, Clp_Simplex* model, const RoutingProblem& problem,
                    const Columns& columns, const CapacitySeparation& separation,
                    const double* solution, Program& program) {
    if (!separation.plainSets && !separation.depotSets) return 0;
    std::vector<double> drive(columns.drive.size()), routes(columns.routes.size());
    for (std::size_t a = 0; a < drive.size(); ++a)
        drive[a] = solution[static_cast<std::size_t>(columns.drive[a])];
    for (std::size_t h = 0; h < routes.size(); ++h)
        routes[h] = solution[static_cast<std::size_t>(columns.routes[h])];
    const std::vector<CapacityCut> cuts = separateCapacityCuts(problem, drive, routes, separation);
    if (cuts.empty()) return 0;
    std::vector<double> least, most, values;
    std::vector<int> indices;
    // Entries of cut i run from starts[i] up to starts[i + 1], hence the leading 0: cuts with 3
    // and 2 entries give 0, 3, 5.
    std::vector<CoinBigIndex> starts{0};
    for (const CapacityCut& cut : cuts) {
        const Row row = rowOf(problem, columns, cut);
        const int added = program.addRow(static_cast<double>(cut.routes), kNoLimit);
        for (std::size_t k = 0; k < row.columns.size(); ++k)
            program.set(added, row.columns[k], row.values[k]);
        least.push_back(static_cast<double>(cut.routes));
        most.push_back(kNoLimit);
        indices.insert(indices.end(), row.columns.begin(), row.columns.end());
        values.insert(values.end(), row.values.begin(), row.values.end());
        starts.push_back(static_cast<CoinBigIndex>(indices.size()));
    }
    clp.addRows(model, static_cast<int>(cuts.size()), least.data(), most.data(), starts.data(),
                indices.data(), values.data());
    return static_cast<int>(cuts.size());
}

CutRounds addCapacityCuts(const ClpLibrary& clp, Clp_Simplex* model, const RoutingProblem& problem,
                          const Columns& columns, const RelaxationLimits& limits,
                          Program& program) {
    CutRounds done;
    const CapacitySeparation separation = separationOf(limits);
    // CLP reports 0 for an optimal solve; otherwise there is no optimum to cut off, and the counts
    // and values returned stay 0.
    if (clp.status(model) != 0) return done;
    done.first = done.last = clp.objectiveValue(model);
    while (done.rounds < limits.cutRounds) {
        const int added = addViolatedCuts(clp, model, problem, columns, separation,
                                          clp.getColSolution(model), program);
        if (added == 0) break;
        done.cuts += added;
        ++done.rounds;
        // Added rows leave the old basis dual feasible, so the dual simplex can go on from it.
        clp.dual(model, 0);
        if (clp.status(model) != 0) break;
        const double value = clp.objectiveValue(model);
        // From a value of 1,000,000 a round must add at least 20 to go on. The rows of the round
        // that ends the loop stay in.
        const bool little = value - done.last < kLeastRise * std::abs(done.last);
        done.last = value;
        if (little) break;
    }
    return done;
}

} // namespace lrp::solve
