/*
 * Computes the lower bound of each instance a set's manifest lists and stores the table and the
 * updated manifest together. Workers run boundOf, which turns an exception into text in its
 * Outcome instead of letting it escape. Once the workers are done, computeSetBounds goes through
 * the outcomes in manifest order and stops at the first failure, so the two files are written only
 * when each instance has a bound.
 */
#include "experiment/set_bounds.hpp"

#include "bounds/bound_supply.hpp"
#include "experiment/instance_identity.hpp"
#include "experiment/set_run.hpp"
#include "files/instance_loader.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/problem.hpp"
#include "sets/set_files.hpp"
#include "sets/sha256.hpp"

#include <optional>

namespace lrp::experiment {

namespace {

// computeSetBounds tests failure first and dereferences bound only when it is empty, so a path
// that leaves bound unset must set failure.
struct Outcome {
    std::optional<bounds::SuppliedBound> bound;
    std::string failure;
    int raised = 0; // to a recorded bound
};

Outcome boundOf(const SetEntry& entry, const SetBoundsRequest& request) {
    Outcome outcome;
    try {
        const LoadedInstance city = loadInstanceFile(entry.path, entry.sliders, BodyCheck::Refuse);
        const InstanceIdentity identity = identityOfFile(entry.path, city.seed, entry.sliders);
        // The bound is keyed by this hash, so a file altered since the manifest was made would get
        // an entry that its manifest row does not name.
        if (identity.sha256 != entry.listed->sha256) {
            outcome.failure = entry.path + ": SHA-256 differs from the manifest";
            return outcome;
        }
        bounds::BoundKey key;
        key.instanceSha256 = identity.sha256;
        key.sliders = entry.sliders;
        key.boundNodes = request.boundNodes;
        // Computed, never copied from the cache or an older table: the set's
        // table is handed to others as the bounds of its instances, and a
        // file's bound is only as good as whoever wrote it.
        outcome.bound =
            bounds::computeAndKeep(problem::buildProblem(*city.store), key, request.boundCache);
        // The table stands for the bound solve would compute: one that fell
        // back on the separate bounds is not kept there.
        if (!outcome.bound->warnings.empty()) {
            outcome.failure = entry.path + ": " + outcome.bound->warnings.front();
            outcome.bound.reset();
            return outcome;
        }
        solve::LowerBound& bound = outcome.bound->entry.known.bound;
        // Strictly higher only: with 1200 computed, a recorded 1200 leaves the source and the
        // count alone, while 1250 replaces the value and counts once.
        if (const auto it = request.recorded.find(identity.sha256);
            it != request.recorded.end() && it->second > bound.proven) {
            bound.proven = it->second;
            bound.source = solve::BoundSource::Recorded;
            ++outcome.raised;
        }
    } catch (const std::exception& failure) {
        outcome.failure = placedEnglishText(failure, entry.path);
    }
    return outcome;
}

} // namespace

SetBoundsResult computeSetBounds(const SetBoundsRequest& request) {
    // Sliders are not marked as given, so each entry keeps those of its manifest row.
    SetRun run = openSetRun(request.setFolder, kDefaultSliders);
    const SetListing& listing = run.listing;
    if (!listing.hasManifest)
        throw InputOutputError(sets::pathInFolder(request.setFolder, sets::kManifestJson) +
                               ": no manifest; a set's bounds are listed in its manifest "
                               "(lrpcity-cli generate writes one)");
    sets::SetFolder folder(request.setFolder, false);
    folder.lock();
    if (folder.contains(bounds::kBoundsTable) && !request.replace)
        throw InputOutputError(folder.pathOf(bounds::kBoundsTable) +
                               ": exists; give --force to compute the bounds again");
    // Asked before the solving starts, so a file that cannot be replaced costs no computing.
    folder.checkReplaceable(bounds::kBoundsTable);
    folder.checkReplaceable(sets::kManifestJson);

    // One slot per instance, sized beforehand: each task writes its own slot only, so the workers
    // need no lock here.
    std::vector<Outcome> outcomes(listing.entries.size());
    forEachInstance({static_cast<int64_t>(listing.entries.size()), request.jobs,
                     [&](int64_t position) {
                         const auto i = static_cast<std::size_t>(position);
                         outcomes[i] = boundOf(listing.entries[i], request);
                     },
                     request.progress, request.warn});

    SetBoundsResult result;
    result.warnings = std::move(run.warnings);
    std::vector<bounds::BoundEntry> entries;
    for (Outcome& outcome : outcomes) {
        if (!outcome.failure.empty())
            throw InputOutputError(outcome.failure + "; no bounds written");
        ++result.computed;
        result.recorded += outcome.raised;
        result.cpuSeconds += outcome.bound->cpuSeconds();
        entries.push_back(outcome.bound->entry);
    }
    const std::string text = bounds::formatBoundsTable(entries);
    sets::Manifest manifest = sets::readManifest(request.setFolder);
    // Hashed from the very text written below; a change to text after this would leave the
    // manifest with a digest that does not match.
    manifest.bounds = sets::ListedFile{bounds::kBoundsTable, sets::sha256Hex(text)};
    folder.writeTogether(
        {{bounds::kBoundsTable, text}, {sets::kManifestJson, sets::formatManifestJson(manifest)}},
        true);
    return result;
}

} // namespace lrp::experiment
