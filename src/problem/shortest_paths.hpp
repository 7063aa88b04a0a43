#pragma once
// Shortest paths in length over the arc lists (Dijkstra). Each source is
// searched at most once, on first use, and kept: a checker or a solver that
// asks about many legs from few nodes pays for those nodes only.
#include "problem/problem.hpp"

#include <limits>
#include <optional>
#include <vector>

namespace lrp::problem {

inline constexpr Cents kUnreachable = std::numeric_limits<Cents>::max();

// Everything reachable from one source.
struct PathTree {
    std::vector<Cents> distance; // [node]: kUnreachable when no path
    std::vector<int> lastArc;    // [node]: arc index entering it on the path, -1 at the source
};

// Not thread-safe: the cache fills as it is asked. Holds a reference to the
// problem, which must outlive it.
class ShortestPaths {
public:
    explicit ShortestPaths(const Problem& problem);

    // Nodes outside 1..nodeCount raise the range error.
    const PathTree& from(int source);
    Cents distance(int from, int to);
    // The arcs of one shortest path, in driving order; empty when from == to;
    // nullopt when no path leads there.
    std::optional<std::vector<int>> path(int from, int to);

private:
    const Problem& problem_;
    std::vector<std::optional<PathTree>> trees_;
};

// One search, without the cache. Ties go to the path found first when the
// nodes are taken by increasing distance, then increasing number.
PathTree searchFrom(const Problem& problem, int source);

} // namespace lrp::problem
