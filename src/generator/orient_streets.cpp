#include "generator/orient_streets.hpp"

#include "model/errors.hpp"

#include <array>
#include <cmath>
#include <cstdint>

namespace lrp {
namespace {

// The successor lists live in the store's Succ rows (entries 1..count
// ascending, count in slot 442). A link is removed by shifting the tail left,
// which leaves the old last entry behind the new count exactly as rebuilding
// the list from the matrix would.
class SuccessorLists {
public:
    explicit SuccessorLists(Store& store) : store_(store) {}

    const uint16_t* begin(int node) const { return store_.Succ[node].raw() + 1; }
    int count(int node) const { return store_.Succ[node].raw()[kSuccCountSlot]; }

    void rebuildFromMatrix() {
        const int n = store_.NbNodes;
        for (int i = 1; i <= n; ++i) {
            uint16_t* row = store_.Succ[i].raw();
            const long double* costs = store_.LinkCost[store_.NodeIndex[i]].raw();
            int c = 0;
            for (int k = 1; k <= n; ++k)
                if (k != i && costs[store_.NodeIndex[k]] != kNoLink)
                    row[++c] = static_cast<uint16_t>(k);
            row[kSuccCountSlot] = static_cast<uint16_t>(c);
        }
    }

    void remove(int from, int to) {
        uint16_t* row = store_.Succ[from].raw();
        const int c = row[kSuccCountSlot];
        int p = 1;
        while (p <= c && row[p] != to)
            ++p;
        if (p > c) return;
        for (; p < c; ++p)
            row[p] = row[p + 1];
        row[kSuccCountSlot] = static_cast<uint16_t>(c - 1);
    }

private:
    Store& store_;
};

// Breadth-first searches over the current lists, with a stamp per node so
// that nothing is cleared between searches.
class Reachability {
public:
    explicit Reachability(const SuccessorLists& lists, int nodes) : lists_(lists), nodes_(nodes) {}

    // Does `from` still reach `to` once the direct link from -> to is gone?
    // In a strongly connected graph that is exactly whether dropping the link
    // keeps it strongly connected: any path through the link can detour.
    bool reachesWithoutLink(int from, int to) {
        ++stamp_;
        int head = 0, tail = 0;
        queue_[tail++] = static_cast<uint16_t>(from);
        mark_[from] = stamp_;
        while (head < tail) {
            const int u = queue_[head++];
            const uint16_t* succ = lists_.begin(u);
            for (int j = 0, c = lists_.count(u); j < c; ++j) {
                const int v = succ[j];
                if (u == from && v == to) continue;
                if (v == to) return true;
                if (mark_[v] != stamp_) {
                    mark_[v] = stamp_;
                    queue_[tail++] = static_cast<uint16_t>(v);
                }
            }
        }
        return false;
    }

    // Every node reaches node 1 and node 1 reaches every node.
    bool stronglyConnected() {
        if (nodes_ <= 1) return true;
        if (countReached(false) != nodes_) return false;
        return countReached(true) == nodes_;
    }

private:
    int countReached(bool backwards) {
        ++stamp_;
        int head = 0, tail = 0;
        queue_[tail++] = 1;
        mark_[1] = stamp_;
        while (head < tail) {
            const int u = queue_[head++];
            if (!backwards) {
                const uint16_t* succ = lists_.begin(u);
                for (int j = 0, c = lists_.count(u); j < c; ++j)
                    visit(succ[j], tail);
            } else {
                for (int v = 1; v <= nodes_; ++v)
                    if (hasSucc(v, u)) visit(v, tail);
            }
        }
        return tail;
    }
    bool hasSucc(int from, int to) const {
        const uint16_t* succ = lists_.begin(from);
        for (int j = 0, c = lists_.count(from); j < c; ++j)
            if (succ[j] == to) return true;
        return false;
    }
    void visit(int v, int& tail) {
        if (mark_[v] == stamp_) return;
        mark_[v] = stamp_;
        queue_[tail++] = static_cast<uint16_t>(v);
    }

    const SuccessorLists& lists_;
    int nodes_;
    uint32_t stamp_ = 0;
    std::array<uint32_t, kMaxNode + 1> mark_{};
    std::array<uint16_t, kMaxNode + 1> queue_{};
};

int progressPosition(int32_t pairsVisited, int nodes) {
    const long double position = static_cast<long double>(checkedMul(pairsVisited, 100)) /
                                 (static_cast<long double>(checkedMul(nodes, nodes)) / 2.0L);
    return static_cast<int>(std::nearbyintl(position));
}

void removeLink(Store& store, SuccessorLists& lists, int from, int to) {
    store.LinkCost[store.NodeIndex[from]][store.NodeIndex[to]] = kNoLink;
    lists.remove(from, to);
}

} // namespace

void OrientStreets(Store& store, RandomSource& random, float p1dir,
                   const ProgressCallback& progress) {
    const int n = store.NbNodes;
    SuccessorLists lists(store);
    lists.rebuildFromMatrix();
    Reachability reach(lists, n);
    // Removals only ever follow a successful test, so the graph stays as
    // connected as it started: if it is not strongly connected now, no test
    // can succeed and nothing is removed.
    const bool connected = reach.stronglyConnected();

    int32_t pairsVisited = 0;
    std::array<uint16_t, kMaxNode + 1> later{};
    for (int i = 1; i <= n - 1; ++i) {
        if (progress) progress(progressPosition(pairsVisited, n));
        pairsVisited = checkedAdd(pairsVisited, n - i);
        // The links of i toward higher nodes are untouched until their own
        // pair is visited, so they can be listed up front.
        int laterCount = 0;
        for (int j = 0, c = lists.count(i); j < c; ++j)
            if (lists.begin(i)[j] > i) later[laterCount++] = lists.begin(i)[j];
        for (int j = 0; j < laterCount; ++j) {
            const int k = later[j];
            if (!random.chance(p1dir)) continue;
            const bool dropForward = connected && reach.reachesWithoutLink(i, k);
            const bool dropBackward = connected && reach.reachesWithoutLink(k, i);
            if (dropForward == dropBackward) {
                const long double r2 = random.randomReal();
                if (dropForward) {
                    if (r2 >= 0.5L)
                        removeLink(store, lists, i, k);
                    else
                        removeLink(store, lists, k, i);
                }
            } else if (dropBackward) {
                removeLink(store, lists, k, i);
            } else {
                removeLink(store, lists, i, k);
            }
        }
    }
    if (!connected) throw FatalError();
    if (progress) progress(100);
}

} // namespace lrp
