#include "experiment/set_bounds.hpp"

#include "bounds/bound_supply.hpp"
#include "experiment/instance_identity.hpp"
#include "experiment/set_listing.hpp"
#include "files/instance_loader.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/problem.hpp"
#include "sets/set_files.hpp"
#include "sets/sha256.hpp"
#include "sets/work_pool.hpp"

#include <optional>

namespace lrp::experiment {

namespace {

struct Outcome {
    std::optional<bounds::SuppliedBound> bound;
    std::string failure;
};

Outcome boundOf(const SetEntry& entry, const SetBoundsRequest& request,
                const bounds::BoundSources& sources) {
    Outcome outcome;
    try {
        const LoadedInstance city = loadInstanceFile(entry.path, entry.sliders, BodyCheck::Refuse);
        const InstanceIdentity identity = identityOfFile(entry.path, city.seed, entry.sliders);
        if (identity.sha256 != entry.listed->sha256) {
            outcome.failure = entry.path + ": SHA-256 differs from the manifest";
            return outcome;
        }
        bounds::BoundKey key;
        key.instanceSha256 = identity.sha256;
        key.sliders = entry.sliders;
        key.boundNodes = request.boundNodes;
        outcome.bound = bounds::supplyBound(problem::buildProblem(*city.store), key, sources);
        // The table stands for the bound solve would compute: one that fell
        // back on the separate bounds is not kept there.
        if (!outcome.bound->warning.empty()) {
            outcome.failure = entry.path + ": " + outcome.bound->warning;
            outcome.bound.reset();
        }
    } catch (const std::exception& failure) {
        outcome.failure = placedEnglishText(failure, entry.path);
    }
    return outcome;
}

} // namespace

SetBoundsResult computeSetBounds(const SetBoundsRequest& request) {
    const SetListing listing = listSet(request.setFolder, kDefaultSliders);
    if (!listing.hasManifest)
        throw InputOutputError(sets::pathInFolder(request.setFolder, sets::kManifestJson) +
                               ": no manifest; a set's bounds are listed in its manifest "
                               "(lrpcity-cli generate writes one)");
    sets::SetFolder folder(request.setFolder, false);
    folder.lock();
    if (folder.contains(bounds::kBoundsTable) && !request.replace)
        throw InputOutputError(folder.pathOf(bounds::kBoundsTable) +
                               ": exists; give --force to compute the bounds again");
    folder.checkReplaceable(bounds::kBoundsTable);
    folder.checkReplaceable(sets::kManifestJson);
    // The bounds the table holds are reused where the manifest still
    // vouches for it (the same cost as a cache).
    std::optional<bounds::BoundTable> table;
    if (listing.bounds) {
        std::string ignored;
        table = bounds::readSetBounds(listing.folder, *listing.bounds, ignored);
    }
    const bounds::BoundSources sources{table ? &*table : nullptr, request.boundCache};

    std::vector<Outcome> outcomes(listing.entries.size());
    sets::ParallelWork work;
    work.jobs = request.jobs;
    work.count = static_cast<int64_t>(listing.entries.size());
    work.chunk = 1;
    work.task = [&](int, int64_t position) {
        const auto i = static_cast<std::size_t>(position);
        outcomes[i] = boundOf(listing.entries[i], request, sources);
    };
    if (request.progress) work.tick = [&](int64_t done) { request.progress(done, work.count); };
    work.warn = request.warn;
    sets::runInParallel(work);

    SetBoundsResult result;
    std::vector<bounds::BoundEntry> entries;
    for (Outcome& outcome : outcomes) {
        if (!outcome.failure.empty())
            throw InputOutputError(outcome.failure + "; no bounds written");
        const bounds::SuppliedBound& bound = *outcome.bound;
        if (bound.origin == bounds::BoundOrigin::Computed) ++result.computed;
        if (bound.origin == bounds::BoundOrigin::Cache) ++result.fromCache;
        if (bound.origin == bounds::BoundOrigin::Set) ++result.kept;
        result.cpuSeconds += bound.cpuSeconds();
        entries.push_back(bound.entry);
    }
    const std::string text = bounds::formatBoundsTable(entries);
    sets::Manifest manifest = sets::readManifest(request.setFolder);
    manifest.bounds = sets::ListedFile{bounds::kBoundsTable, sets::sha256Hex(text)};
    folder.writeTogether(
        {{bounds::kBoundsTable, text}, {sets::kManifestJson, sets::formatManifestJson(manifest)}},
        true);
    return result;
}

} // namespace lrp::experiment
