#pragma once
// A lower bound computed for the best-known table, with how it was obtained:
// the table keeps the method, the relaxation's node limit and the CPU
// seconds beside each bound, so a reader knows what proved it.
#include "problem/cents.hpp"
#include "solve/relaxation_bound.hpp"
#include "solve/routing_problem.hpp"
#include "solve/shortest_paths.hpp"

#include <string>

namespace lrp::reference {

// The methods a row may name: "separate" (the three separate bounds),
// "relaxation" (the joint relaxation, within its nodes), "whole-driving"
// (that relaxation with whole driving, within its nodes and seconds).
inline constexpr const char* kSeparateMethod = "separate";
inline constexpr const char* kRelaxationMethod = "relaxation";
inline constexpr const char* kWholeDrivingMethod = "whole-driving";

struct ComputedBound {
    problem::Cents bound = 0;
    std::string method;
    long nodes = 0; // the relaxation's node limit; 0 for the separate bounds
    double cpuSeconds = 0;
    bool stoppedByTime = false; // the whole-driving relaxation ran out of seconds
};

// The bound with a relaxation of these limits. A relaxation that fails
// throws InputOutputError naming `path` when `failureIsError` (a table being
// raised must not fall back to a weaker bound unseen); otherwise the
// separate bounds stand, and the method says so.
ComputedBound computeBound(const solve::RoutingProblem& routing, const solve::ShortestPaths& paths,
                           const solve::RelaxationLimits& limits, const std::string& path,
                           bool failureIsError);

} // namespace lrp::reference
