#include "solve/relaxation_bound.hpp"

#include "solve/cbc_library.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace lrp::solve {
namespace {

// The program in the solver's column-wise form, built row by row.
class Program {
public:
    int addColumn(double cost, double least, double most, bool whole) {
        cost_.push_back(cost);
        least_.push_back(least);
        most_.push_back(most);
        whole_.push_back(whole);
        return static_cast<int>(cost_.size()) - 1;
    }
    int addRow(double least, double most) {
        rowLeast_.push_back(least);
        rowMost_.push_back(most);
        return static_cast<int>(rowLeast_.size()) - 1;
    }
    void set(int row, int column, double value) { entries_.push_back({column, row, value}); }

    // Loads the program into `model`.
    void loadInto(const CbcLibrary& cbc, Cbc_Model* model) const {
        const int columns = static_cast<int>(cost_.size());
        std::vector<CoinBigIndex> start(static_cast<std::size_t>(columns) + 1, 0);
        for (const Entry& entry : entries_)
            ++start[static_cast<std::size_t>(entry.column) + 1];
        for (int c = 0; c < columns; ++c)
            start[static_cast<std::size_t>(c) + 1] += start[static_cast<std::size_t>(c)];
        std::vector<int> index(entries_.size());
        std::vector<double> value(entries_.size());
        std::vector<CoinBigIndex> fill(start.begin(), start.end() - 1);
        for (const Entry& entry : entries_) {
            const auto at =
                static_cast<std::size_t>(fill[static_cast<std::size_t>(entry.column)]++);
            index[at] = entry.row;
            value[at] = entry.value;
        }
        cbc.loadProblem(model, columns, static_cast<int>(rowLeast_.size()), start.data(),
                        index.data(), value.data(), least_.data(), most_.data(), cost_.data(),
                        rowLeast_.data(), rowMost_.data());
        for (int c = 0; c < columns; ++c)
            if (whole_[static_cast<std::size_t>(c)]) cbc.setInteger(model, c);
    }

private:
    struct Entry {
        int column;
        int row;
        double value;
    };
    std::vector<double> cost_, least_, most_, rowLeast_, rowMost_;
    std::vector<char> whole_;
    std::vector<Entry> entries_;
};

constexpr double kNoLimit = 1e30;

struct Columns {
    std::vector<int> drive; // [arc]: times driven
    std::vector<int> load;  // [arc]: load carried over it, summed over its passes
    std::vector<int> open;  // [depot]: 0/1
    std::vector<int> routes;
    std::vector<int> supply;
};

Columns buildProgram(const RoutingProblem& problem, int minRoutes, Program& program) {
    const std::size_t arcs = problem.arcs.size();
    const double capacity = problem.vehicle.capacity;
    Columns columns;
    // The arcs joining each pair of nodes (one, unless streets run side by side).
    std::unordered_map<long long, std::vector<int>> between;
    const auto key = [](int from, int to) { return static_cast<long long>(from) << 32 | to; };
    for (std::size_t a = 0; a < arcs; ++a)
        between[key(problem.arcs[a].from, problem.arcs[a].to)].push_back(static_cast<int>(a));
    std::vector<char> required(arcs, 0);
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
                                                  required[a] ? 1 : 0, kNoLimit, false));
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
        columns.routes.push_back(program.addColumn(static_cast<double>(problem.routeCost()), 0,
                                                   problem.maxRoutes, true));
        columns.supply.push_back(program.addColumn(0, 0, kNoLimit, false));
    }
    const auto nodes = static_cast<std::size_t>(problem.nodeCount) + 1;
    std::vector<long> quantity(nodes, 0);
    for (const Task& task : problem.tasks)
        quantity[static_cast<std::size_t>(task.from)] += task.quantity;
    std::vector<int> balance(nodes), delivery(nodes), entered(nodes, -1), departures(nodes, -1);
    for (std::size_t v = 1; v < nodes; ++v) {
        balance[v] = program.addRow(0, 0); // as often out as in
        const double q = static_cast<double>(quantity[v]);
        delivery[v] = program.addRow(q, q); // load in - load out + supply = quantity
        if (quantity[v] > 0) entered[v] = program.addRow(1, kNoLimit);
    }
    for (std::size_t h = 0; h < problem.depots.size(); ++h) {
        const auto v = static_cast<std::size_t>(problem.depots[h].node);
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
        const int carried = program.addRow(-kNoLimit, 0); // load <= passes x vehicle load
        program.set(carried, columns.load[a], 1);
        program.set(carried, columns.drive[a], -capacity);
    }
    const int fleet = program.addRow(minRoutes, kNoLimit);
    for (int column : columns.routes)
        program.set(fleet, column, 1);
    return columns;
}

using ModelHandle = std::unique_ptr<Cbc_Model, decltype(&Cbc_deleteModel)>;

// CBC's solve keeps state in statics: two models solved at once in one
// process (a set solved with several jobs, Python threads) disturb each
// other and the bound would depend on the number of jobs. One at a time.
std::mutex& cbcSolveMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::optional<RelaxationBound> solveRelaxation(const RoutingProblem& problem, int minRoutes,
                                               const RelaxationLimits& limits) {
    if (problem.tasks.empty() || problem.depots.empty() || limits.nodes <= 0) return std::nullopt;
    Program program;
    const Columns columns = buildProgram(problem, minRoutes, program);
    const CbcLibrary& cbc = cbcLibrary();
    ModelHandle model(cbc.newModel(), cbc.deleteModel);
    program.loadInto(cbc, model.get());
    cbc.setLogLevel(model.get(), 0);
    cbc.setMaximumNodes(model.get(), static_cast<int>(limits.nodes));
    cbc.setMaximumSeconds(model.get(), limits.seconds);
    cbc.setAllowableGap(model.get(), 0);
    cbc.setAllowableFractionGap(model.get(), 0);
    {
        const std::lock_guard<std::mutex> lock(cbcSolveMutex());
        cbc.solve(model.get());
    }
    if (cbc.isAbandoned(model.get()) || cbc.isProvenInfeasible(model.get())) return std::nullopt;
    const double best = cbc.getBestPossibleObjValue(model.get());
    if (!std::isfinite(best) || best <= 0) return std::nullopt;
    RelaxationBound bound;
    bound.stoppedByTime = cbc.isSecondsLimitReached(model.get()) != 0;
    // The solver works in floating point with small tolerances: a millionth
    // less keeps the bound on the safe side.
    bound.proven = static_cast<Cents>(std::floor(best * (1 - 1e-6)));
    if (const double* incumbent = cbc.bestSolution(model.get()))
        for (int column : columns.open)
            bound.open.push_back(incumbent[static_cast<std::size_t>(column)] > 0.5 ? 1 : 0);
    const double* solution = cbc.getColSolution(model.get());
    if (cbc.isProvenOptimal(model.get()) && solution != nullptr) {
        const auto valueOf = [&](int column) { return solution[static_cast<std::size_t>(column)]; };
        for (std::size_t h = 0; h < problem.depots.size(); ++h) {
            const bool open = valueOf(columns.open[h]) > 0.5;
            const long routes = std::lround(valueOf(columns.routes[h]));
            bound.opening += open ? problem.openingCost(static_cast<int>(h)) : 0;
            bound.routes += static_cast<int>(routes);
        }
        bound.vehicles = static_cast<Cents>(bound.routes) * problem.routeCost();
        bound.length = bound.proven - bound.opening - bound.vehicles;
        bound.solved = bound.length >= 0;
    }
    return bound;
}

const std::optional<RelaxationBound>& Relaxation::result(double seconds) {
    const double given = std::min(seconds, limits_.seconds);
    const bool again = done_ && result_ && result_->stoppedByTime && given > secondsGiven_;
    if (!done_ || again) {
        RelaxationLimits limits = limits_;
        limits.seconds = given;
        result_ = solveRelaxation(problem_, minRoutes_, limits);
        done_ = true;
        secondsGiven_ = given;
    }
    return result_;
}

} // namespace lrp::solve
