// The command line speaks English only: the window's French texts never
// reach it, on any command's error path, and the code below the window has
// no way left to print them.
#include "cli/cli_runner.hpp"
#include "test_paths.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace lrp {

using test_support::Outcome;
using test_support::runCli;
using test_support::ScratchFolder;

namespace {

namespace fs = std::filesystem;

// The texts the window shows (the run-time's own and the program's).
const char* const kWindowTexts[] = {
    "Fichier introuvable",
    "Chemin d'acc",
    "Accès au fichier refusé",
    "Disque plein",
    "Erreur de",
    "Saisie numérique",
    "Débordement",
    "GRAPHE NON CONNEXE",
    "grosse connerie",
    "Impossible de",
    "Mémoire insuffisante",
    "La largeur",
    "Opération",
    "virgule flottante",
};

std::string windowTextIn(const std::string& text) {
    for (const char* french : kWindowTexts)
        if (text.find(french) != std::string::npos) return french;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 128) return "a byte outside ASCII";
    return "";
}

std::string readSource(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Every command's failures, those of set folders above all (where the
// window's texts once leaked), in English with their file and line.
TEST(EnglishMessages, NoCommandFailurePrintsTheWindowsTexts) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o S").status, 0);
    fs::create_directories(folder.file("Q"));
    folder.write("Q/city-1.txt", "1\nroute 1\nabc\n");
    fs::copy(folder.file("S"), folder.file("M"));
    fs::remove(folder.file("M/city-2.dat"));
    folder.write("bad.csv", "file,seed\n");
    folder.write("R", "a file where a folder is expected");
    const struct {
        const char* command;
        const char* arguments;
        const char* says; // a part of what it prints
    } cases[] = {
        {"evaluate", "S Q", "S/city-1.dat: Q/city-1.txt:3: expected a whole number"},
        {"evaluate", "M Q", "evaluate: M/city-2.dat: no such file"},
        {"evaluate", "S nowhere", "nowhere: no such folder"},
        {"evaluate", "S bad.csv", "bad.csv: is not a folder"},
        {"evaluate", "nowhere.dat Q/city-1.txt", "nowhere.dat: no such file"},
        {"solve", "M -o X --iterations 1", "M/city-2.dat: no such file"},
        {"solve", "nowhere -o Y --iterations 1", "nowhere: no such file"},
        {"solve", "S -o R --iterations 1", "R"},
        {"info", "nowhere.dat", "nowhere.dat: no such file"},
        {"verify", "nowhere", "nowhere"},
        {"render", "nowhere.dat -o x.png", "nowhere.dat: no such file"},
        {"render", "S/city-1.dat --solution Q/city-1.txt -o x.png", "Q/city-1.txt:3"},
        {"export", "nowhere.dat --to json -o x.json", "nowhere.dat: no such file"},
        {"results", "table bad.csv", "bad.csv"},
        {"results", "compare nowhere S", "no such file"},
        {"manifest", "merge S nowhere -o merged", "nowhere"},
    };
    for (const auto& c : cases) {
        const Outcome run = runCli(folder, c.command, c.arguments);
        const std::string said = run.out + run.err;
        EXPECT_NE(run.status, 0) << c.command << " " << c.arguments;
        EXPECT_NE(run.err.find(c.says), std::string::npos)
            << c.command << " " << c.arguments << ": " << run.err;
        EXPECT_EQ(windowTextIn(said), "") << c.command << " " << c.arguments << ": " << said;
    }
}

// Arguments and files named for what they are, not for what a lower layer
// happened to meet: a device as the plan's file (it once wrote
// /dev/null.txt), a word for a count, a fifo or folder named like a plan.
TEST(EnglishMessages, ArgumentsAndFilesAreNamedForWhatTheyAre) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o S").status, 0);
    fs::create_directories(folder.file("F/city-2.txt"));
    ASSERT_EQ(::mkfifo(folder.file("F/city-1.txt").c_str(), 0600), 0);
    const bool devNullTxt = fs::exists("/dev/null.txt");
    const struct {
        const char* command;
        const char* arguments;
        int status;
        std::vector<std::string> says;
    } cases[] = {
        {"solve",
         "S/city-1.dat -o /dev/null --iterations 1",
         2,
         {"lrpcity-cli solve: --output: /dev/null: is not a regular file"}},
        {"solve",
         "S/city-1.dat -o plan --iterations abc",
         2,
         {"--iterations: expected a whole number from 1 to 1000000000, got \"abc\""}},
        {"evaluate",
         "S F",
         3, // as for plans that are not feasible
         {"S/city-1.dat: F/city-1.txt: is not a regular file (a device, a fifo or a socket)",
          "S/city-2.dat: F/city-2.txt: is a folder, not a file"}},
    };
    for (const auto& c : cases) {
        const Outcome run = runCli(folder, c.command, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.command << " " << c.arguments << ": " << run.err;
        for (const std::string& part : c.says)
            EXPECT_NE(run.err.find(part), std::string::npos)
                << c.command << " " << c.arguments << ": " << run.err;
    }
    EXPECT_EQ(fs::exists("/dev/null.txt"), devNullTxt);
}

// The body check cannot see slider 6: a file no manifest lists, read
// without --sliders, is said to be read with sliders assumed, and the record
// of its plan keeps it; a set's file or --sliders says them.
TEST(EnglishMessages, SlidersAssumedForALoneFileAreSaid) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seed 1 -o city.dat").status, 0);
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..1 -o S").status, 0);
    const std::string note = "note: city.dat: sliders assumed to be 10,10,10,10,10,10,10,10";
    const std::string given = " --sliders 10,10,10,10,10,10,10,10";
    const Outcome solved =
        runCli(folder, "solve", "city.dat -o a.txt --json a.json --iterations 1");
    ASSERT_EQ(solved.status, 0) << solved.err;
    EXPECT_NE(solved.err.find("lrpcity-cli solve: " + note), std::string::npos) << solved.err;
    EXPECT_NE(readSource(folder.file("a.json")).find("\"sliders_assumed\": true"),
              std::string::npos);
    for (const auto& [command, arguments] :
         {std::pair{"info", "city.dat"}, std::pair{"evaluate", "city.dat a.txt"}}) {
        const Outcome run = runCli(folder, command, arguments);
        EXPECT_NE(run.err.find(note), std::string::npos) << command << ": " << run.err;
    }
    const Outcome sure =
        runCli(folder, "solve", "city.dat -o b.txt --json b.json --iterations 1" + given);
    ASSERT_EQ(sure.status, 0) << sure.err;
    EXPECT_EQ(sure.err.find("note:"), std::string::npos) << sure.err;
    EXPECT_EQ(readSource(folder.file("b.json")).find("sliders_assumed"), std::string::npos);
    const Outcome listed = runCli(folder, "info", "S/city-1.dat");
    EXPECT_EQ(listed.err.find("note:"), std::string::npos) << listed.err;
}

// The French of an error is its what(); the command line and the experiment
// layer take a failure's text only from failure_report.hpp (englishText,
// placedEnglishText). CLI11's own parse errors, English, are the exception.
TEST(EnglishMessages, TheCommandLineNeverPrintsWhatAFailureSaysToTheWindow) {
    const fs::path sources = fs::path(test_support::testData()) / ".." / ".." / "src";
    int files = 0;
    for (const char* layer : {"cli", "experiment", "sets", "evaluate", "solve", "export", "problem",
                              "files", "generator"}) {
        for (const auto& entry : fs::recursive_directory_iterator(sources / layer)) {
            if (!entry.is_regular_file()) continue;
            const std::string text = readSource(entry.path());
            const std::string name = entry.path().filename().string();
            ++files;
            // io_errors.cpp alone joins each errno's French to its English.
            const bool joinsTexts = name.starts_with("io_errors.");
            for (const char* banned : {"reportOf(", "kFileNotFoundText", "kAccessDeniedText",
                                       "kPathNotFoundText", "kDiskFullText", "kNumberFormatText"})
                if (!joinsTexts) {
                    EXPECT_EQ(text.find(banned), std::string::npos)
                        << entry.path() << ": " << banned;
                }
            std::size_t whats = 0;
            for (std::size_t at = text.find(".what()"); at != std::string::npos;
                 at = text.find(".what()", at + 1))
                ++whats;
            // cli_app.cpp prints CLI11's ParseError, whose text is English.
            EXPECT_EQ(whats, name == "cli_app.cpp" ? 1u : 0u) << entry.path();
        }
    }
    EXPECT_GT(files, 50);
}

} // namespace lrp
