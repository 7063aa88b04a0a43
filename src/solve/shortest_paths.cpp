/*
 * Fills square tables of path length, arc count and predecessor for pairs of nodes, and rebuilds a
 * path from the predecessors when asked. The constructor does all the filling, either straight
 * from the arcs or by one runFrom per source; the public methods after that just read.
 */
#include "solve/shortest_paths.hpp"

#include <algorithm>
#include <functional>
#include <queue>
#include <stdexcept>
#include <utility>

namespace lrp::solve {

// Nodes count from 1, so the stride is one more than their number and row and column 0 stay
// unused. The other members are sized from stride_, so it must remain declared before them.
ShortestPaths::ShortestPaths(const RoutingProblem& problem)
    : stride_(static_cast<std::size_t>(problem.nodeCount) + 1), length_(stride_ * stride_, kNoPath),
      hops_(stride_ * stride_, 0), predecessor_(stride_ * stride_, 0) {
    if (problem.directLegs) {
        fillDirect(problem);
        return;
    }
    std::vector<std::vector<int>> outArcs(stride_);
    for (std::size_t a = 0; a < problem.arcs.size(); ++a)
        outArcs[static_cast<std::size_t>(problem.arcs[a].from)].push_back(static_cast<int>(a));
    // One buffer serves all sources; runFrom refills it each time.
    std::vector<Cents> distance(stride_);
    for (int source = 1; source <= problem.nodeCount; ++source)
        runFrom(source, outArcs, problem.arcs, distance);
}

// Settling a node for good at its first removal from the queue requires arc lengths that are not
// negative.
void ShortestPaths::runFrom(int source, const std::vector<std::vector<int>>& outArcs,
                            const std::vector<problem::Arc>& arcs, std::vector<Cents>& distance) {
    using Entry = std::pair<Cents, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    std::vector<char> settled(stride_, 0);
    std::fill(distance.begin(), distance.end(), kUnreachable);
    distance[static_cast<std::size_t>(source)] = 0;
    queue.emplace(0, source);
    while (!queue.empty()) {
        const auto [dist, node] = queue.top();
        queue.pop();
        // A shorter path queues a node again without removing the old entry. Queued at 9 and then
        // at 7, it is settled at 7 and the entry of 9 is skipped here.
        if (settled[static_cast<std::size_t>(node)]) continue;
        settled[static_cast<std::size_t>(node)] = 1;
        for (int a : outArcs[static_cast<std::size_t>(node)]) {
            const problem::Arc& arc = arcs[static_cast<std::size_t>(a)];
            const Cents next = dist + arc.length;
            const auto to = static_cast<std::size_t>(arc.to);
            if (next < distance[to]) {
                distance[to] = next;
                // The row's entry for `node` is final, as that node is settled, so adding one arc
                // to it is enough.
                hops_[index(source, arc.to)] = hops_[index(source, node)] + 1;
                predecessor_[index(source, arc.to)] = node;
                queue.emplace(next, arc.to);
            }
        }
    }
    for (std::size_t to = 1; to < stride_; ++to) {
        // This must come before the size test: kUnreachable is far above kNoPath and would throw.
        // Skipped pairs keep the kNoPath they were filled with.
        if (distance[to] == kUnreachable) continue;
        if (distance[to] >= kNoPath)
            throw std::length_error("a shortest path is too long for the solver's table");
        length_[index(source, static_cast<int>(to))] = static_cast<std::int32_t>(distance[to]);
    }
}

void ShortestPaths::fillDirect(const RoutingProblem& problem) {
    for (int node = 1; node <= problem.nodeCount; ++node)
        length_[index(node, node)] = 0;
    for (const problem::Arc& arc : problem.arcs) {
        if (arc.length >= kNoPath)
            throw std::length_error("a leg is too long for the solver's table");
        // Pairs without an arc stay unreachable, even if other nodes would join them.
        length_[index(arc.from, arc.to)] = static_cast<std::int32_t>(arc.length);
        hops_[index(arc.from, arc.to)] = 1;
        predecessor_[index(arc.from, arc.to)] = arc.from;
    }
}

// Walks back from `to`, then reverses what it added: for 3, 7, 9, 4 it pushes 4, 9, 7 and leaves
// 7, 9, 4. Nodes already in the list are untouched. For an unreachable pair the walk would get
// stuck at node 0.
void ShortestPaths::appendPath(int from, int to, std::vector<int>& nodes) const {
    const std::size_t start = nodes.size();
    for (int node = to; node != from; node = predecessor_[index(from, node)])
        nodes.push_back(node);
    std::reverse(nodes.begin() + static_cast<std::ptrdiff_t>(start), nodes.end());
}

} // namespace lrp::solve
