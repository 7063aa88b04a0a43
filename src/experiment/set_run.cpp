/*
 * Opens a set with its bounds table and hands its instances to the worker pool.
 */
#include "experiment/set_run.hpp"

#include "sets/work_pool.hpp"

namespace lrp::experiment {

bounds::BoundSources SetRun::sources(const bounds::BoundCache* cache) const {
    // Points into this SetRun, so the result is valid only while the run lives and its table stays
    // in place.
    return {table ? &*table : nullptr, cache};
}

SetRun openSetRun(const std::string& folder, const SliderPositions& sliders, bool given) {
    SetRun run{listSet(folder, sliders, given), std::nullopt, {}};
    if (run.listing.bounds) {
        std::string warning;
        run.table = bounds::readSetBounds(run.listing.folder, *run.listing.bounds, warning);
        if (!warning.empty()) run.warnings.push_back(warning);
    }
    return run;
}

void forEachInstance(const EachInstance& each) {
    sets::ParallelWork work;
    work.jobs = each.jobs;
    work.count = each.count;
    work.chunk = 1;
    work.task = [&each](int, int64_t position) { each.task(position); };
    // Left unset when there is no callback, since calling an empty std::function throws.
    if (each.progress) work.tick = [&each](int64_t done) { each.progress(done, each.count); };
    work.warn = each.warn;
    sets::runInParallel(work);
}

} // namespace lrp::experiment
