/*
 * Ranks, for each task, the other tasks by shortest-path length and keeps the nearest few in two
 * lists. One helper scores and cuts both lists; only the distance passed in differs. Every ordered
 * pair of tasks is measured once per list, so the build grows with the square of the task count.
 */
#include "solve/neighbourhood.hpp"

#include <algorithm>
#include <utility>

namespace lrp::solve {
namespace {

// The `size` tasks nearest by `distance(other)`, nearest first, ties by number.
template <typename Distance>
std::vector<int> nearest(int self, int taskCount, int size, Distance distance) {
    std::vector<std::pair<Cents, int>> scored;
    scored.reserve(static_cast<std::size_t>(taskCount));
    for (int other = 0; other < taskCount; ++other)
        if (other != self) scored.emplace_back(distance(other), other);
    // With 5 tasks and size 10 only 4 others are scored, so 4 are kept; a lone task gets an empty
    // list.
    const auto keep = std::min(scored.size(), static_cast<std::size_t>(size));
    // Only the first `keep` places end up sorted, which is all that is read below.
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(keep),
                      scored.end());
    std::vector<int> result;
    result.reserve(keep);
    for (std::size_t k = 0; k < keep; ++k)
        result.push_back(scored[k].second);
    return result;
}

} // namespace

Neighbourhood buildNeighbourhood(const RoutingProblem& problem, const ShortestPaths& paths,
                                 int size) {
    const auto& tasks = problem.tasks;
    const int count = static_cast<int>(tasks.size());
    Neighbourhood result;
    result.next.resize(tasks.size());
    result.previous.resize(tasks.size());
    for (int u = 0; u < count; ++u) {
        const Task& task = tasks[static_cast<std::size_t>(u)];
        result.next[static_cast<std::size_t>(u)] = nearest(u, count, size, [&](int v) {
            return paths.length(task.to, tasks[static_cast<std::size_t>(v)].from);
        });
        // The leg now runs from v's end to u's start; lengths may differ by direction, so this
        // list is ranked separately from `next`.
        result.previous[static_cast<std::size_t>(u)] = nearest(u, count, size, [&](int v) {
            return paths.length(tasks[static_cast<std::size_t>(v)].to, task.from);
        });
    }
    return result;
}

} // namespace lrp::solve
