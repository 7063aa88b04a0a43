#include "sets/set_verifier.hpp"

#include "model/errors.hpp"
#include "sets/body_compare.hpp"
#include "sets/instance_build.hpp"
#include "sets/set_files.hpp"
#include "sets/sha256.hpp"
#include "sets/work_pool.hpp"

#include <filesystem>
#include <memory>
#include <set>

namespace lrp::sets {

namespace {

struct Checker {
    std::unique_ptr<Store> store = Store::create();
    RandomSource random;
};

std::string bodyProblem(Checker& checker, const ManifestRow& row, const std::string& bytes) {
    BuiltInstance built;
    try {
        built = buildInstance(*checker.store, checker.random, parametersFromSliders(row.sliders),
                              row.seed, row.file);
    } catch (const Error& error) {
        return "seed " + std::to_string(row.seed) + " with sliders " + slidersText(row.sliders) +
               " builds no instance (" + error.what() + ")";
    }
    std::string problems;
    if (built.bytes != bytes) {
        const auto difference = firstDifference(built.bytes, bytes);
        problems = "not the instance of seed " + std::to_string(row.seed) + " with sliders " +
                   slidersText(row.sliders) + " (" +
                   (difference ? difference->text() : std::string("its line ends differ")) + ")";
    }
    if (built.stats != row.stats)
        problems += std::string(problems.empty() ? "" : "; ") +
                    "the manifest's figures are not those of that instance";
    return problems;
}

// "" when the file matches.
std::string checkRow(Checker& checker, const std::string& folder, const ManifestRow& row) {
    const std::string path = pathInFolder(folder, row.file);
    std::string bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const InputOutputError& error) {
        return std::string(error.what()) + " (listed in the manifest)";
    }
    std::string problems;
    if (sha256Hex(bytes) != row.sha256) problems = "SHA-256 differs from the manifest";
    const std::string body = bodyProblem(checker, row, bytes);
    if (!body.empty()) problems += (problems.empty() ? "" : "; ") + body;
    return problems.empty() ? "" : path + ": " + problems;
}

// Instance files lying in the folder that the manifest does not list.
void findUnlisted(const std::string& folder, const Manifest& manifest,
                  std::vector<std::string>& mismatches) {
    std::set<std::string> listed;
    for (const ManifestRow& row : manifest.rows)
        listed.insert(row.file);
    std::set<std::string> unlisted;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".dat" && !listed.count(name)) unlisted.insert(name);
    }
    for (const std::string& name : unlisted)
        mismatches.push_back(pathInFolder(folder, name) + ": not listed in the manifest");
}

} // namespace

VerifyResult verifySet(const std::string& folder, int jobs,
                       const std::function<void(int64_t, int64_t)>& progress) {
    const Manifest manifest = readManifest(folder);
    std::vector<std::string> problems(manifest.rows.size());
    std::vector<Checker> checkers(static_cast<std::size_t>(std::max(jobs, 1)));
    ParallelWork work;
    work.jobs = jobs;
    work.count = static_cast<int64_t>(manifest.rows.size());
    work.task = [&](int worker, int64_t i) {
        problems[i] = checkRow(checkers[static_cast<std::size_t>(worker)], folder,
                               manifest.rows[static_cast<std::size_t>(i)]);
    };
    if (progress) work.tick = [&](int64_t done) { progress(done, work.count); };
    runInParallel(work);

    VerifyResult result;
    result.checked = work.count;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < manifest.rows.size(); ++i) {
        if (!seen.insert(manifest.rows[i].file).second)
            problems[i] = pathInFolder(folder, manifest.rows[i].file) +
                          ": listed more than once in the manifest";
        if (!problems[i].empty()) result.mismatches.push_back(problems[i]);
    }
    findUnlisted(folder, manifest, result.mismatches);
    return result;
}

} // namespace lrp::sets
