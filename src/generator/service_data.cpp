#include "generator/service_data.hpp"

#include <algorithm>
#include <cmath>

namespace lrp {
namespace {

// The speed that turns a street length into a travel time.
constexpr long double kTravelSpeed = 50.0L / 9.0L;
// Depots are placed until their capacities exceed the total quantity by 10 %.
constexpr long double kDepotMargin = 1.1L;

// Straight distance between the two jittered end nodes, as stored in a double.
double straightLength(const Point& p, const Point& q) {
    const int32_t dy = checkedSub(p.Y, q.Y);
    const int32_t dx = checkedSub(p.X, q.X);
    const int32_t squares = checkedAdd(checkedMul(dy, dy), checkedMul(dx, dx));
    return static_cast<double>(sqrtl(static_cast<long double>(squares)));
}

// One directed street side: 0 % to 10 % longer than the straight distance.
void makeArc(Store& store, RandomSource& random, const GenerationParameters& params, int a,
             int from, int to) {
    ArcRecord& arc = store.Arcs[a];
    arc.From = checkedNarrow<uint16_t>(from);
    arc.To = checkedNarrow<uint16_t>(to);
    const double straight = straightLength(store.Coord[from], store.Coord[to]);
    const long double stretch = static_cast<long double>(random.randomInt(11)) * straight / 100.0L;
    arc.Longueur = static_cast<double>(straight + stretch);
    arc.Duree = static_cast<double>(arc.Longueur / kTravelSpeed);
    store.LinkRequired[from][to] = random.chance(params.prSide) ? 1 : 0;
}

void drawNodeTask(Store& store, RandomSource& random, const GenerationParameters& params, int n,
                  ServiceTotals& totals) {
    const bool drawn = random.chance(params.prNode); // drawn for the no-task node too
    NodeTaskRecord& task = store.NodeTask[n];
    if (!drawn || n == kNoTaskNode) {
        task.Qty = 0; // Rank keeps whatever it held
        task.Duree = 0;
        store.NodeRequired[n] = 0;
        return;
    }
    task.Rank = checkedNarrow<uint16_t>(n);
    task.Qty = checkedNarrow<uint16_t>(checkedAdd(random.randomInt(451), 50));
    totals.TotalQty = static_cast<double>(totals.TotalQty + static_cast<long double>(task.Qty));
    task.Duree = static_cast<double>(static_cast<long double>(task.Qty) / 100.0L);
    if (random.randomInt(100) < 10) task.Duree = static_cast<double>(task.Duree * 4.0L);
    store.NodeRequired[n] = 1;
    totals.MaxQty = std::max(totals.MaxQty, task.Qty);
}

// Arcs come out numbered in increasing (From, To) order. The successor lists
// name exactly the streets leaving each node, ascending, so they stand in
// for a scan of the whole link matrix.
ServiceTotals makeArcsAndTasks(Store& store, RandomSource& random,
                               const GenerationParameters& params) {
    ServiceTotals totals;
    int a = 1;
    for (int n = 1; n <= store.NbNodes; ++n) {
        auto& required = store.LinkRequired[n];
        std::fill(required.raw() + 1, required.raw() + 1 + store.NbNodes, uint8_t{0});
        const SuccRow& succ = store.Succ[n];
        for (int j = 1; j <= succ[kSuccCountSlot]; ++j) {
            makeArc(store, random, params, a, n, succ[j]);
            a = checkedAdd(a, 1);
        }
        drawNodeTask(store, random, params, n, totals);
    }
    store.NbArcs = checkedNarrow<uint16_t>(a - 1);
    return totals;
}

// Arc number from `from` to `to`, 0 if none; arcs are sorted by (From, To).
int findArc(const Store& store, int from, int to) {
    const ArcRecord* first = store.Arcs.raw() + 1;
    const ArcRecord* last = first + store.NbArcs;
    const auto before = [](const ArcRecord& arc, std::pair<int, int> key) {
        return std::pair<int, int>(arc.From, arc.To) < key;
    };
    const ArcRecord* found = std::lower_bound(first, last, std::pair(from, to), before);
    if (found == last || found->From != from || found->To != to) return 0;
    return static_cast<int>(found - store.Arcs.raw());
}

// Both directions of a two-way street carry the values drawn for the lower
// numbered arc; a one-way street keeps its own.
void shareTwoWayValues(Store& store) {
    for (int p = 1; p <= store.NbArcs; ++p) {
        const ArcRecord& arc = store.Arcs[p];
        const int q = findArc(store, arc.To, arc.From);
        if (q == 0) continue;
        store.Arcs[q].Longueur = arc.Longueur;
        store.Arcs[q].Duree = arc.Duree;
    }
}

// Draws depot h; returns its capacity. The node under it loses its quantity.
int32_t placeDepot(Store& store, RandomSource& random, int h) {
    const int32_t capacity = checkedAdd(random.randomInt(4800), 200);
    store.HubCapacity[h] = capacity;
    int32_t cost = checkedAdd(random.randomInt(4800), 200);
    if (random.randomInt(100) < 10)
        cost = checkedMul(cost, 4);
    else if (random.randomInt(100) > 98)
        cost = 200;
    store.HubCost[h] = cost;
    store.HubRank[h] = checkedAdd(random.randomInt(checkedSub(store.NbNodes, 1)), 1);
    store.NodeTask[store.HubRank[h]].Qty = 0;
    return capacity;
}

// At least one depot; more until their capacities exceed 1.1 x TotalQty.
void placeDepots(Store& store, RandomSource& random, double totalQty) {
    const long double needed = kDepotMargin * static_cast<long double>(totalQty);
    store.NbDepots = 0;
    int32_t capacitySum = 0;
    int h = 1;
    do {
        if (h > kMaxDepot) throw DepotLimitError();
        store.NbDepots = checkedAdd(store.NbDepots, 1);
        capacitySum = checkedAdd(capacitySum, placeDepot(store, random, h));
        ++h;
    } while (!(static_cast<long double>(capacitySum) > needed));
}

} // namespace

ServiceTotals BuildServiceData(Store& store, RandomSource& random,
                               const GenerationParameters& params) {
    const ServiceTotals totals = makeArcsAndTasks(store, random, params);
    shareTwoWayValues(store);
    const int32_t floorCapacity = checkedMul(3, totals.MaxQty);
    const int32_t spread = random.randomInt(checkedSub(2000, floorCapacity));
    store.TruckCapacity = checkedNarrow<uint16_t>(checkedAdd(spread, floorCapacity));
    placeDepots(store, random, totals.TotalQty);
    store.TruckCost = random.randomInt(1667);
    return totals;
}

} // namespace lrp
