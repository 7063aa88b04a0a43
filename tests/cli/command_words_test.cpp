// What the command line says to people: the closest valid name for a slip,
// what the tool does, counts in the right number, and a word for arguments
// given the wrong way round.
#include "cli/cli_runner.hpp"

#include <gtest/gtest.h>

namespace lrp {

using test_support::Outcome;
using test_support::runCli;
using test_support::ScratchFolder;

// The whole of stderr is compared, so the wording, the punctuation and the final newline of each
// message are fixed here; a change to any of them has to be made in both places.
TEST(CommandWords, SlipsGetTheClosestValidName) {
    struct Case {
        const char* subcommand;
        const char* arguments;
        const char* err;
    };
    // Names with a letter missing ("generat", "--sed", "--zom") or two swapped ("mrege") get a
    // suggestion; "frobnicate" is close to nothing, so "did you mean" is left out. No city.dat is
    // ever written: the option must be refused before a missing file is reported.
    const Case cases[] = {
        {"generat", "--seed 1 -o a.dat",
         "lrpcity-cli: unknown subcommand \"generat\"; did you mean generate? (lrpcity-cli --help "
         "lists them)\n"},
        {"frobnicate", "",
         "lrpcity-cli: unknown subcommand \"frobnicate\" (lrpcity-cli --help lists them)\n"},
        {"manifest", "mrege a -o b",
         "lrpcity-cli manifest: unknown subcommand \"mrege\"; did you mean merge? (lrpcity-cli "
         "manifest --help lists them)\n"},
        {"generate", "--sed 1 -o a.dat",
         "lrpcity-cli generate: unknown option --sed; did you mean --seed? (lrpcity-cli generate "
         "--help lists the options)\n"},
        {"render", "city.dat --zom 2 -o x.png",
         "lrpcity-cli render: unknown option --zom; did you mean --zoom? (lrpcity-cli render "
         "--help lists the options)\n"},
        {"solve", "city.dat -o p --frobnicate",
         "lrpcity-cli solve: unknown option --frobnicate (lrpcity-cli solve --help lists the "
         "options)\n"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const Outcome run = runCli(folder, c.subcommand, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
        // A refused command may leave nothing behind. The folder serves all the cases, so a file
        // made by one would fail the later ones as well.
        EXPECT_EQ(folder.listing(), "") << c.arguments;
    }
}

// The option parser's own failures come out in the command line's words, and
// what was typed is quoted as a short excerpt, never whole.
TEST(CommandWords, ParserFailuresSpeakTheCommandLinesWords) {
    const std::string nines(300, '9');
    // The excerpt keeps 40 characters of what was typed, then the dots. In the --seeds case "1.."
    // uses up 3 of them, which is why 37 nines remain there.
    const std::string excerpt = "\"" + std::string(40, '9') + "...\"";
    // The texts are owned strings because several rows are joined at run time from nines and
    // excerpt; a pointer into such a temporary would dangle.
    struct Case {
        const char* subcommand;
        std::string arguments;
        std::string err;
    };
    // 2147483648 is one more than a signed 32-bit integer holds, yet the message must give the
    // option's own range, 1 to 4096. A short option is reported by its long name (-o as --output),
    // and the conflict message puts --csv first although --json was typed first.
    const Case cases[] = {
        {"generate", "--seed 1 --seed 2 -o a.dat",
         "lrpcity-cli generate: --seed: given 2 times; give it once\n"},
        {"render", "c.dat --zoom 1 --zoom 2 -o x.png",
         "lrpcity-cli render: --zoom: given 2 times; give it once\n"},
        {"bound", "set --jobs 2147483648",
         "lrpcity-cli bound: --jobs: expected a whole number from 1 to 4096, got "
         "\"2147483648\"\n"},
        {"solve", "c.dat -o a b", "lrpcity-cli solve: unexpected argument \"b\"\n"},
        {"info", "--json --csv c.dat",
         "lrpcity-cli info: --csv and --json cannot be given together\n"},
        {"generate", "-o", "lrpcity-cli generate: --output: expected a value after it\n"},
        {"evaluate", "", "lrpcity-cli evaluate: instance: required, not given\n"},
        {"reference", "", "lrpcity-cli reference: expected a subcommand\n"},
        {"generate", "--seed " + nines + " -o a.dat",
         "lrpcity-cli generate: --seed: not a signed 32-bit integer: " + excerpt + "\n"},
        {"generate", "--seeds 1.." + nines + " -o s",
         "lrpcity-cli generate: --seeds: expected MIN..MAX with whole numbers from -2147483648 "
         "to 2147483647, got \"1.." +
             std::string(37, '9') + "...\"\n"},
        {"generate", "--seed 1 --sliders " + nines + " -o a.dat",
         "lrpcity-cli generate: --sliders: expected 8 positions from 0 to 20 separated by "
         "commas, got " +
             excerpt + "\n"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const Outcome run = runCli(folder, c.subcommand, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
}

TEST(CommandWords, HelpSaysWhatTheToolDoesToday) {
    ScratchFolder folder;
    const Outcome run = runCli(folder, "--help", "");
    EXPECT_EQ(run.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this fixes the
    // opening paragraph and leaves the help text after it free to change.
    EXPECT_EQ(run.out.rfind("lrpcity-cli: synthetic cities for location-routing research. "
                            "Generate an instance or a benchmark set (generate; verify, info and "
                            "manifest merge check and describe sets), export instances for other "
                            "tools (export), find a plan (solve), keep a set's lower bounds "
                            "(bound), check and score a solution (evaluate), and draw a city with "
                            "its routes and sectors (render).",
                            0),
              0u)
        << run.out;
}

TEST(CommandWords, CountsTakeTheRightNumber) {
    ScratchFolder folder;
    const Outcome one = runCli(folder, "generate", "--seeds 7..7 --jobs 4 -o one");
    ASSERT_EQ(one.status, 0) << one.err;
    // No more workers than seeds, and "1 instance", "1 seed", "1 job".
    EXPECT_EQ(one.out.rfind("wrote 1 instance to one (1 seed scanned at ", 0), 0u) << one.out;
    // The scan rate printed between the two checked pieces varies from run to run, so the line is
    // matched in parts.
    EXPECT_NE(one.out.find("/s, 0 failed, 1 job, "), std::string::npos) << one.out;
    // Four jobs are asked for again, but two seeds now cap them at 2, which gives the plural of
    // each noun.
    const Outcome two = runCli(folder, "generate", "--seeds 7..8 --jobs 4 -o two");
    EXPECT_EQ(two.out.rfind("wrote 2 instances to two (2 seeds scanned at ", 0), 0u) << two.out;
    EXPECT_NE(two.out.find("/s, 0 failed, 2 jobs, "), std::string::npos) << two.out;
}

TEST(CommandWords, EvaluateSaysWhenItsArgumentsAreSwapped) {
    ScratchFolder folder;
    // A real instance has to exist under this name, because the message rests on the second
    // argument being recognised as one.
    ASSERT_EQ(runCli(folder, "generate", "--seed 123456790 -o city.dat").status, 0);
    folder.write("plan.txt", "1\nroute 1\n1\n1\n");
    const Outcome run = runCli(folder, "evaluate", "plan.txt city.dat");
    // Swapped arguments count as misuse of the command, status 2, like the slips above.
    EXPECT_EQ(run.status, 2);
    // The suggested command repeats the typed names in the right order, so the expected text
    // changes with the file names used above.
    EXPECT_EQ(run.err, "lrpcity-cli evaluate: solution: 'city.dat' is an instance file; the "
                       "arguments seem swapped: the instance comes first (lrpcity-cli evaluate "
                       "city.dat plan.txt)\n");
}

} // namespace lrp
