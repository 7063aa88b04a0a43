// Lower bounds computed once and reused: the cache folder, keyed by the
// instance file's SHA-256 and everything else that changes the bound, and a
// set's bounds table listed in its manifest.
#include "cli/cli_runner.hpp"

#include "bounds/bound_entry.hpp"
#include "reference/best_known.hpp"
#include "sets/sha256.hpp"
#include "solve/relaxation_bound.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lrp {

namespace fs = std::filesystem;
using test_support::Outcome;
using test_support::ScratchFolder;

namespace {

// The commands' default cache is the user's own: the other tests of this
// program must neither fill nor read it.
const bool kUserCacheOff = [] { return setenv("LRPCITY_BOUND_CACHE", "off", 1) == 0; }();

std::vector<fs::path> entries(const ScratchFolder& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder.file("cache"), error))
        found.push_back(item.path());
    return found;
}

Outcome solveCity(const ScratchFolder& folder, const std::string& more) {
    return test_support::runCli(
        folder, "solve", "city.dat -o plan --iterations 2 --force --bound-cache cache " + more);
}

bool computed(const Outcome& run) {
    return run.out.find("\nbound computed in ") != std::string::npos;
}

std::string boundLine(const Outcome& run) {
    const std::size_t at = run.out.find("lower bound ");
    return run.out.substr(at, run.out.find('\n', at) - at);
}

// The attack on a self-digest: the length ten times larger in the bound and
// its relaxation, the bounds raised to match when `addsUp` (so that only a
// plan can show the lie), and the entry's own SHA-256 computed again.
nlohmann::ordered_json forged(nlohmann::ordered_json entry, bool addsUp) {
    entry.erase("sha256");
    for (const char* part : {"bound", "relaxation"}) {
        nlohmann::ordered_json& figures = entry[part];
        if (figures.is_null()) continue;
        figures["length"] = figures["length"].get<int64_t>() * 10;
        if (addsUp)
            figures["proven"] = figures["opening"].get<int64_t>() +
                                figures["vehicles"].get<int64_t>() +
                                figures["length"].get<int64_t>();
    }
    if (addsUp && !entry["relaxation"].is_null())
        entry["bound"]["proven"] = std::max(entry["bound"]["proven"].get<int64_t>(),
                                            entry["relaxation"]["proven"].get<int64_t>());
    entry["sha256"] = sets::sha256Hex(nlohmann::ordered_json(entry).dump());
    return entry;
}

// A set's bounds table forged so, with the manifest's SHA-256 of it recomputed.
void forgeSetBounds(const ScratchFolder& folder, const std::string& set) {
    const std::string tablePath = set + "/bounds.json";
    const std::string before = test_support::readAll(folder.file(tablePath));
    auto table = nlohmann::ordered_json::parse(before);
    for (auto& entry : table["bounds"])
        entry = forged(entry, true);
    const std::string after = table.dump();
    folder.write(tablePath, after);
    std::string manifest = test_support::readAll(folder.file(set + "/manifest.json"));
    const std::string old = sets::sha256Hex(before);
    manifest.replace(manifest.find(old), old.size(), sets::sha256Hex(after));
    folder.write(set + "/manifest.json", manifest);
}

} // namespace

TEST(BoundCache, SolveReusesTheBoundAndMissesWhenAParameterChangesIt) {
    ASSERT_TRUE(kUserCacheOff);
    ScratchFolder folder;
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 123456790 -o city.dat").status, 0);
    const Outcome cold = solveCity(folder, "");
    ASSERT_EQ(cold.status, 0) << cold.err;
    EXPECT_TRUE(computed(cold)) << cold.out;
    ASSERT_EQ(entries(folder).size(), 1u);
    const std::string info = test_support::runCli(folder, "info", "city.dat --csv").out;
    EXPECT_EQ(entries(folder)[0].filename().string().substr(0, 65),
              info.substr(info.rfind(',') + 1, 64) + "-");
    const std::string coldPlan = test_support::readAll(folder.file("plan.txt"));

    const Outcome warm = solveCity(folder, "");
    ASSERT_EQ(warm.status, 0) << warm.err;
    EXPECT_NE(warm.out.find("\nbound from the cache, not computed again\n"), std::string::npos)
        << warm.out;
    EXPECT_EQ(boundLine(warm), boundLine(cold));
    // The search starts from the same relaxation's depots: the same plan.
    EXPECT_EQ(test_support::readAll(folder.file("plan.txt")), coldPlan);

    // What changes the bound misses; what does not, hits. Without the route
    // text (the JSON solution alone) the search may go beyond the text's
    // limits, but the bound never heeded them: the same entry.
    const struct {
        const char* options;
        bool miss;
    } cases[] = {
        {"--param bound_nodes=0", true},
        {"--param bound_nodes=1999", true},
        {"--depots 2,3,4,5,6", true},
        {"--sliders 10,10,10,10,10,10,10,10 --no-body-check --param neighbours=5", false},
        {"--seed 7 --param relaxation_start=0", false},
        {"--json-only", false},
        {"--json-only --param bound_nodes=1998", true},
    };
    std::size_t kept = 1;
    for (const auto& c : cases) {
        const std::string options = c.options;
        const Outcome run =
            options.starts_with("--json-only")
                ? test_support::runCli(folder, "solve",
                                       "city.dat --json only.json --iterations 2 --force "
                                       "--bound-cache cache" +
                                           options.substr(11))
                : solveCity(folder, c.options);
        ASSERT_EQ(run.status, 0) << c.options << run.err;
        EXPECT_EQ(computed(run), c.miss) << c.options << '\n' << run.out;
        kept += c.miss ? 1 : 0;
        EXPECT_EQ(entries(folder).size(), kept) << c.options;
    }
    const Outcome off = test_support::runCli(
        folder, "solve", "city.dat -o plan --iterations 2 --force --no-bound-cache");
    EXPECT_TRUE(computed(off)) << off.out;
}

TEST(BoundCache, AnEditedEntryIsNeverUsedButComputedAgainAndReplaced) {
    ScratchFolder folder;
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 123456808 -o city.dat").status, 0);
    ASSERT_EQ(solveCity(folder, "").status, 0);
    ASSERT_EQ(entries(folder).size(), 1u);
    const std::string path = entries(folder)[0].string();
    const std::string good = test_support::readAll(path);
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string edits[] = {
        replaced("\"proven\":", "\"proven\":1"),                // a bound raised by hand
        replaced("\"bound_nodes\":2000", "\"bound_nodes\":0"),  // another key, same digest
        replaced("\"bound_version\":3", "\"bound_version\":2"), // written before the bound changed
        good.substr(0, good.size() / 2),                        // cut short
        "",
        replaced("\"sha256\":\"", "\"sha256\":\"0"),
    };
    // The entry but for its seconds, which differ from run to run.
    auto figures = [](const std::string& text) {
        return text.substr(0, text.find("\"cpu_microseconds\""));
    };
    for (const std::string& edited : edits) {
        folder.write("cache/" + entries(folder)[0].filename().string(), edited);
        const Outcome run = solveCity(folder, "");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(computed(run)) << edited << '\n' << run.out;
        const std::string rewritten = test_support::readAll(path);
        EXPECT_EQ(figures(rewritten), figures(good)) << edited;
        EXPECT_NE(rewritten, edited);
    }
    // A whole entry of another key, put where this key's entry goes.
    ASSERT_EQ(solveCity(folder, "--param bound_nodes=0").status, 0);
    ASSERT_EQ(entries(folder).size(), 2u);
    for (const fs::path& other : entries(folder))
        if (other.string() != path) folder.write("cache/" + other.filename().string(), good);
    const Outcome misplaced = solveCity(folder, "--param bound_nodes=0");
    EXPECT_TRUE(computed(misplaced)) << misplaced.out;
}

TEST(BoundCache, AForgedEntryWithItsDigestRecomputedIsCheckedWhereItIsUsed) {
    ScratchFolder folder;
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 123456808 -o city.dat").status, 0);
    const Outcome cold = solveCity(folder, "");
    ASSERT_EQ(cold.status, 0) << cold.err;
    ASSERT_EQ(entries(folder).size(), 1u);
    const std::string path = entries(folder)[0].string();
    const std::string good = test_support::readAll(path);
    const std::string name = "cache/" + entries(folder)[0].filename().string();
    auto figures = [](const std::string& text) {
        return text.substr(0, text.find("\"cpu_microseconds\""));
    };
    for (const bool addsUp : {true, false}) {
        folder.write(name, forged(nlohmann::ordered_json::parse(good), addsUp).dump() + "\n");
        const Outcome run = solveCity(folder, "");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(boundLine(run), boundLine(cold)) << addsUp;
        EXPECT_EQ(run.out.find("optimal"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("warning: city.dat: " + name + ": its lower bound "),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("the bound is not used"), std::string::npos) << run.err;
        EXPECT_EQ(figures(test_support::readAll(path)), figures(good)) << addsUp;
    }
}

// A link planted at an entry's name is refused, and the file it leads to
// keeps its bytes.
TEST(BoundCache, ALinkAtAnEntrysNameIsNeitherReadNorWrittenThrough) {
    ScratchFolder folder;
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 123456808 -o city.dat").status, 0);
    ASSERT_EQ(solveCity(folder, "").status, 0);
    ASSERT_EQ(entries(folder).size(), 1u);
    const fs::path entry = entries(folder)[0];
    folder.write("target.txt", "mine\n");
    fs::remove(entry);
    fs::create_symlink(folder.file("target.txt"), entry);
    const Outcome run = solveCity(folder, "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(computed(run)) << run.out;
    EXPECT_NE(run.err.find("warning: bounds not kept in the cache cache (1 bound): cache/" +
                           entry.filename().string() + ": is a symbolic link"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::is_symlink(entry));
    EXPECT_EQ(test_support::readAll(folder.file("target.txt")), "mine\n");
}

TEST(BoundCache, AnUnwritableCacheFolderWarnsAndTheSolveGoesOn) {
    ScratchFolder folder;
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 123456808 -o city.dat").status, 0);
    // A file where the folder should be: no folder can be made there, even by root.
    const Outcome run = test_support::runCli(
        folder, "solve", "city.dat -o plan --iterations 2 --force --bound-cache city.dat/cache");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("lrpcity-cli solve: warning: bounds not kept in the cache "
                           "city.dat/cache (1 bound): city.dat/cache"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::exists(folder.file("plan.txt")));
}

TEST(SetBounds, BoundKeepsATableTheManifestVouchesForAndSolveAndEvaluateTakeIt) {
    ScratchFolder folder;
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seeds 1..3 -o set").status, 0);
    fs::create_directory(folder.file("plans"));
    const std::string noCache = " --no-bound-cache";
    // evaluate computes a bound only for an instance with a plan.
    ASSERT_EQ(test_support::runCli(folder, "solve",
                                   "set/city-2.dat -o plans/city-2.txt --iterations 1" + noCache)
                  .status,
              0);
    const Outcome before = test_support::runCli(folder, "evaluate", "set plans" + noCache);
    EXPECT_NE(before.err.find("lower bounds: 1 computed"), std::string::npos) << before.err;

    const Outcome bound = test_support::runCli(folder, "bound", "set" + noCache);
    ASSERT_EQ(bound.status, 0) << bound.err;
    EXPECT_NE(test_support::readAll(folder.file("set/manifest.json")).find("\"bounds\""),
              std::string::npos);
    EXPECT_EQ(test_support::runCli(folder, "verify", "set").status, 0);
    const Outcome again = test_support::runCli(folder, "bound", "set" + noCache);
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("bounds.json: exists; give --force"), std::string::npos) << again.err;

    const Outcome scored =
        test_support::runCli(folder, "evaluate", "set plans --csv scores.csv" + noCache);
    EXPECT_NE(
        scored.err.find("lower bounds: 0 computed (0.0 CPU s), 0 from the cache, 3 from the set"),
        std::string::npos)
        << scored.err;
    const Outcome solved =
        test_support::runCli(folder, "solve", "set -o all --iterations 1" + noCache);
    ASSERT_EQ(solved.status, 0) << solved.err;
    const std::string results = test_support::readAll(folder.file("all/results.csv"));
    // A plan that reaches the table's bound is called optimal only once the
    // bound was computed again: that row's bound is a computed one.
    std::istringstream lines(results.substr(results.find('\n') + 1));
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(
            line.find(line.find(",optimal,") != std::string::npos ? ",computed," : ",0.000,set,"),
            std::string::npos)
            << line;

    // A table that is not the one the manifest names is not used.
    std::string table = test_support::readAll(folder.file("set/bounds.json"));
    table.insert(table.find("\"proven\":") + 9, "1");
    folder.write("set/bounds.json", table);
    const Outcome verified = test_support::runCli(folder, "verify", "set");
    EXPECT_EQ(verified.status, 1);
    EXPECT_NE(verified.out.find("set/bounds.json: SHA-256 differs from the manifest\n"),
              std::string::npos)
        << verified.out;
    const Outcome edited = test_support::runCli(folder, "evaluate", "set plans" + noCache);
    EXPECT_NE(edited.err.find("set/bounds.json: SHA-256 differs from the manifest"),
              std::string::npos)
        << edited.err;
    EXPECT_NE(edited.err.find("lower bounds: 1 computed"), std::string::npos) << edited.err;
    // bound --force says so too, as every command that meets the table does.
    const Outcome replaced = test_support::runCli(folder, "bound", "set --force" + noCache);
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(replaced.err.find("lrpcity-cli bound: warning: set/bounds.json: SHA-256 differs "
                                "from the manifest"),
              std::string::npos)
        << replaced.err;
}

// A set's table is handed to others, so bound computes every bound it lists:
// forged cache entries are not copied into it. A forged table whose digests
// were all recomputed is checked where solve and evaluate use it.
TEST(SetBounds, ForgedBoundsAreNotCopiedIntoASetNorTakenFromItsTable) {
    ScratchFolder folder;
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seeds 1..2 -o set").status, 0);
    ASSERT_EQ(test_support::runCli(folder, "bound", "set --bound-cache cache").status, 0);
    const std::string honest = test_support::readAll(folder.file("set/bounds.json"));
    ASSERT_EQ(entries(folder).size(), 2u);
    for (const fs::path& entry : entries(folder))
        folder.write(
            "cache/" + entry.filename().string(),
            forged(nlohmann::ordered_json::parse(test_support::readAll(entry)), true).dump() +
                "\n");
    const Outcome again = test_support::runCli(folder, "bound", "set --force --bound-cache cache");
    ASSERT_EQ(again.status, 0) << again.err;
    auto provenOf = [](const std::string& table) {
        std::vector<int64_t> proven;
        // Kept in a variable: a range over a member of a temporary outlives it.
        const nlohmann::ordered_json document = nlohmann::ordered_json::parse(table);
        for (const auto& entry : document["bounds"])
            proven.push_back(entry["bound"]["proven"].get<int64_t>());
        return proven;
    };
    EXPECT_EQ(provenOf(test_support::readAll(folder.file("set/bounds.json"))), provenOf(honest));

    forgeSetBounds(folder, "set");
    const Outcome solved =
        test_support::runCli(folder, "solve", "set -o plans --iterations 2 --no-bound-cache");
    ASSERT_EQ(solved.status, 0) << solved.err;
    EXPECT_NE(solved.err.find("warning: set/city-1.dat: set/bounds.json: its lower bound "),
              std::string::npos)
        << solved.err;
    const std::string results = test_support::readAll(folder.file("plans/results.csv"));
    EXPECT_EQ(results.find(",-"), std::string::npos) << results; // no negative gap
    const Outcome scored =
        test_support::runCli(folder, "evaluate", "set plans --csv scores.csv --no-bound-cache");
    ASSERT_EQ(scored.status, 0) << scored.err;
    EXPECT_NE(scored.err.find("set/city-2.dat: set/bounds.json: its lower bound "),
              std::string::npos)
        << scored.err;
    EXPECT_EQ(test_support::readAll(folder.file("scores.csv")).find(",-"), std::string::npos);
}

// A reference library's table may hold a bound proven elsewhere, above the
// one computed: bound --best-known lists it, and solve and evaluate on the set
// then report it (one bound and one gap per instance), while the search keeps
// the computed relaxation, the only one it can check an optimal stop with.
TEST(SetBounds, ABestKnownTablesHigherBoundIsListedAndReportedBySolveAndEvaluate) {
    ScratchFolder folder;
    const std::string noCache = " --no-bound-cache";
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seeds 1..2 -o set").status, 0);
    ASSERT_EQ(test_support::runCli(folder, "solve", "set -o first --iterations 1" + noCache).status,
              0);
    // The table's frozen manifest beside it, as the repository keeps one.
    std::filesystem::create_directories(folder.file("library"));
    std::filesystem::copy_file(folder.file("set/manifest.json"), folder.file("library/manifest.json"));
    ASSERT_EQ(
        test_support::runCli(folder, "reference", "submit set first --best-known bk.csv").status,
        0);
    std::vector<reference::BestKnownRow> rows = reference::readBestKnown(folder.file("bk.csv"));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0].lowerBound && *rows[0].lowerBound < rows[0].cost - 100);
    const problem::Cents recorded = rows[0].cost - 100; // a cent per unit below the plan
    rows[0].lowerBound = recorded;
    folder.write("bk.csv", reference::formatBestKnown(rows));

    const Outcome listed =
        test_support::runCli(folder, "bound", "set --best-known bk.csv" + noCache);
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find(", 1 raised to bk.csv's"), std::string::npos) << listed.out;
    const std::string expected = "," + problem::formatCents(recorded) + ",";
    const Outcome solved =
        test_support::runCli(folder, "solve", "set -o again --iterations 1" + noCache);
    ASSERT_EQ(solved.status, 0) << solved.err;
    const std::string results = test_support::readAll(folder.file("again/results.csv"));
    EXPECT_NE(results.find(expected), std::string::npos) << results;
    ASSERT_EQ(
        test_support::runCli(folder, "evaluate", "set again --csv scores.csv" + noCache).status, 0);
    EXPECT_NE(test_support::readAll(folder.file("scores.csv")).find(expected), std::string::npos);

    // A bound beyond what a bounds table holds is refused before anything
    // is written, not listed for its own reader to drop.
    const std::string listedTable = test_support::readAll(folder.file("set/bounds.json"));
    rows[0].openingCost = rows[0].vehicleCost = 0;
    rows[0].cost = rows[0].length = bounds::kLargestBoundCents + 200;
    rows[0].lowerBound = bounds::kLargestBoundCents + 100;
    folder.write("bk.csv", reference::formatBestKnown(rows));
    const Outcome huge =
        test_support::runCli(folder, "bound", "set --force --best-known bk.csv" + noCache);
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.err.find("bk.csv: the lower_bound of city-1.dat, 45035996273705.96, is above "
                            "the largest a bounds table holds"),
              std::string::npos)
        << huge.err;
    EXPECT_EQ(test_support::readAll(folder.file("set/bounds.json")), listedTable);
}

// A relaxation whose helper died left the separate bounds: that bound is
// not what the next run would compute, so neither the cache nor a set's
// table keeps it.
TEST(BoundCache, ABoundWhoseRelaxationFailedIsNeitherCachedNorListed) {
    if (!solve::relaxationRunsInHelperProcess())
        GTEST_SKIP() << "this build solves the relaxation in its own process, with no helper";

    ASSERT_TRUE(kUserCacheOff);
    ScratchFolder folder;
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 123456790 -o city.dat").status, 0);
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seeds 1..2 -o set").status, 0);
    ::setenv("LRPCITY_TEST_RELAXATION_SIGNAL", "9", 1);
    const Outcome failed = solveCity(folder, "");
    const Outcome listed = test_support::runCli(folder, "bound", "set --bound-cache cache");
    ::unsetenv("LRPCITY_TEST_RELAXATION_SIGNAL");
    EXPECT_EQ(failed.status, 0) << failed.err;
    EXPECT_NE(failed.err.find("separate bounds"), std::string::npos) << failed.err;
    EXPECT_TRUE(entries(folder).empty());
    EXPECT_NE(listed.status, 0);
    EXPECT_NE(listed.err.find("separate bounds"), std::string::npos) << listed.err;
    EXPECT_FALSE(fs::exists(folder.file("set/bounds.json")));
    // Once the helper works, the bound is computed and kept.
    EXPECT_TRUE(computed(solveCity(folder, "")));
    EXPECT_EQ(entries(folder).size(), 1u);
}

} // namespace lrp
