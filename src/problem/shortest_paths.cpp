/*
 * Finds shortest paths by length with Dijkstra's algorithm and keeps one tree per source. The
 * distance and path queries go through from(), which checks the source and searches on first use;
 * path() then walks the stored entering arcs backwards.
 */
#include "problem/shortest_paths.hpp"

#include "model/errors.hpp"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

namespace lrp::problem {

PathTree searchFrom(const Problem& problem, int source) {
    PathTree tree;
    tree.distance.assign(problem.nodeCount + 1, kUnreachable);
    tree.lastArc.assign(problem.nodeCount + 1, -1);
    using Entry = std::pair<Cents, int>; // distance, node
    // std::greater puts the smallest distance on top, and the lower node number among equals.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    tree.distance[source] = 0;
    queue.push({0, source});
    while (!queue.empty()) {
        const auto [distance, node] = queue.top();
        queue.pop();
        if (distance > tree.distance[node]) continue; // an outdated entry
        for (int a : problem.outArcs[node]) {
            const Arc& arc = problem.arcs[a];
            // Only reached nodes are queued, so kUnreachable is never added to and cannot overflow
            // here.
            const Cents through = distance + arc.length;
            // Strictly shorter only: an equal path found later does not replace the first.
            if (through < tree.distance[arc.to]) {
                tree.distance[arc.to] = through;
                tree.lastArc[arc.to] = a;
                queue.push({through, arc.to});
            }
        }
    }
    return tree;
}

ShortestPaths::ShortestPaths(const Problem& problem)
    : problem_(problem), trees_(problem.nodeCount + 1) {}

const PathTree& ShortestPaths::from(int source) {
    if (!problem_.isNode(source)) throw RangeError();
    // The list keeps its size after construction, so references handed out earlier stay valid
    // while other sources are searched.
    std::optional<PathTree>& tree = trees_[source];
    if (!tree) tree = searchFrom(problem_, source);
    return *tree;
}

Cents ShortestPaths::distance(int from, int to) {
    const PathTree& tree = this->from(from);
    if (!problem_.isNode(to)) throw RangeError();
    return tree.distance[to];
}

std::optional<std::vector<int>> ShortestPaths::path(int from, int to) {
    const PathTree& tree = this->from(from);
    if (!problem_.isNode(to)) throw RangeError();
    if (tree.distance[to] == kUnreachable) return std::nullopt;
    std::vector<int> arcs;
    // Runs from the target back to the source, hence the reverse; when both are the same node it
    // takes no step.
    for (int node = to; node != from;) {
        const int a = tree.lastArc[node];
        arcs.push_back(a);
        node = problem_.arcs[a].from;
    }
    std::reverse(arcs.begin(), arcs.end());
    return arcs;
}

} // namespace lrp::problem
