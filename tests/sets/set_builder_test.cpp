// Building sets: files identical whatever the number of workers, size
// classes chosen in seed order, names never reused or overwritten, failures
// listed while the other instances are written.
#include "files/failing_disk.hpp"
#include "files/ordinary_user.hpp"
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/instance_build.hpp"
#include "sets/manifest_merge.hpp"
#include "sets/set_builder.hpp"
#include "sets/set_files.hpp"
#include "sets/sha256.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lrp::sets {

using test_support::readAll;
using test_support::ScratchFolder;

namespace {

SetRequest request(const std::string& folder, SeedSequence seeds, int jobs = 2) {
    SetRequest r;
    r.folder = folder;
    r.seeds = std::move(seeds);
    r.jobs = jobs;
    r.durable = false; // the tests' files need not reach the disk
    return r;
}

// What a single-seed run writes: a fresh store, nothing left from another
// instance.
BuiltInstance alone(int32_t seed, const SliderPositions& sliders, const std::string& name) {
    auto store = Store::create();
    RandomSource random;
    return buildInstance(*store, random, parametersFromSliders(sliders), seed, name);
}

} // namespace

TEST(SetBuilder, FilesAreTheSameWhateverTheNumberOfJobs) {
    ScratchFolder folder;
    const SetResult one = buildSet(request(folder.file("one"), SeedSequence::series(1, 40), 1));
    const SetResult three = buildSet(request(folder.file("three"), SeedSequence::series(1, 40), 3));
    ASSERT_EQ(one.manifest.rows.size(), 40u);
    EXPECT_EQ(three.manifest.rows, one.manifest.rows);
    for (std::size_t i = 0; i < one.manifest.rows.size(); ++i) {
        const ManifestRow& row = one.manifest.rows[i];
        EXPECT_EQ(row.seed, kSeriesSeedBase + 1 + static_cast<int32_t>(i));
        const std::string bytes = readAll(folder.file("one/" + row.file));
        EXPECT_EQ(bytes, readAll(folder.file("three/" + row.file))) << row.file;
        const BuiltInstance single = alone(row.seed, kDefaultSliders, row.file);
        EXPECT_EQ(bytes, single.bytes) << row.file;
        EXPECT_EQ(row.stats, single.stats) << row.file;
        EXPECT_EQ(row.sha256, sha256Hex(bytes)) << row.file;
    }
    EXPECT_EQ(readAll(folder.file("one/manifest.json")), formatManifestJson(one.manifest));
    EXPECT_EQ(readAll(folder.file("one/manifest.csv")), formatManifestCsv(one.manifest));
}

// The largest city with every probability at 1 needs more than 50 depots;
// a worker's store, left half-built by it, must not leak into the next file.
TEST(SetBuilder, FailedSeedsAreListedAndTheOthersWritten) {
    ScratchFolder folder;
    SetRequest r = request(folder.file("set"),
                           SeedSequence::listed({123456790, 123456833, 123456791, 123456792}), 1);
    r.sliders = {20, 20, 20, 20, 20, 20, 20, 20};
    const SetResult result = buildSet(r);
    ASSERT_FALSE(result.manifest.failed.empty());
    EXPECT_EQ(result.manifest.failed[0].seed, 123456833);
    EXPECT_EQ(result.manifest.failed[0].error,
              "needs more than 50 depots to cover its task quantities (an instance holds at most "
              "50); other sliders may build it");
    EXPECT_EQ(result.manifest.rows.size() + result.manifest.failed.size(), 4u);
    for (const ManifestRow& row : result.manifest.rows)
        EXPECT_EQ(readAll(folder.file("set/" + row.file)),
                  alone(row.seed, r.sliders, row.file).bytes)
            << row.file;
    // The rows' files and the two manifests; no temporary file stays.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("set")), {}),
              static_cast<long>(result.manifest.rows.size() + 2));
}

TEST(SetBuilder, SizeClassesAreChosenInSeedOrder) {
    SizeFilter filter;
    filter.nodes = Bounds{100, 200};
    filter.depots = Bounds{3, 50};
    // The kept seeds and the scan length, found the slow and obvious way.
    std::vector<int32_t> expected;
    int64_t scanned = 0;
    for (int32_t seed = 1; expected.size() < 6; ++seed, ++scanned)
        if (filter.keeps(alone(seed, kDefaultSliders, "").stats)) expected.push_back(seed);

    for (int jobs : {1, 2}) {
        ScratchFolder folder;
        SetRequest r = request(folder.file("set"), SeedSequence::range(1, 100000), jobs);
        r.filter = filter;
        r.count = 6;
        r.names = NamePattern("c{index:2}.dat");
        const SetResult result = buildSet(r);
        EXPECT_EQ(result.scanned, scanned);
        ASSERT_EQ(result.manifest.rows.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ManifestRow& row = result.manifest.rows[i];
            EXPECT_EQ(row.seed, expected[i]);
            EXPECT_EQ(row.file, "c0" + std::to_string(i + 1) + ".dat");
            EXPECT_TRUE(filter.keeps(row.stats));
        }
        EXPECT_EQ(folder.listing(), "set;");
    }
}

// A count met on a scan round's last seed, or on the next round's first (the
// first round is eight seeds per job): the scan stops there and keeps exactly
// the first seeds.
TEST(SetBuilder, ACountMetAtARoundsEdgeKeepsTheFirstSeeds) {
    for (int jobs : {1, 2}) {
        for (int64_t count : {8 * jobs, 8 * jobs + 1}) {
            ScratchFolder folder;
            SetRequest r = request(folder.file("set"), SeedSequence::range(1, 100000), jobs);
            r.count = count;
            const SetResult result = buildSet(r);
            EXPECT_EQ(result.scanned, count) << jobs << " jobs";
            ASSERT_EQ(static_cast<int64_t>(result.manifest.rows.size()), count) << jobs << " jobs";
            for (int64_t i = 0; i < count; ++i)
                EXPECT_EQ(result.manifest.rows[static_cast<std::size_t>(i)].seed, i + 1);
        }
    }
}

TEST(SetBuilder, NothingIsReplacedUnlessAsked) {
    ScratchFolder folder;
    const std::string set = folder.file("set");
    std::filesystem::create_directory(set);
    folder.write("set/city-5.dat", "mine");
    try {
        buildSet(request(set, SeedSequence::range(1, 9)));
        ADD_FAILURE();
    } catch (const InputOutputError& error) {
        EXPECT_EQ(std::string(error.what()),
                  set + "/city-5.dat: exists already; not replaced without --force");
    }
    EXPECT_EQ(readAll(set + "/city-5.dat"), "mine");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(set), {}), 1);

    SetRequest again = request(set, SeedSequence::range(1, 9));
    again.replace = true;
    EXPECT_EQ(buildSet(again).manifest.rows.size(), 9u);
    EXPECT_EQ(readAll(set + "/city-5.dat"), alone(5, kDefaultSliders, "city-5.dat").bytes);
    // A second run is refused by its first name: the manifest, too, is kept.
    EXPECT_THROW(buildSet(request(set, SeedSequence::range(10, 10))), InputOutputError);
}

TEST(SetBuilder, TwoInstancesNeverShareAName) {
    ScratchFolder folder;
    try {
        buildSet(request(folder.file("parts/set"), SeedSequence::listed({5, 6, 5})));
        ADD_FAILURE();
    } catch (const InputOutputError& error) {
        EXPECT_NE(std::string(error.what()).find("city-5.dat: two instances"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(folder.listing(), "") << "a refused set leaves no folder behind";
    SetRequest byIndex = request(folder.file("set"), SeedSequence::listed({5, 6, 5}));
    byIndex.names = NamePattern("{index}-{seed}.dat");
    EXPECT_EQ(buildSet(byIndex).manifest.rows[2].file, "3-5.dat");
}

// A set folder has a manifest only while it describes the files beside it:
// a rerun removes the old one before its first file, and a stopped run
// leaves none. The next successful run clears the temporary files a stopped
// one left.
TEST(SetBuilder, ManifestOnlyWhileItDescribesTheFiles) {
    ScratchFolder folder;
    const std::string set = folder.file("set");
    buildSet(request(set, SeedSequence::range(1, 4)));
    folder.write("set/.city-2.dat.part9", "half");
    SetRequest rerun = request(set, SeedSequence::range(1, 4));
    rerun.replace = true;
    {
        test_support::FileSizeLimit full(1000); // no instance file fits
        EXPECT_THROW(buildSet(rerun), InputOutputError);
    }
    EXPECT_FALSE(std::filesystem::exists(set + "/manifest.json"));
    EXPECT_FALSE(std::filesystem::exists(set + "/manifest.csv"));
    buildSet(rerun);
    EXPECT_EQ(folder.listing(), "set;");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(set), {}), 6)
        << "four instances and the manifest's two files, no temporary file";
}

TEST(SetBuilder, SecondRunIntoAFolderIsRefused) {
    ScratchFolder folder;
    const std::string set = folder.file("set");
    std::filesystem::create_directory(set);
    SetFolder first(set, false);
    first.lock();
    try {
        buildSet(request(set, SeedSequence::range(1, 2)));
        ADD_FAILURE() << "two runs wrote into one folder";
    } catch (const InputOutputError& error) {
        EXPECT_EQ(placedEnglishText(error),
                  set + ": another lrpcity-cli run is writing into this folder; run again once "
                        "it has ended");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(set), {}), 0);
}

// --force replaces what the user may write, keeping its mode, and refuses
// what the user may not write, before any file is written.
TEST(SetBuilder, ReplacingFollowsTheSingleFileRules) {
    const auto outcome = test_support::asOrdinaryUser([] {
        ScratchFolder folder;
        const std::string set = folder.file("set");
        SetRequest r = request(set, SeedSequence::range(1, 2));
        buildSet(r);
        ::chmod((set + "/city-1.dat").c_str(), 0640);
        ::chmod((set + "/city-2.dat").c_str(), 0444);
        folder.write("set/city-2.dat.keep", "");
        r.replace = true;
        std::string failure = "replaced";
        try {
            buildSet(r);
        } catch (const InputOutputError& e) {
            failure = placedEnglishText(e).substr(set.size());
        }
        ::chmod((set + "/city-2.dat").c_str(), 0644);
        const bool manifestKept = std::filesystem::exists(set + "/manifest.json");
        buildSet(r);
        struct stat info {};
        ::stat((set + "/city-1.dat").c_str(), &info);
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", info.st_mode & 07777);
        // A merged manifest follows the same rule.
        ::chmod((set + "/manifest.json").c_str(), 0444);
        const std::string csv = readAll(set + "/manifest.csv");
        std::string merged = "merged";
        try {
            writeManifest(readManifest(set), set, true);
        } catch (const InputOutputError& e) {
            merged = placedEnglishText(e).substr(set.size());
        }
        return failure + "|" + (manifestKept ? "manifest kept" : "manifest gone") + "|" + mode +
               "|" + merged +
               (readAll(set + "/manifest.csv") == csv ? "|csv kept" : "|csv changed");
    });
    if (!outcome) GTEST_SKIP() << "no user without the right to write every file";
    EXPECT_EQ(*outcome, "/city-2.dat: permission denied|manifest kept|0640|/manifest.json: "
                        "permission denied|csv kept");
}

} // namespace lrp::sets
