/*
 * Turns two-way streets into one-way ones at random while every node can still reach every other.
 * The LinkCost matrix holds the decisions and the Succ lists are derived from it: a trial removal
 * edits only the lists and puts them back, a real one edits only the matrix. The lists must
 * therefore be rebuilt after a removal, before the next trial reads them.
 */
#include "generator/literal_orient_streets.hpp"

#include "model/errors.hpp"

#include <cmath>
#include <memory>

namespace lrp::reference {
namespace {

struct NodeStack {
    int32_t Count = 0;
    CheckedArray<int32_t, 1, 1000> Items;
    void push(int32_t v) { Items[++Count] = v; }
    int32_t pop() { return Items[Count--]; }
};

// Count 0 means not reached yet. Only the first arrival is recorded; the start node gets a count
// without an entry.
struct ReachRecord {
    int32_t Count = 0;
    CheckedArray<int32_t, 1, 8> ReachedFrom;
};

class Literal {
public:
    explicit Literal(Store& store)
        : s(store), reach(std::make_unique<CheckedArray<ReachRecord, 0, kMaxNode>>()),
          saved(std::make_unique<CheckedArray<SuccRow, 0, kMaxNode>>()) {}

    bool hasLink(int i, int k) const {
        return s.LinkCost[s.NodeIndex[i]][s.NodeIndex[k]] != kNoLink;
    }

    // Lists come out in ascending node order. Slots past the new count keep their old values.
    void rebuildSuccLists() {
        for (int i = 1; i <= s.NbNodes; ++i) {
            int count = 0;
            for (int k = 1; k <= s.NbNodes; ++k)
                if (k != i && hasLink(i, k)) s.Succ[i][++count] = static_cast<uint16_t>(k);
            s.Succ[i][kSuccCountSlot] = static_cast<uint16_t>(count);
        }
    }

    // Searches from node 1, 2 and so on, and stops at the first start that fails to reach all
    // nodes.
    bool stronglyConnected() {
        int reached = 0;
        for (int start = 1;; ++start) {
            for (int n = 1; n <= kMaxNode; ++n)
                (*reach)[n].Count = 0;
            NodeStack stack;
            stack.push(start);
            (*reach)[start].Count = 1;
            reached = 1;
            while (stack.Count != 0) {
                const int u = stack.pop();
                for (int j = 1; j <= s.Succ[u][kSuccCountSlot]; ++j) {
                    const int v = s.Succ[u][j];
                    if ((*reach)[v].Count == 0) {
                        (*reach)[v].ReachedFrom[++(*reach)[v].Count] = u;
                        stack.push(v);
                        ++reached;
                    }
                }
            }
            if (start == s.NbNodes || reached != s.NbNodes) break;
        }
        return reached == s.NbNodes;
    }

    // b must be in a's list, as nothing else ends the search. The last entry fills the gap:
    // removing 2 from {2, 3, 5} leaves {5, 3}.
    void removeSucc(int a, int b) {
        int p = 1;
        while (s.Succ[a][p] != b)
            ++p;
        s.Succ[a][p] = s.Succ[a][s.Succ[a][kSuccCountSlot]];
        s.Succ[a][kSuccCountSlot] = static_cast<uint16_t>(s.Succ[a][kSuccCountSlot] - 1);
    }

    bool canRemoveLink(int a, int b) {
        *saved = s.Succ;
        removeSucc(a, b);
        const bool result = stronglyConnected();
        // Putting the whole table back also undoes the reordering that removeSucc causes.
        s.Succ = *saved;
        return result;
    }

    void removeLink(int from, int to) { s.LinkCost[s.NodeIndex[from]][s.NodeIndex[to]] = kNoLink; }

    Store& s;
    std::unique_ptr<CheckedArray<ReachRecord, 0, kMaxNode>> reach;
    // The successor table before a trial removal; one buffer for all trials,
    // as a fresh one each time made the sanitized runs slow.
    std::unique_ptr<CheckedArray<SuccRow, 0, kMaxNode>> saved;
};

void decide(Literal& lit, RandomSource& random, int i, int k) {
    const bool a = lit.canRemoveLink(i, k);
    const bool b = lit.canRemoveLink(k, i);
    if (!a && b) {
        lit.removeLink(k, i);
    } else if (a && !b) {
        lit.removeLink(i, k);
    } else {
        // Drawn even when neither direction can go, so such a street costs two draws; when just
        // one can go, r2 is not drawn.
        const long double r2 = random.randomReal();
        if (a && b) {
            if (r2 >= 0.5L)
                lit.removeLink(i, k);
            else
                lit.removeLink(k, i);
        }
    }
}

} // namespace

void LiteralOrientStreets(Store& store, RandomSource& random, float p1dir,
                          const ProgressCallback& progress) {
    Literal lit(store);
    const int n = store.NbNodes;
    lit.rebuildSuccLists();
    int32_t c = 0;
    for (int i = 1; i <= n - 1; ++i) {
        // c counts the pairs passed, linked or not. With n = 4 it is 0, 3 and 5 as each i starts,
        // giving 0, 37.5 and 62.5; in the default rounding mode ties go to even, so 0, 38 and 62
        // are reported.
        const long double position =
            static_cast<long double>(c * 100) / (static_cast<long double>(n * n) / 2.0L);
        if (progress) progress(static_cast<int>(std::nearbyintl(position)));
        for (int k = i + 1; k <= n; ++k) {
            ++c;
            if (!lit.hasLink(i, k)) continue;
            const long double r1 = random.randomReal();
            if (r1 < static_cast<long double>(p1dir)) decide(lit, random, i, k);
            lit.rebuildSuccLists();
        }
    }
    lit.rebuildSuccLists();
    if (!lit.stronglyConnected()) throw FatalError();
    if (progress) progress(100);
}

} // namespace lrp::reference
