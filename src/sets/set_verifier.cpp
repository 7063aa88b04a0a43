/*
 * Rebuilds the instance of each manifest row and compares the file in the folder with it.
 * verifySet reads the manifest and hands its rows to a worker pool, where checkRow leaves one text
 * per row; the calling thread then gathers the non-empty texts in row order. Lines from
 * findUnlisted and from the check of the bounds table follow those. Differences come back as text
 * in the result, while an unreadable manifest, or an exception that checkRow does not catch,
 * leaves verifySet as an exception.
 */
#include "sets/set_verifier.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/body_compare.hpp"
#include "sets/instance_build.hpp"
#include "sets/set_files.hpp"
#include "sets/sha256.hpp"
#include "sets/work_pool.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

namespace lrp::sets {

namespace {

// What one worker needs to rebuild instances; each worker has its own, so nothing in it is locked.
struct Checker {
    std::unique_ptr<Store> store = Store::create();
    RandomSource random;
};

std::string seedText(const ManifestRow& row) {
    return "seed " + std::to_string(row.seed) + " with sliders " + slidersText(row.sliders);
}

// "" when the file matches. The file is streamed: only as many bytes as the
// rebuilt instance has (and one more) are kept, whatever its size.
std::string checkRow(Checker& checker, const std::string& folder, const ManifestRow& row) {
    const std::string path = pathInFolder(folder, row.file);
    BuiltInstance built;
    std::string buildFailure;
    // A seed that builds nothing is noted rather than returned at once, so the file's presence and
    // hash are still checked.
    try {
        built = buildInstance(*checker.store, checker.random, parametersFromSliders(row.sliders),
                              row.seed, row.file);
    } catch (const Error& error) {
        buildFailure = seedText(row) + " builds no instance (" + englishText(error) + ")";
    }
    FileDigest file;
    try {
        // The extra byte exposes a file that goes on after the instance: for 1000 rebuilt bytes up
        // to 1001 are kept, and a head of 1001 cannot equal them.
        file = digestFile(path, built.bytes.size() + 1, Links::Refuse);
    } catch (const InputOutputError& error) {
        return placedEnglishText(error) + " (listed in the manifest)";
    }
    std::string problems;
    auto add = [&problems](const std::string& problem) {
        problems += (problems.empty() ? "" : "; ") + problem;
    };
    if (file.sha256 != row.sha256) add("SHA-256 differs from the manifest");
    if (!buildFailure.empty()) {
        add(buildFailure);
    } else {
        if (file.head != built.bytes) {
            // The bytes can differ with no difference found here; the text then names the line
            // ends.
            const auto difference = firstDifference(built.bytes, file.head);
            add("not the instance of " + seedText(row) + " (" +
                (difference ? difference->text() : std::string("its line ends differ")) + ")");
        }
        if (built.stats != row.stats) add("the manifest's figures are not those of that instance");
    }
    return problems.empty() ? "" : path + ": " + problems;
}

// Instance files lying in the folder that the manifest does not list.
void findUnlisted(const std::string& folder, const Manifest& manifest,
                  std::vector<std::string>& mismatches) {
    std::set<std::string> listed;
    for (const ManifestRow& row : manifest.rows)
        listed.insert(row.file);
    std::set<std::string> unlisted, stale;
    std::vector<FolderEntry> entries;
    try {
        entries = listFolder(folder);
    } catch (const InputOutputError&) {
        return; // the manifest was read from it: a folder that vanished since
    }
    for (const FolderEntry& entry : entries) {
        const std::string& name = entry.name;
        // Temporaries are tested first, so one ending in .dat is reported as a leftover only.
        if (isSetTemporaryName(name))
            stale.insert(name);
        else if (name.ends_with(".dat") && name.size() > 4 && !listed.count(name))
            unlisted.insert(name);
    }
    for (const std::string& name : unlisted)
        mismatches.push_back(pathInFolder(folder, name) + ": not listed in the manifest");
    for (const std::string& name : stale)
        mismatches.push_back(pathInFolder(folder, name) +
                             ": a temporary file an interrupted run left behind; delete it");
}

} // namespace

VerifyResult verifySet(const std::string& folder, int jobs,
                       const std::function<void(int64_t, int64_t)>& progress,
                       const std::function<void(const std::string&)>& warn) {
    const Manifest manifest = readManifest(folder);
    std::vector<std::string> problems(manifest.rows.size());
    // No more checkers than files: each one holds a store of several megabytes.
    const int workers = static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(manifest.rows.size()), 1, std::max(jobs, 1)));
    // The pool limits its workers in the same way, so each worker number has a checker: 3 rows
    // with 8 jobs give 3 checkers and at most 3 workers.
    std::vector<Checker> checkers(static_cast<std::size_t>(workers));
    ParallelWork work;
    work.jobs = workers;
    work.count = static_cast<int64_t>(manifest.rows.size());
    work.task = [&](int worker, int64_t i) {
        // Each row writes its own element, so no lock is needed and the order in which workers
        // finish does not show.
        problems[i] = checkRow(checkers[static_cast<std::size_t>(worker)], folder,
                               manifest.rows[static_cast<std::size_t>(i)]);
    };
    if (progress) work.tick = [&](int64_t done) { progress(done, work.count); };
    work.warn = warn;
    runInParallel(work);

    VerifyResult result;
    result.checked = work.count;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < manifest.rows.size(); ++i) {
        // A repeated name replaces that row's own result; the first row with the name keeps its
        // result.
        if (!seen.insert(manifest.rows[i].file).second)
            problems[i] = pathInFolder(folder, manifest.rows[i].file) +
                          ": listed more than once in the manifest";
        if (!problems[i].empty()) result.mismatches.push_back(problems[i]);
    }
    findUnlisted(folder, manifest, result.mismatches);
    // The bounds table is trusted only as the file the manifest names.
    if (manifest.bounds) {
        const std::string path = pathInFolder(folder, manifest.bounds->file);
        try {
            // No leading bytes are kept, since only the hash is compared.
            if (digestFile(path, 0, Links::Refuse).sha256 != manifest.bounds->sha256)
                result.mismatches.push_back(path + ": SHA-256 differs from the manifest");
        } catch (const std::exception& failure) {
            result.mismatches.push_back(placedEnglishText(failure, path));
        }
    }
    return result;
}

} // namespace lrp::sets
