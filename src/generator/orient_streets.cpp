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
        // Checked once here, so the inner loop may index the matrix row directly.
        for (int k = 1; k <= n; ++k)
            store_.LinkCost[store_.NodeIndex[k]];
        const uint16_t* index = store_.NodeIndex.raw();
        for (int i = 1; i <= n; ++i) {
            uint16_t* row = store_.Succ[i].raw();
            const long double* costs = store_.LinkCost[index[i]].raw();
            int c = 0;
            for (int k = 1; k <= n; ++k)
                if (k != i && costs[index[k]] != kNoLink) row[++c] = static_cast<uint16_t>(k);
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

// Predecessor lists kept beside the successor lists, so that a search can
// also run backwards from its target. Generated cities have at most eight
// streets per node; a graph with busier nodes goes without them.
class PredecessorLists {
public:
    static constexpr int kCapacity = 16;

    bool build(const SuccessorLists& succ, int nodes) {
        for (int v = 0; v <= nodes; ++v)
            count_[v] = 0;
        for (int u = 1; u <= nodes; ++u)
            for (int j = 0, c = succ.count(u); j < c; ++j) {
                const int v = succ.begin(u)[j];
                if (count_[v] == kCapacity) return usable_ = false;
                list_[v][count_[v]++] = static_cast<uint16_t>(u);
            }
        return usable_ = true;
    }
    bool usable() const { return usable_; }
    const uint16_t* begin(int node) const { return list_[node].data(); }
    int count(int node) const { return count_[node]; }
    void remove(int from, int to) {
        if (!usable_) return;
        uint16_t* row = list_[to].data();
        int c = count_[to];
        for (int p = 0; p < c; ++p)
            if (row[p] == from) {
                row[p] = row[--c];
                count_[to] = static_cast<uint8_t>(c);
                return;
            }
    }

private:
    bool usable_ = false;
    std::array<uint8_t, kMaxNode + 1> count_{};
    std::array<std::array<uint16_t, kCapacity>, kMaxNode + 1> list_{};
};

// Searches over the current lists, with stamps per node so that nothing is
// cleared between searches.
class Reachability {
public:
    Reachability(const SuccessorLists& succ, const PredecessorLists& pred, int nodes)
        : succ_(succ), pred_(pred), nodes_(nodes) {}

    // Does `from` still reach `to` once the direct link from -> to is gone?
    // In a strongly connected graph that is exactly whether dropping the link
    // keeps it strongly connected: any path through the link can detour.
    bool reachesWithoutLink(int from, int to) {
        return pred_.usable() ? meetInTheMiddle(from, to) : forwardOnly(from, to);
    }

    // Every node reaches node 1 and node 1 reaches every node.
    bool stronglyConnected() {
        if (nodes_ <= 1) return true;
        return countReached(false) == nodes_ && countReached(true) == nodes_;
    }

private:
    // Grows a forward set from `from` and a backward set from `to`, always
    // the smaller frontier first; they meet exactly when a path exists.
    bool meetInTheMiddle(int from, int to) {
        const uint32_t fwd = (stamp_ += 2) - 1, bwd = stamp_;
        int fHead = 0, fTail = 0, bHead = 0, bTail = 0;
        queue_[fTail++] = static_cast<uint16_t>(from);
        back_[bTail++] = static_cast<uint16_t>(to);
        mark_[from] = fwd;
        mark_[to] = bwd;
        while (fHead < fTail && bHead < bTail) {
            if (fTail - fHead <= bTail - bHead) {
                const int u = queue_[fHead++];
                const uint16_t* next = succ_.begin(u);
                for (int j = 0, c = succ_.count(u); j < c; ++j) {
                    const int v = next[j];
                    if (u == from && v == to) continue;
                    if (mark_[v] == bwd) return true;
                    if (mark_[v] != fwd) {
                        mark_[v] = fwd;
                        queue_[fTail++] = static_cast<uint16_t>(v);
                    }
                }
            } else {
                const int v = back_[bHead++];
                const uint16_t* prev = pred_.begin(v);
                for (int j = 0, c = pred_.count(v); j < c; ++j) {
                    const int u = prev[j];
                    if (u == from && v == to) continue;
                    if (mark_[u] == fwd) return true;
                    if (mark_[u] != bwd) {
                        mark_[u] = bwd;
                        back_[bTail++] = static_cast<uint16_t>(u);
                    }
                }
            }
        }
        return false;
    }

    bool forwardOnly(int from, int to) {
        ++stamp_;
        int head = 0, tail = 0;
        queue_[tail++] = static_cast<uint16_t>(from);
        mark_[from] = stamp_;
        while (head < tail) {
            const int u = queue_[head++];
            const uint16_t* next = succ_.begin(u);
            for (int j = 0, c = succ_.count(u); j < c; ++j) {
                const int v = next[j];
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

    int countReached(bool backwards) {
        ++stamp_;
        int head = 0, tail = 0;
        queue_[tail++] = 1;
        mark_[1] = stamp_;
        while (head < tail) {
            const int u = queue_[head++];
            if (!backwards) {
                const uint16_t* next = succ_.begin(u);
                for (int j = 0, c = succ_.count(u); j < c; ++j)
                    visit(next[j], tail);
            } else if (pred_.usable()) {
                const uint16_t* prev = pred_.begin(u);
                for (int j = 0, c = pred_.count(u); j < c; ++j)
                    visit(prev[j], tail);
            } else {
                for (int v = 1; v <= nodes_; ++v)
                    if (hasSucc(v, u)) visit(v, tail);
            }
        }
        return tail;
    }
    bool hasSucc(int from, int to) const {
        const uint16_t* next = succ_.begin(from);
        for (int j = 0, c = succ_.count(from); j < c; ++j)
            if (next[j] == to) return true;
        return false;
    }
    void visit(int v, int& tail) {
        if (mark_[v] == stamp_) return;
        mark_[v] = stamp_;
        queue_[tail++] = static_cast<uint16_t>(v);
    }

    const SuccessorLists& succ_;
    const PredecessorLists& pred_;
    int nodes_;
    uint32_t stamp_ = 0;
    std::array<uint32_t, kMaxNode + 1> mark_{};
    std::array<uint16_t, kMaxNode + 1> queue_{};
    std::array<uint16_t, kMaxNode + 1> back_{};
};

int progressPosition(int32_t pairsVisited, int nodes) {
    const long double position = static_cast<long double>(checkedMul(pairsVisited, 100)) /
                                 (static_cast<long double>(checkedMul(nodes, nodes)) / 2.0L);
    return static_cast<int>(std::nearbyintl(position));
}

struct Lists {
    SuccessorLists succ;
    PredecessorLists pred;
};

void removeLink(Store& store, Lists& lists, int from, int to) {
    store.LinkCost[store.NodeIndex[from]][store.NodeIndex[to]] = kNoLink;
    lists.succ.remove(from, to);
    lists.pred.remove(from, to);
}

} // namespace

void RebuildSuccLists(Store& store) {
    SuccessorLists(store).rebuildFromMatrix();
}

void OrientStreets(Store& store, RandomSource& random, float p1dir,
                   const ProgressCallback& progress, SuccListsState listsState) {
    const int n = store.NbNodes;
    Lists lists{SuccessorLists(store), {}};
    if (listsState == SuccListsState::Stale) lists.succ.rebuildFromMatrix();
    lists.pred.build(lists.succ, n);
    Reachability reach(lists.succ, lists.pred, n);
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
        for (int j = 0, c = lists.succ.count(i); j < c; ++j)
            if (lists.succ.begin(i)[j] > i) later[laterCount++] = lists.succ.begin(i)[j];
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
