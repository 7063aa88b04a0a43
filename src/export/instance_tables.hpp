#pragma once
// One instance as plain lists, the shape every export writes from: what the
// store holds within its counts, plus what readers want spelled out (which
// arcs form two-way streets, which depots stand on a node). No format here.
#include "generator/service_data.hpp"
#include "model/generation_parameters.hpp"
#include "model/store.hpp"
#include "problem/problem.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace lrp::exporting {

struct NodeRow {
    int number = 0;
    int x = 0, y = 0;         // street units, y growing downward
    int gridX = 0, gridY = 0; // grid column and row before jitter
    int quantity = 0;         // 0: no task (a depot's node loses its quantity)
    int64_t serviceTime = 0;  // hundredths, as the instance file and the checker have it
    bool required = false;    // drawn as a task node, even if a depot took its quantity
    std::vector<int> depots;  // numbers of the depots standing on it
};

struct ArcRow {
    int number = 0;
    int from = 0, to = 0;
    // Hundredths: the values the instance file prints and the checker adds up.
    int64_t length = 0;
    int64_t travelTime = 0;
    bool required = false; // this street side needs service
    bool twoWay = false;   // the arc to -> from exists too
    int reverse = 0;       // its number when twoWay, else 0
};

// The problem's own records: a depot and the vehicle are declared once.
using DepotRow = problem::Depot;
using VehicleRow = problem::Vehicle;

// A city's costs and range in the whole units its file and every export
// write (the problem's records hold costs in cents; a city always has a range).
inline int wholeOpeningCost(const DepotRow& depot) {
    return static_cast<int>(depot.opening / 100);
}
inline int wholeRouteCost(const VehicleRow& vehicle) {
    return static_cast<int>(vehicle.routeCost / 100);
}
inline int wholeRange(const VehicleRow& vehicle) {
    return vehicle.range.value_or(0);
}

struct InstanceTables {
    int32_t seed = 0;
    SliderPositions sliders{};
    GenerationParameters probabilities;
    int blocksX = 0, blocksY = 0;
    std::vector<NodeRow> nodes;   // [k] is node k + 1
    std::vector<ArcRow> arcs;     // [k] is arc k + 1
    std::vector<DepotRow> depots; // [k] is depot k + 1
    VehicleRow vehicle;
    double drawnQuantity = 0; // every node quantity drawn, before depots took theirs

    int taskNodeCount() const;
    int requiredArcCount() const;
    long taskQuantity() const; // what the task nodes still hold
    long depotCapacity() const;
};

InstanceTables tablesOf(const Store& store, int32_t seed, const SliderPositions& sliders,
                        const ServiceTotals& totals);

// The program's version, as the exports record it.
std::string programVersion();

// Hundredths as the instance file writes them: "215.27", "4.00".
std::string hundredthsText(int64_t hundredths);
// The double nearest to that decimal, for writers that take numbers.
double hundredthsValue(int64_t hundredths);

} // namespace lrp::exporting
