#pragma once
// Shortest paths in length between every pair of street nodes, with the
// number of arcs on each path and the path itself on demand.
#include "solve/routing_problem.hpp"

#include <cstdint>
#include <vector>

namespace lrp::solve {

// The length of a pair no path joins: longer than any route may be, and a few
// of them still add up without overflow.
inline constexpr Cents kUnreachable = Cents{1} << 58;

class ShortestPaths {
public:
    // One Dijkstra per node over the arc lists; for a problem with direct
    // legs, the arcs themselves (a path through other nodes could be
    // shorter where the legs break the triangle inequality, but a route may
    // not take it). Ties go to the path found
    // first, so the same problem always gives the same paths. Throws
    // std::length_error when a path is 21 million units long or more (the
    // table holds 32-bit cents, half the memory, which the search reads most).
    explicit ShortestPaths(const RoutingProblem& problem);

    Cents length(int from, int to) const {
        const std::int32_t length = length_[index(from, to)];
        return length == kNoPath ? kUnreachable : length;
    }
    int hops(int from, int to) const { return hops_[index(from, to)]; }
    bool reachable(int from, int to) const { return length_[index(from, to)] != kNoPath; }

    // Appends the nodes after `from` up to and including `to`; nothing when
    // from == to. The pair must be reachable.
    void appendPath(int from, int to, std::vector<int>& nodes) const;

private:
    static constexpr std::int32_t kNoPath = INT32_MAX;

    std::size_t index(int from, int to) const {
        return static_cast<std::size_t>(from) * stride_ + static_cast<std::size_t>(to);
    }
    void fillDirect(const RoutingProblem& problem);
    void runFrom(int source, const std::vector<std::vector<int>>& outArcs,
                 const std::vector<problem::Arc>& arcs, std::vector<Cents>& distance);

    std::size_t stride_;
    std::vector<std::int32_t> length_;
    std::vector<int> hops_;
    std::vector<int> predecessor_; // node before `to` on the path from `from`
};

} // namespace lrp::solve
