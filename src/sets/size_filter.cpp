/*
 * Tests an instance's figures against optional ranges; a range that is not given accepts every
 * value.
 */
#include "sets/size_filter.hpp"

namespace lrp::sets {

namespace {

// Bounds 10 to 20 accept 20 but not 21.
bool within(const std::optional<Bounds>& bounds, int64_t value) {
    return !bounds || (value >= bounds->low && value <= bounds->high);
}

} // namespace

bool SizeFilter::keeps(const InstanceStats& stats) const {
    return within(nodes, stats.nodes) && within(depots, stats.depots) &&
           within(tasks, stats.taskNodes);
}

} // namespace lrp::sets
