// Reading sets back: verify finds every kind of damage, merge joins parts,
// and an instance file's figures are never those of another city.
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/instance_build.hpp"
#include "sets/manifest_merge.hpp"
#include "sets/set_builder.hpp"
#include "sets/set_verifier.hpp"
#include "sets/stats_loader.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lrp::sets {

using test_support::readAll;
using test_support::ScratchFolder;

namespace {

// Leaves the sliders at the request's default, which the expected lines below print as 10 in all
// eight places. Besides the instance files, the set gets a manifest.json that the later tests
// damage, replace or merge.
SetResult buildInto(const std::string& folder, int32_t first, int32_t last) {
    SetRequest r;
    r.folder = folder;
    r.seeds = SeedSequence::range(first, last);
    r.jobs = 2;
    r.durable = false;
    return buildSet(r);
}

// Builds one instance in memory and returns its bytes, without touching a folder or a manifest.
// That lets a test put a well-formed instance where the manifest does not expect it. Each call has
// its own store and random source, so nothing carries over from an earlier call.
std::string instanceText(int32_t seed, const SliderPositions& sliders, const std::string& name) {
    auto store = Store::create();
    RandomSource random;
    return buildInstance(*store, random, parametersFromSliders(sliders), seed, name).bytes;
}

// An empty list gives an empty text, so comparing the result with "" checks that nothing was
// reported and, on failure, prints the lines that were.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Only the fifth slider differs from the default, which is enough to make another instance of the
// same seed.
constexpr SliderPositions kOneWayOff{10, 10, 10, 10, 0, 10, 10, 10};

} // namespace

TEST(VerifySet, AnUntouchedSetPasses) {
    ScratchFolder folder;
    buildInto(folder.file("set"), 1, 12);
    const VerifyResult result = verifySet(folder.file("set"), 2);
    // Seeds 1 to 12 make twelve instances; the manifest beside them is not counted.
    EXPECT_EQ(result.checked, 12);
    EXPECT_EQ(joined(result.mismatches), "");
}

// Each case damages a set of eight in one way and expects exactly one line, even where both the
// hash and the rebuilt instance disagree.
TEST(VerifySet, EachDamageIsOneLineNamingTheFile) {
    struct Case {
        const char* what;
        std::function<void(const ScratchFolder&)> damage;
        // Matched as a beginning only, so a case can stop before details such as the line number
        // after "(line ".
        const char* line; // expected in the one line, after the set's path
    };
    const Case cases[] = {
        {"one changed byte",
         [](const ScratchFolder& f) {
             // Overwrites the 'A' in place, so the length and the line ends stay as they were. The
             // text must be in the file: find would otherwise return npos, which is no valid
             // index.
             std::string text = readAll(f.file("set/city-3.dat"));
             text[text.find("Arc =   2")] = 'a';
             f.write("set/city-3.dat", text);
         },
         "/city-3.dat: SHA-256 differs from the manifest; not the instance of seed 3 with "
         "sliders 10,10,10,10,10,10,10,10 (line "},
        {"made with other sliders, manifest row and all",
         [](const ScratchFolder& f) {
             // Same seed and same file name, but other sliders: the file is well formed, and still
             // both its hash and its comparison with the rebuilt instance fail. The two findings
             // share one line.
             f.write("set/city-4.dat", instanceText(4, kOneWayOff, "city-4.dat"));
         },
         "/city-4.dat: SHA-256 differs from the manifest; not the instance of seed 4"},
        {"gone", [](const ScratchFolder& f) { std::filesystem::remove(f.file("set/city-5.dat")); },
         "/city-5.dat: no such file (listed in the manifest)"},
        // Read without waiting: a fifo would hold verify for ever.
        {"a fifo in its place",
         [](const ScratchFolder& f) {
             // The listed file has to go first, since mkfifo fails on a path that exists.
             std::filesystem::remove(f.file("set/city-5.dat"));
             ::mkfifo(f.file("set/city-5.dat").c_str(), 0600);
         },
         "/city-5.dat: is not a regular file (a device, a fifo or a socket) (listed in the "
         "manifest)"},
        // A link could lead anywhere (a file only root may read): never followed.
        {"a link in its place",
         [](const ScratchFolder& f) {
             std::filesystem::remove(f.file("set/city-5.dat"));
             // The target normally exists and is a regular file, so following the link would lead
             // to another message than the one expected here.
             std::filesystem::create_symlink("/etc/passwd", f.file("set/city-5.dat"));
         },
         "/city-5.dat: is a symbolic link, which is not followed here (listed in the manifest)"},
        {"a temporary file an interrupted run left",
         [](const ScratchFolder& f) { f.write("set/.city-3.dat.part7", "half"); },
         "/.city-3.dat.part7: a temporary file an interrupted run left behind; delete it"},
        {"one more",
         [](const ScratchFolder& f) {
             // A proper instance under a name that fits its seed, but the set was built from seeds
             // 1 to 8. Being well formed does not excuse a file from being listed.
             f.write("set/city-99.dat", instanceText(99, kDefaultSliders, "city-99.dat"));
         },
         "/city-99.dat: not listed in the manifest"},
        {"line ends",
         [](const ScratchFolder& f) {
             std::string text = readAll(f.file("set/city-6.dat"));
             // Drops only the first carriage return, so one line ends in a bare line feed while
             // all the words stay the same. The message then speaks of line ends instead of giving
             // a line number.
             text.erase(text.find('\r'), 1);
             f.write("set/city-6.dat", text);
         },
         "/city-6.dat: SHA-256 differs from the manifest; not the instance of seed 6 with "
         "sliders 10,10,10,10,10,10,10,10 (its line ends differ)"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one damage from adding a line to the next.
        ScratchFolder folder;
        buildInto(folder.file("set"), 1, 8);
        c.damage(folder);
        const VerifyResult result = verifySet(folder.file("set"), 2);
        // An ASSERT, because the first mismatch is read right after it.
        ASSERT_EQ(result.mismatches.size(), 1u) << c.what << "\n" << joined(result.mismatches);
        // rfind with position 0 looks only at the very start, so this asks whether the line begins
        // with the set's path and the expected words.
        EXPECT_EQ(result.mismatches[0].rfind(folder.file("set") + c.line, 0), 0u)
            << c.what << "\n"
            << result.mismatches[0];
    }
}

// A set made with other sliders, whose manifest claims the default ones:
// the hashes agree, the rebuilt instances do not.
TEST(VerifySet, ManifestClaimingOtherSlidersFails) {
    ScratchFolder folder;
    SetRequest r;
    r.folder = folder.file("set");
    r.seeds = SeedSequence::range(1, 3);
    r.sliders = kOneWayOff;
    r.durable = false;
    SetResult result = buildSet(r);
    // Only the sliders change in the rows; the hashes remain those of the files on disk.
    // Rebuilding each instance from its row is then the one check that can notice.
    for (ManifestRow& row : result.manifest.rows)
        row.sliders = kDefaultSliders;
    // The last argument allows the manifest that buildSet left to be replaced; with false, writing
    // over one throws, as the merge test below shows.
    writeManifest(result.manifest, folder.file("set"), true);
    const VerifyResult verdict = verifySet(folder.file("set"), 1);
    ASSERT_EQ(verdict.mismatches.size(), 3u);
    // The line goes straight from the file name to the instance, with no word on SHA-256, which
    // shows that the hash check passed.
    EXPECT_NE(verdict.mismatches[0].find("city-1.dat: not the instance of seed 1 with sliders "
                                         "10,10,10,10,10,10,10,10 (line 7: expected 'Arcs "),
              std::string::npos)
        << verdict.mismatches[0];
}

// A manifest that is a fifo or a link is refused at once, by verify and by
// merge alike, instead of being waited on or followed.
TEST(VerifySet, ManifestMustBeARegularFileOfTheFolder) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> replace;
        const char* failure; // after the manifest's path
    };
    const Case cases[] = {
        {"a fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         ": is not a regular file (a device, a fifo or a socket)"},
        {"a link",
         [](const std::string& path) { std::filesystem::create_symlink("/etc/passwd", path); },
         ": is a symbolic link, which is not followed here"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        buildInto(folder.file("set"), 1, 2);
        const std::string manifest = folder.file("set/manifest.json");
        std::filesystem::remove(manifest);
        c.replace(manifest);
        // These words stand if a call returns without throwing, so the comparisons below fail and
        // show which of the two accepted the manifest.
        std::string verified = "verified", merged = "merged";
        try {
            verifySet(folder.file("set"), 1);
        } catch (const InputOutputError& e) {
            verified = placedEnglishText(e);
        }
        try {
            mergeManifests({folder.file("set")}, "v", "c");
        } catch (const InputOutputError& e) {
            merged = placedEnglishText(e);
        }
        EXPECT_EQ(verified, manifest + c.failure) << c.what;
        EXPECT_EQ(merged, manifest + c.failure) << c.what;
    }
}

TEST(MergeManifests, PartsJoinIntoOneVerifiedSet) {
    ScratchFolder folder;
    buildInto(folder.file("a"), 1, 5);
    buildInto(folder.file("b"), 6, 9);
    std::filesystem::create_directory(folder.file("all"));
    // Only the .dat files are copied. The parts' own manifests stay behind, so the joined folder
    // has none when the merged one is written with overwriting off.
    for (const char* part : {"a", "b"})
        for (const auto& entry : std::filesystem::directory_iterator(folder.file(part)))
            if (entry.path().extension() == ".dat")
                std::filesystem::copy(entry.path(), folder.file("all") / entry.path().filename());
    // A part may be given as its folder or as the path of its manifest.
    const Manifest merged = mergeManifests(
        {folder.file("a"), folder.file("b/manifest.json"), folder.file("a")}, "v", "merge");
    ASSERT_EQ(merged.rows.size(), 9u); // a twice: the same rows are kept once
    // Five rows come from the first part, so index 5 is the first row of the second, seed 6.
    EXPECT_EQ(merged.rows[5].seed, 6);
    // Every argument is recorded, the repeated one too, although its rows are not added again.
    EXPECT_EQ(merged.mergedFrom.size(), 3u);
    writeManifest(merged, folder.file("all"), false);
    EXPECT_EQ(joined(verifySet(folder.file("all"), 2).mismatches), "");
    // The first write left a manifest there, so the same call must now refuse.
    EXPECT_THROW(writeManifest(merged, folder.file("all"), false), InputOutputError);
}

// Both sets use the names city-1.dat to city-3.dat, but the sliders make different instances.
// Unlike the repeated part above, these rows cannot be folded into one.
TEST(MergeManifests, OneNameTwoInstancesIsRefused) {
    ScratchFolder folder;
    buildInto(folder.file("a"), 1, 3);
    SetRequest other;
    other.folder = folder.file("b");
    other.seeds = SeedSequence::range(1, 3);
    other.sliders = kOneWayOff;
    other.durable = false;
    buildSet(other);
    try {
        mergeManifests({folder.file("a"), folder.file("b")}, "v", "merge");
        // Reached only if the merge returns, which would mean that the conflict went unnoticed.
        ADD_FAILURE();
    } catch (const InputOutputError& error) {
        // The later part is named first, as the one that disagrees, followed by the part that had
        // listed the name before.
        EXPECT_EQ(std::string(error.what()),
                  folder.file("b") + "/manifest.json: city-1.dat is listed differently in " +
                      folder.file("a") + "/manifest.json; expected parts with distinct file names");
    }
}

TEST(StatsLoader, FiguresOnlyForTheCityTheFileHolds) {
    ScratchFolder folder;
    const std::string text = instanceText(123456790, kDefaultSliders, "city.dat");
    // Renamed, or reduced to its seed, the file still stands for its city.
    const FileStats renamed = loadFileStats(folder.write("other-name.dat", text), kDefaultSliders);
    EXPECT_EQ(renamed.seed, 123456790);
    EXPECT_EQ(renamed.stats.nodes, 76);
    // With nothing but the seed in the file, the figures can only come from building the instance
    // with the given sliders, and must equal those of the full file.
    EXPECT_EQ(loadFileStats(folder.write("seed.dat", "123456790\r\n"), kDefaultSliders).stats,
              renamed.stats);

    folder.write("sliders.dat", text);
    // The file's body belongs to the default sliders, so asking for its figures with others is
    // refused. Passing false as the third argument, as below, lets the same file through.
    EXPECT_THROW(loadFileStats(folder.file("sliders.dat"), kOneWayOff), InstanceBodyError);
    EXPECT_NO_THROW(loadFileStats(folder.file("sliders.dat"), kOneWayOff, false));

    struct Case {
        std::string name, text;
        SliderPositions sliders;
        const char* message;
    };
    // The two cases fail at different stages: the first is no number at all, while the second is a
    // valid seed whose instance cannot be built with every slider at 20.
    const Case cases[] = {
        {"letters.dat", "abc\r\n", kDefaultSliders,
         ":1: expected a whole number (a signed 32-bit integer), found \"abc\""},
        {"depots.dat",
         "123456833\r\n",
         {20, 20, 20, 20, 20, 20, 20, 20},
         ": its seed builds no instance with sliders 20,20,20,20,20,20,20,20: needs more than 50 "
         "depots"},
    };
    for (const Case& c : cases) {
        try {
            loadFileStats(folder.write(c.name, c.text), c.sliders);
            ADD_FAILURE() << c.name;
        } catch (const Error& error) {
            // Compares the beginning only, starting with the path of the file just written, so
            // that both the place and the reason are checked.
            EXPECT_EQ(placedEnglishText(error).rfind(folder.file(c.name) + c.message, 0), 0u)
                << placedEnglishText(error);
        }
    }
}

} // namespace lrp::sets
