// The set commands as a script runs them: generate a set, verify it, print
// the figures of its files, merge the manifests of two parts.
#include "cli/cli_runner.hpp"
#include "test_paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace lrp {

using test_support::Outcome;
using test_support::readAll;
using test_support::runCli;
using test_support::ScratchFolder;

// The steps share one folder and build on each other: the set must exist before verify, and
// city-7.dat is overwritten halfway, so the info calls after that see a file holding nothing but
// its seed. Moving the overwrite up would break the first verify.
TEST(SetCommands, GenerateVerifyAndInfo) {
    ScratchFolder folder;
    // Both ends of a seed range count: 1..20 gives the 20 instances that verify reports below.
    const Outcome made = runCli(folder, "generate", "--seeds 1..20 -o set --jobs 2");
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, ""); // no progress line when standard error is no terminal
    const Outcome verified = runCli(folder, "verify", "set");
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
    EXPECT_EQ(verified.out, "verified 20 instances in set: every file matches its manifest row "
                            "and rebuilds byte for byte\n");

    // The seed is still 7, as the name and the manifest say; only the bytes differ. Verify must
    // therefore compare the content and not be content with a matching seed.
    folder.write("set/city-7.dat", "7\r\n");
    const Outcome caught = runCli(folder, "verify", "set --jobs 1");
    EXPECT_EQ(caught.status, 1);
    // rfind with position 0 can match only at the start, so it gives 0 for a text that begins this
    // way and npos otherwise. What follows the seed in the message is left open.
    EXPECT_EQ(caught.out.rfind("set/city-7.dat: SHA-256 differs from the manifest; not the "
                               "instance of seed 7",
                               0),
              0u)
        << caught.out;

    // info's CSV rows are the manifest's, but for the folder in the name.
    const Outcome info = runCli(folder, "info", "set/city-1.dat set/city-2.dat --csv");
    EXPECT_EQ(info.status, 0) << info.err;
    const std::string manifest = readAll(folder.file("set/manifest.csv"));
    // The leading newline ties the name to the start of a line and the + 1 steps over it, so row2
    // begins with "city-2.dat,". If the row were absent, npos + 1 would wrap to 0 and row2 would
    // begin with the manifest's first line instead.
    const std::string row2 = manifest.substr(manifest.find("\ncity-2.dat,") + 1);
    // The row is cut after its own newline, so the comparison covers every column to the end of
    // the line, with "set/" put before the name.
    EXPECT_NE(info.out.find("\nset/" + row2.substr(0, row2.find('\n') + 1)), std::string::npos)
        << info.out;

    // A seed-only file is read as its seed; one made with other sliders is refused.
    const Outcome table = runCli(folder, "info",
                                 "set/city-7.dat set/city-8.dat --sliders "
                                 "10,10,10,10,0,10,10,10");
    // One refused file makes the status 1, but the table is still printed for the other:
    // city-7.dat has only a seed, so no line of it can disagree with the sliders, while city-8.dat
    // was generated without them.
    EXPECT_EQ(table.status, 1);
    EXPECT_NE(table.out.find("set/city-7.dat "), std::string::npos) << table.out;
    // --sliders wins over the manifest, which is said.
    EXPECT_NE(table.err.find("lrpcity-cli info: warning: set/city-8.dat: --sliders "
                             "10,10,10,10,0,10,10,10 differ from set/manifest.json"),
              std::string::npos)
        << table.err;
    EXPECT_NE(table.err.find("lrpcity-cli info: set/city-8.dat: line 7 differs from the instance "
                             "its seed rebuilds with --sliders 10,10,10,10,0,10,10,10\n"),
              std::string::npos)
        << table.err;
}

// A set folder stands for the files its manifest lists, each rebuilt with the
// sliders of its row, whatever --sliders says.
TEST(SetCommands, InfoAndExportTakeASetFolder) {
    ScratchFolder folder;
    ASSERT_EQ(
        runCli(folder, "generate", "--seeds 1..3 --sliders 10,10,10,10,0,10,10,10 -o set").status,
        0);
    // No --sliders here, although the set was made with some: the rows can agree with the manifest
    // only if info takes the sliders from there.
    const Outcome info = runCli(folder, "info", "set --csv");
    EXPECT_EQ(info.status, 0) << info.err;
    const std::string manifest = readAll(folder.file("set/manifest.csv"));
    for (const char* file : {"city-1.dat,", "city-2.dat,", "city-3.dat,"}) {
        const std::string row = manifest.substr(manifest.find(std::string("\n") + file) + 1);
        EXPECT_NE(info.out.find("\nset/" + row.substr(0, row.find('\n') + 1)), std::string::npos)
            << file << "\n"
            << info.out;
    }

    const Outcome exported = runCli(folder, "export", "set --to json -o out");
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "out/city-1.json\nout/city-2.json\nout/city-3.json\n");
    // Export was given no sliders either; the 0 in fifth place is the one passed to generate.
    EXPECT_NE(readAll(folder.file("out/city-2.json"))
                  .find("\"sliders\": [\n  10,\n  10,\n  10,\n  10,\n  0,"),
              std::string::npos);

    // An existing folder that is no set counts as a bad argument, status 2. Verify on a folder
    // that does not exist gives 1, as PartsMergedThenVerified checks.
    std::filesystem::create_directories(folder.file("plain"));
    const Outcome plain = runCli(folder, "info", "plain");
    EXPECT_EQ(plain.status, 2);
    EXPECT_NE(plain.err.find("'plain' is a folder without manifest.json"), std::string::npos)
        << plain.err;
}

// Exit 3, not 1: the set is written and its manifest lists the failed seeds,
// which a script tells from a run that failed by the status alone.
TEST(SetCommands, FailedSeedsAreListedAndExitWithThree) {
    ScratchFolder folder;
    // With every slider at 20 the first seed builds and the second does not, so the run has one of
    // each and "1 failed" is the expected count.
    folder.write("seeds.txt", "123456790\n123456833\n");
    const Outcome run = runCli(folder, "generate",
                               "--seed-list seeds.txt --sliders 20,20,20,20,20,20,20,20 -o set");
    EXPECT_EQ(run.status, 3);
    // The whole message, as the single-seed command gives it.
    EXPECT_EQ(run.err, "lrpcity-cli generate: seed 123456833: needs more than 50 depots to cover "
                       "its task quantities (an instance holds at most 50); other sliders may "
                       "build it\n");
    EXPECT_NE(run.out.find("1 failed"), std::string::npos) << run.out;
    EXPECT_NE(readAll(folder.file("set/manifest.json")).find("\"seed\": 123456833"),
              std::string::npos);

    // "2x" must not be read as 2 with the rest dropped. The option itself is well formed and the
    // fault lies in the file's content, hence status 1 and a message giving file and line.
    folder.write("bad.txt", "1\n2x\n");
    const Outcome bad = runCli(folder, "generate", "--seed-list bad.txt -o other");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "lrpcity-cli generate: bad.txt:2: expected a seed (a signed 32-bit "
                       "integer), found \"2x\"\n");
}

TEST(SetCommands, PartsMergedThenVerified) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..4 -o a").status, 0);
    ASSERT_EQ(runCli(folder, "generate", "--seeds 5..7 -o b").status, 0);
    std::filesystem::create_directory(folder.file("all"));
    // Only the .dat files are copied. Each part has its own manifest.json, and
    // std::filesystem::copy without options throws when the target exists, so taking everything
    // would stop at the second part.
    for (const char* part : {"a", "b"})
        for (const auto& entry : std::filesystem::directory_iterator(folder.file(part)))
            if (entry.path().extension() == ".dat")
                std::filesystem::copy(entry.path(), folder.file("all") / entry.path().filename());
    // One part is named by its folder and the other by its manifest file: both forms are accepted.
    // The counts add up as 4 + 3 = 7 instances.
    const Outcome merged = runCli(folder, "manifest merge", "a b/manifest.json -o all");
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, "merged 2 manifests (7 instances, 0 failed seeds) into "
                          "all/manifest.json and manifest.csv\n");
    // Verifying the merged folder ties the new manifest to the copied files, which the merge
    // message alone would not show.
    EXPECT_EQ(runCli(folder, "verify", "all").status, 0);
    const Outcome again = runCli(folder, "manifest merge", "a b -o all");
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "lrpcity-cli manifest merge: all/manifest.json: exists already; not "
                         "replaced without --force\n");
    const Outcome missing = runCli(folder, "verify", "nowhere");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "lrpcity-cli verify: nowhere/manifest.json: no such file\n");
}

TEST(SetCommands, VersionOfBothPrograms) {
    ScratchFolder folder;
    const Outcome cli = test_support::runExecutable(folder, "--version", "");
    EXPECT_EQ(cli.status, 0);
    EXPECT_EQ(cli.out.rfind("lrpcity-cli 0.", 0), 0u) << cli.out;
    const std::string window = test_support::buildFolder() + "/lrpcity";
    // GTEST_SKIP returns from the test, so the command-line program has to be checked before this
    // point to be covered in builds without the window program.
    if (!std::filesystem::exists(window)) GTEST_SKIP() << window << " is not built";
    const std::string out = folder.file("out.txt");
    struct Case {
        const char* arguments;
        int status;
        const char* start;
    };
    const Case cases[] = {
        {"--version", 0, "lrpcity 0."},
        {"--all-controls --help", 0, "Usage: lrpcity"},
        {"--bogus", 2, "lrpcity: unknown argument '--bogus'"},
    };
    for (const Case& c : cases) {
        // No display at all: every answer comes before the window would open.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                    window + "' " + c.arguments + " >'" + out + "' 2>&1";
        // std::system returns a wait status, not an exit code, and WEXITSTATUS means something
        // only after a normal exit. Anything else becomes -1, which no case expects.
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status) << c.arguments;
        // The command sends both streams to one file, so usage text and error messages are checked
        // alike. The shell's > empties that file for each case, so no earlier answer can satisfy a
        // later one.
        EXPECT_EQ(readAll(out).rfind(c.start, 0), 0u) << c.arguments << ": " << readAll(out);
    }
}

} // namespace lrp
