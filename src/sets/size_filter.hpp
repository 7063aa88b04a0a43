#pragma once
// Size classes: an instance is kept when its nodes, depots and task nodes
// all lie within the bounds given (inclusive).
#include "sets/instance_stats.hpp"
#include "sets/seed_sequence.hpp"

#include <optional>

namespace lrp::sets {

struct SizeFilter {
    std::optional<Bounds> nodes;
    std::optional<Bounds> depots;
    std::optional<Bounds> tasks;

    bool active() const { return nodes || depots || tasks; }
    bool keeps(const InstanceStats& stats) const;
};

} // namespace lrp::sets
