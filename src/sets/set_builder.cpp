#include "sets/set_builder.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/instance_build.hpp"
#include "sets/set_files.hpp"
#include "sets/sha256.hpp"
#include "sets/work_pool.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <unordered_set>

namespace lrp::sets {

namespace {

using Clock = std::chrono::steady_clock;

// An instance the set will hold: where its seed stands in the sequence and
// the {index} it gets.
struct Planned {
    int64_t position;
    int32_t seed;
    int64_t index;
};

struct Failure {
    int64_t position;
    FailedSeed seed;
};

// What the seeds give once chosen by size: the kept instances in seed order,
// the failures met on the way, and how far the scan had to go.
struct Plan {
    bool chosen = false; // false: every seed, index by position
    std::vector<Planned> kept;
    std::vector<Failure> failures;
    int64_t scanned = 0;

    int64_t size(const SeedSequence& seeds) const { return chosen ? kept.size() : seeds.size(); }
    Planned at(const SeedSequence& seeds, int64_t i) const {
        if (chosen) return kept[static_cast<std::size_t>(i)];
        return {i, seeds.seedAt(i), seeds.firstIndex() + i};
    }
};

// Each worker's own store, random source and results: no locks while working.
struct Worker {
    std::unique_ptr<Store> store = Store::create();
    RandomSource random;
    std::vector<std::pair<int64_t, ManifestRow>> rows;
    std::vector<Failure> failures;
};

// No more workers than seeds: each one holds a store of several megabytes.
std::vector<Worker> makeWorkers(int jobs, int64_t seeds) {
    const int64_t count = std::clamp<int64_t>(seeds, 1, std::max(jobs, 1));
    return std::vector<Worker>(static_cast<std::size_t>(count));
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void report(const SetRequest& request, bool scanning, int64_t done, int64_t total,
            Clock::time_point start, int64_t kept = 0) {
    if (request.progress) request.progress({scanning, done, total, secondsSince(start), kept});
}

enum class Verdict : uint8_t { Rejected, Kept, Failed };

// One round of the scan: positions first..first+verdicts.size()-1.
void scanRound(const SetRequest& request, const GenerationParameters& params,
               std::vector<Worker>& workers, int64_t first, std::vector<Verdict>& verdicts,
               std::vector<std::string>& errors, int64_t keptBefore, Clock::time_point start) {
    std::atomic<int64_t> kept{0}; // in this round, perhaps past the count asked
    ParallelWork work;
    work.jobs = static_cast<int>(workers.size());
    work.count = static_cast<int64_t>(verdicts.size());
    work.task = [&](int w, int64_t i) {
        Worker& worker = workers[static_cast<std::size_t>(w)];
        const int32_t seed = request.seeds.seedAt(first + i);
        try {
            const InstanceStats stats =
                generateInstanceOf(*worker.store, worker.random, params, seed);
            verdicts[i] = request.filter.keeps(stats) ? Verdict::Kept : Verdict::Rejected;
            if (verdicts[i] == Verdict::Kept) ++kept;
        } catch (const Error& error) {
            verdicts[i] = Verdict::Failed;
            errors[i] = englishText(error);
        }
    };
    work.tick = [&](int64_t done) {
        const int64_t wanted = request.count.value_or(INT64_MAX);
        report(request, true, first + done, request.seeds.size(), start,
               std::min(wanted, keptBefore + kept.load()));
    };
    work.warn = request.warn;
    runInParallel(work);
}

// Scans in rounds, in seed order, until `count` instances are kept or the
// seeds run out. A round may look past the last seed needed; what lies
// beyond it is dropped, so the result does not depend on the round size.
// Rounds start short and double: a count met within the first seeds (one
// instance of a size class) does not generate a thousand more.
Plan chooseBySize(const SetRequest& request, const GenerationParameters& params,
                  std::vector<Worker>& workers, Clock::time_point start) {
    Plan plan;
    plan.chosen = true;
    const int64_t wanted = request.count.value_or(INT64_MAX);
    const int64_t longestRound = 1024 * static_cast<int64_t>(workers.size());
    int64_t round = 8 * static_cast<int64_t>(workers.size());
    for (int64_t first = 0;
         first < request.seeds.size() && static_cast<int64_t>(plan.kept.size()) < wanted;) {
        const int64_t size = std::min(round, request.seeds.size() - first);
        std::vector<Verdict> verdicts(static_cast<std::size_t>(size), Verdict::Rejected);
        std::vector<std::string> errors(static_cast<std::size_t>(size));
        scanRound(request, params, workers, first, verdicts, errors,
                  static_cast<int64_t>(plan.kept.size()), start);
        for (int64_t i = 0; i < size && static_cast<int64_t>(plan.kept.size()) < wanted; ++i) {
            const int64_t position = first + i;
            const int32_t seed = request.seeds.seedAt(position);
            plan.scanned = position + 1;
            if (verdicts[i] == Verdict::Kept)
                plan.kept.push_back(
                    {position, seed, request.seeds.firstIndex() + int64_t(plan.kept.size())});
            else if (verdicts[i] == Verdict::Failed)
                plan.failures.push_back({position, {seed, errors[i]}});
        }
        first += size;
        round = std::min(2 * round, longestRound);
    }
    return plan;
}

// Before anything is written: two instances may not share a name, and no
// existing file is replaced unless asked.
void checkReplaceable(const SetRequest& request, const SetFolder& folder, const std::string& name) {
    if (request.replace)
        folder.checkReplaceable(name);
    else if (folder.contains(name))
        throw InputOutputError::at(folder.pathOf(name),
                                   "exists already; not replaced without --force");
}

void checkNames(const SetRequest& request, const Plan& plan, const SetFolder& folder) {
    std::unordered_set<std::string> names{kManifestJson, kManifestCsv};
    for (int64_t i = 0; i < plan.size(request.seeds); ++i) {
        const Planned p = plan.at(request.seeds, i);
        const std::string name = request.names.name(p.seed, p.index);
        if (!names.insert(name).second)
            throw InputOutputError::at(folder.pathOf(name),
                                       "two instances of the set would have this name; give "
                                       "--name-pattern {index}");
        checkReplaceable(request, folder, name);
    }
    for (const char* name : {kManifestJson, kManifestCsv})
        checkReplaceable(request, folder, name);
}

void writeInstances(const SetRequest& request, const GenerationParameters& params, const Plan& plan,
                    SetFolder& folder, std::vector<Worker>& workers, Clock::time_point start) {
    ParallelWork work;
    work.jobs = static_cast<int>(workers.size());
    work.count = plan.size(request.seeds);
    work.task = [&](int w, int64_t i) {
        Worker& worker = workers[static_cast<std::size_t>(w)];
        const Planned p = plan.at(request.seeds, i);
        const std::string name = request.names.name(p.seed, p.index);
        BuiltInstance built;
        try {
            built = buildInstance(*worker.store, worker.random, params, p.seed, name);
        } catch (const InputOutputError&) {
            throw;
        } catch (const Error& error) {
            worker.failures.push_back({p.position, {p.seed, englishText(error)}});
            return;
        }
        folder.write(name, built.bytes, request.replace);
        worker.rows.push_back(
            {p.position, {name, p.seed, request.sliders, built.stats, sha256Hex(built.bytes)}});
    };
    work.tick = [&](int64_t done) { report(request, false, done, work.count, start); };
    work.warn = request.warn;
    runInParallel(work);
}

// The workers' results in seed order.
void collect(std::vector<Worker>& workers, Plan& plan, Manifest& manifest) {
    std::vector<std::pair<int64_t, ManifestRow>> rows;
    for (Worker& worker : workers) {
        std::move(worker.rows.begin(), worker.rows.end(), std::back_inserter(rows));
        std::move(worker.failures.begin(), worker.failures.end(),
                  std::back_inserter(plan.failures));
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(plan.failures.begin(), plan.failures.end(),
              [](const Failure& a, const Failure& b) { return a.position < b.position; });
    for (auto& row : rows)
        manifest.rows.push_back(std::move(row.second));
    for (Failure& failure : plan.failures)
        manifest.failed.push_back(std::move(failure.seed));
}

} // namespace

int64_t largestIndex(const SetRequest& request) {
    const int64_t size = request.seeds.size();
    return request.seeds.firstIndex() + std::min(size, request.count.value_or(size)) - 1;
}

SetResult buildSet(const SetRequest& request) {
    const Clock::time_point start = Clock::now();
    const GenerationParameters params = parametersFromSliders(request.sliders);
    SetFolder folder(request.folder, true);
    std::vector<Worker> workers = makeWorkers(request.jobs, request.seeds.size());
    Plan plan;
    try {
        folder.lock();
        if (request.filter.active() || request.count)
            plan = chooseBySize(request, params, workers, start);
        else
            plan.scanned = request.seeds.size();
        checkNames(request, plan, folder);
    } catch (...) {
        folder.discardIfUnused();
        throw;
    }
    // A manifest describes the files beside it: the old one goes before the
    // first file changes, and the new one comes after the last.
    folder.remove(kManifestJson);
    folder.remove(kManifestCsv);
    folder.removeStaleTemporaries();
    if (request.durable) folder.syncEntries();
    writeInstances(request, params, plan, folder, workers, start);

    SetResult result;
    result.scanned = plan.scanned;
    result.manifest.programVersion = request.programVersion;
    result.manifest.commandLine = request.commandLine;
    collect(workers, plan, result.manifest);
    // The instance files reach the disk before the manifest that lists them.
    if (request.durable) folder.sync();
    folder.writeTogether({{kManifestCsv, formatManifestCsv(result.manifest)},
                          {kManifestJson, formatManifestJson(result.manifest)}},
                         false);
    if (request.durable) folder.sync();
    result.seconds = secondsSince(start);
    return result;
}

} // namespace lrp::sets
