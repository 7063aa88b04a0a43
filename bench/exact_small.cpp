// The exact optimum of small cities, to hold the lower bound and the search
// against: a mixed integer program of the whole location-routing problem,
// solved to the end by COIN-OR CBC. Reads "seed s1,s2,...,s8" lines on
// standard input and prints, comma-separated,
//
//     seed,sliders,tasks,depots,optimum,proven,routes,cpu_seconds
//
// The program works on the tasks, not the streets: a route is a sequence of
// tasks from and back to its depot, with a shortest path between consecutive
// ones. That loses nothing, since any route's walk between two services is
// at least the shortest path, and a side it drives on the way can be taken
// as served there. One layer of arcs per candidate depot (a route returns to
// the depot it left); a flow from the depot through its routes' tasks
// delivers to each task its quantity times (tasks + 1) plus 1, so it reaches
// every task, side or node, and caps a route's quantity at the vehicle's.
// Fit for a few dozen tasks and a handful of depots.
#include "files/instance_loader.hpp"
#include "problem/problem.hpp"
#include "solve/cbc_library.hpp"
#include "solve/problem_view.hpp"
#include "solve/relaxation_program.hpp"
#include "solve/shortest_paths.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lrp::solve {
namespace {

struct Exact {
    Cents optimum = 0;
    bool proven = false;
    int routes = 0;
};

Exact solveExactly(const RoutingProblem& problem, double seconds) {
    const ShortestPaths paths(problem);
    const auto n = static_cast<int>(problem.tasks.size());
    const auto m = static_cast<int>(problem.depots.size());
    const double weightPerUnit = n + 1;
    const double most = problem.vehicle.capacity * weightPerUnit + n; // a route's flow at most
    const auto weight = [&](int task) {
        return problem.tasks[static_cast<std::size_t>(task)].quantity * weightPerUnit + 1;
    };
    Program program;
    Cents fixed = 0; // the sides' own lengths
    for (const Task& task : problem.tasks)
        fixed += task.length;
    // Layer h: points 0..n-1 are the tasks, n the depot.
    const auto endOf = [&](int h, int p) {
        return p == n ? problem.depots[static_cast<std::size_t>(h)].node
                      : problem.tasks[static_cast<std::size_t>(p)].to;
    };
    const auto startOf = [&](int h, int p) {
        return p == n ? problem.depots[static_cast<std::size_t>(h)].node
                      : problem.tasks[static_cast<std::size_t>(p)].from;
    };
    struct Arc {
        int h, from, to, drive, flow;
    };
    std::vector<Arc> arcs;
    std::vector<int> open;
    for (int h = 0; h < m; ++h)
        open.push_back(program.addColumn(static_cast<double>(problem.openingCost(h)), 0, 1, true));
    for (int h = 0; h < m; ++h)
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                if (i == j || !paths.reachable(endOf(h, i), startOf(h, j))) continue;
                double cost = static_cast<double>(paths.length(endOf(h, i), startOf(h, j)));
                if (i == n) cost += static_cast<double>(problem.routeCost());
                const int drive = program.addColumn(cost, 0, 1, true);
                const int flow = j == n ? -1 : program.addColumn(0, 0, most, false);
                arcs.push_back({h, i, j, drive, flow});
            }
    std::vector<int> servedOnce(static_cast<std::size_t>(n));
    std::vector<std::vector<int>> balance(static_cast<std::size_t>(m)), delivered(balance),
        depotFlow(balance);
    for (int j = 0; j < n; ++j)
        servedOnce[static_cast<std::size_t>(j)] = program.addRow(1, 1);
    std::vector<int> room(static_cast<std::size_t>(m));
    for (int h = 0; h < m; ++h) {
        for (int p = 0; p <= n; ++p) {
            balance[static_cast<std::size_t>(h)].push_back(program.addRow(0, 0));
            delivered[static_cast<std::size_t>(h)].push_back(p == n ? -1 : program.addRow(0, 0));
        }
        room[static_cast<std::size_t>(h)] = program.addRow(-kNoLimit, 0);
        program.set(room[static_cast<std::size_t>(h)], open[static_cast<std::size_t>(h)],
                    -problem.depots[static_cast<std::size_t>(h)].capacity);
    }
    for (const Arc& arc : arcs) {
        const auto h = static_cast<std::size_t>(arc.h);
        program.set(balance[h][static_cast<std::size_t>(arc.from)], arc.drive, -1);
        program.set(balance[h][static_cast<std::size_t>(arc.to)], arc.drive, 1);
        if (arc.from == n) { // leaves the depot only when it is open
            const int row = program.addRow(-kNoLimit, 0);
            program.set(row, arc.drive, 1);
            program.set(row, open[h], -1);
        }
        if (arc.to == n) continue;
        const auto to = static_cast<std::size_t>(arc.to);
        program.set(servedOnce[to], arc.drive, 1);
        program.set(room[h], arc.drive, problem.tasks[to].quantity);
        // Flow in - flow out = the task's weight when this layer serves it.
        program.set(delivered[h][to], arc.flow, 1);
        program.set(delivered[h][to], arc.drive, -weight(arc.to));
        if (arc.from != n)
            program.set(delivered[h][static_cast<std::size_t>(arc.from)], arc.flow, -1);
        // The flow over an arc holds at least what its head takes and at
        // most a route's less what its tail took.
        const int least = program.addRow(0, kNoLimit);
        program.set(least, arc.flow, 1);
        program.set(least, arc.drive, -weight(arc.to));
        const int cap = program.addRow(-kNoLimit, 0);
        program.set(cap, arc.flow, 1);
        program.set(cap, arc.drive, -(most - (arc.from == n ? 0 : weight(arc.from))));
    }
    const CbcLibrary& cbc = cbcLibrary();
    const std::unique_ptr<Cbc_Model, decltype(&Cbc_deleteModel)> model(cbc.newModel(),
                                                                       cbc.deleteModel);
    program.loadInto(cbc, model.get());
    cbc.setLogLevel(model.get(), 0);
    cbc.setMaximumSeconds(model.get(), seconds);
    cbc.setAllowableGap(model.get(), 0);
    cbc.setAllowableFractionGap(model.get(), 0);
    cbc.solve(model.get());
    Exact exact;
    const double* x = cbc.bestSolution(model.get());
    if (x == nullptr) return exact;
    exact.proven = cbc.isProvenOptimal(model.get()) != 0;
    Cents cost = fixed;
    for (int h = 0; h < m; ++h)
        if (x[open[static_cast<std::size_t>(h)]] > 0.5) cost += problem.openingCost(h);
    for (const Arc& arc : arcs)
        if (x[arc.drive] > 0.5) {
            cost += paths.length(endOf(arc.h, arc.from), startOf(arc.h, arc.to));
            if (arc.from == n) {
                cost += problem.routeCost();
                ++exact.routes;
            }
        }
    exact.optimum = cost;
    return exact;
}

} // namespace
} // namespace lrp::solve

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 600;
    std::printf("seed,sliders,tasks,depots,optimum,proven,routes,cpu_seconds\n");
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        long seed = 0;
        std::string text;
        if (!(in >> seed >> text)) continue;
        lrp::SliderPositions sliders = lrp::kDefaultSliders;
        std::istringstream parts(text);
        std::string part;
        for (std::size_t k = 0; k < sliders.size() && std::getline(parts, part, ','); ++k)
            sliders[k] = std::stoi(part);
        const lrp::problem::Problem problem = lrp::problem::buildProblem(
            *lrp::rebuildInstance(static_cast<int32_t>(seed), sliders).store);
        const lrp::solve::RoutingProblem view = lrp::solve::routingProblemOf(problem, {});
        const std::clock_t start = std::clock();
        const lrp::solve::Exact exact = lrp::solve::solveExactly(view, seconds);
        std::printf("%ld,\"%s\",%zu,%zu,%.2f,%d,%d,%.2f\n", seed, text.c_str(), view.tasks.size(),
                    view.depots.size(), static_cast<double>(exact.optimum) / 100,
                    exact.proven ? 1 : 0, exact.routes,
                    static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        std::fflush(stdout);
    }
    return 0;
}
