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

// A two-way street between each pair of neighbours in a row of `count` nodes,
// 100 long each way.
inline solve::RoutingProblem streetRow(int count) {
    solve::RoutingProblem problem;
    problem.nodeCount = count;
    for (int n = 1; n < count; ++n) {
        problem.arcs.push_back({n, n + 1, 100.0, 18.0});
        problem.arcs.push_back({n + 1, n, 100.0, 18.0});
    }
    problem.vehicle = {1000, 999999.0, 10};
    return problem;
}

inline solve::Task taskNode(int node, int quantity) {
    return {node, node, quantity, quantity / 100.0, 0.0, 0};
}

inline solve::Task side(int from, int to, double length = 100.0) {
    return {from, to, 0, 0.0, length, 1};
}

} // namespace lrp::test_support
