#include "generator/pipeline.hpp"

#include "generator/jitter_nodes.hpp"
#include "generator/orient_streets.hpp"
#include "generator/service_data.hpp"
#include "generator/street_network.hpp"

#include <utility>

namespace lrp {

ServiceTotals GenerateInstance(Store& store, RandomSource& random,
                               const GenerationParameters& params,
                               const GenerationObserver& observer) {
    const StreetGrid grid = BuildStreetNetwork(store, random, params);
    // The drawings show both the grid positions and the jittered ones.
    store.BaseCoord = store.Coord;
    JitterNodes(store, random);
    writeSuccListsFromLaidLinks(store, grid);
    OrientStreets(store, random, params.p1dir, observer.progress, SuccListsState::Current);
    return BuildServiceData(store, random, params);
}

ServiceTotals generateInstanceAtomically(std::unique_ptr<Store>& current,
                                         std::unique_ptr<Store>& scratch, RandomSource& random,
                                         const GenerationParameters& params,
                                         const GenerationObserver& observer) {
    // Starting from a copy keeps the stale slots exactly as an in-place run
    // would leave them, so both ways give the same store.
    *scratch = *current;
    const uint32_t seedAtCall = random.seed();
    ServiceTotals totals;
    try {
        totals = GenerateInstance(*scratch, random, params, observer);
    } catch (...) {
        random.setSeed(seedAtCall);
        throw;
    }
    std::swap(current, scratch);
    return totals;
}

} // namespace lrp
