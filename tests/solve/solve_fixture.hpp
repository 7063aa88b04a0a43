#pragma once
// Problems for the solver's tests: instances of the numbered series, and small
// hand-made street grids whose figures can be worked out on paper.
#include "files/instance_loader.hpp"
#include "problem/problem.hpp"
#include "solve/problem_view.hpp"

#include <cstdint>

namespace lrp::test_support {

inline problem::Problem seriesProblem(uint32_t seed,
                                      const SliderPositions& sliders = kDefaultSliders) {
    return problem::buildProblem(*rebuildInstance(static_cast<int32_t>(seed), sliders).store);
}

using problem::wholeCents;

// A two-way street between each pair of neighbours in a row of `count` nodes,
// 100 long each way.
inline solve::RoutingProblem streetRow(int count) {
    solve::RoutingProblem problem;
    problem.nodeCount = count;
    for (int n = 1; n < count; ++n) {
        problem.arcs.push_back({n, n + 1, wholeCents(100), wholeCents(18)});
        problem.arcs.push_back({n + 1, n, wholeCents(100), wholeCents(18)});
    }
    problem.vehicle = {1000, 999999, wholeCents(10)};
    return problem;
}

inline solve::Task taskNode(int node, int quantity) {
    return {node, node, quantity, quantity, 0, 0}; // service time quantity / 100
}

// `length` in whole units.
inline solve::Task side(int from, int to, int length = 100) {
    return {from, to, 0, 0, wholeCents(length), 1};
}

} // namespace lrp::test_support
