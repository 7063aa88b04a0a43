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
    double serviceTime = 0;
    bool required = false;   // drawn as a task node, even if a depot took its quantity
    std::vector<int> depots; // numbers of the depots standing on it
};

struct ArcRow {
    int number = 0;
    int from = 0, to = 0;
    double length = 0;
    double travelTime = 0;
    bool required = false; // this street side needs service
    bool twoWay = false;   // the arc to -> from exists too
    int reverse = 0;       // its number when twoWay, else 0
};

// The problem's own records: a depot and the vehicle are declared once.
using DepotRow = problem::Depot;
using VehicleRow = problem::Vehicle;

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

// The shortest decimal text that reads back as exactly `value`.
std::string exactReal(double value);

} // namespace lrp::exporting
