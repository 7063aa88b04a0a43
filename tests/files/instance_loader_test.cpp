// The shared loader: which files count as the instance their seed rebuilds,
// and how the first difference is reported.
#include "files/instance_file.hpp"
#include "files/instance_loader.hpp"
#include "model/failure_report.hpp"
#include "scratch_folder.hpp"
#include "test_paths.hpp"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace lrp {

namespace {

using test_support::readAll;
using test_support::ScratchFolder;

// The same number is spelled out in several cases below and in the name of the golden file, so it
// cannot be changed here alone.
constexpr int32_t kSeed = 123456790;

// The default instance's file, as "Save Graph" writes it.
const std::string& savedCity() {
    // Built on the first call and kept until the program ends, so the city is generated once
    // although the case tables ask for it many times, and the returned reference stays valid.
    static const std::string text =
        formatInstanceFile(*rebuildInstance(kSeed, kDefaultSliders).store, kSeed, "city.dat");
    return text;
}

// Changes the first match only. A missing `from` is recorded as a failure, and replace then throws
// std::out_of_range because npos lies beyond the text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

std::string withLfLineEnds(std::string text) {
    // After the CR is erased, `at` points to the LF that followed it, so the search goes on from
    // there without skipping a line end: "a\r\n\r\nb" becomes "a\n\nb".
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

std::string withCrLineEnds(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at + 1, 1);
    return text;
}

// The file's line `number` (from 1), without its line end.
std::string lineOf(const std::string& text, int number) {
    // Each step jumps over one CR LF, hence the 2. The text must use CR LF and have at least
    // `number` lines, since the result of the search is not checked.
    std::size_t start = 0;
    for (int i = 1; i < number; ++i)
        start = text.find("\r\n", start) + 2;
    return text.substr(start, text.find("\r\n", start) - start);
}

// GoogleTest allows only letters, digits and underscores in these names, so "LF line ends" becomes
// "LF_line_ends". Two cases whose texts differ only in punctuation would get the same name, which
// it refuses. The cast is there because isalnum is undefined for negative char values.
std::string caseName(const char* what) {
    std::string name = what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

struct AcceptedCase {
    const char* what;
    std::string bytes;
};

class BodyAccepted : public testing::TestWithParam<AcceptedCase> {};

TEST_P(BodyAccepted, LoadsWithoutDifference) {
    ScratchFolder folder;
    const std::string path = folder.write("city.dat", GetParam().bytes);
    const LoadedInstance loaded = loadInstanceFile(path, kDefaultSliders, BodyCheck::Report);
    // The line number is streamed only when the check fails, that is when there is a difference to
    // read it from.
    EXPECT_FALSE(loaded.bodyDifference.has_value()) << loaded.bodyDifference->line;
    // Without a third argument a difference is thrown, so the reporting and the throwing form must
    // agree on each case.
    EXPECT_NO_THROW(loadInstanceFile(path, kDefaultSliders));
}

// Two kinds of file pass: one whose lines match the rebuilt city whatever its name and line ends,
// and one that stops after the seed or the name line. In the second kind the name line may even be
// spaced differently. Cutting 2 characters removes just the final CR LF, and the 32-character seed
// is the longest that is accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, BodyAccepted,
    testing::Values(
        AcceptedCase{"as saved", savedCity()},
        AcceptedCase{"renamed", replaced(savedCity(), "= city.dat", "= other name.txt")},
        AcceptedCase{"LF line ends", withLfLineEnds(savedCity())},
        AcceptedCase{"last line end missing", savedCity().substr(0, savedCity().size() - 2)},
        AcceptedCase{"blank lines after the end", savedCity() + "\r\n  \r\n\t\r\n"},
        AcceptedCase{"seed only", "123456790\r\n"},
        AcceptedCase{"seed and name only", "123456790\r\nName = x.dat\r\n\r\n"},
        AcceptedCase{"seed after blanks, blanks after", "\r\n \t123456790  \r\n\r\n   "},
        AcceptedCase{"blank lines before the seed", "\r\n\r\n" + savedCity()},
        AcceptedCase{"CR line ends", withCrLineEnds(savedCity())},
        AcceptedCase{"seed of 32 characters",
                     std::string(23, '0') + savedCity()}), // 23 zeros + 9 digits
    [](const testing::TestParamInfo<AcceptedCase>& info) { return caseName(info.param.what); });

struct DifferenceCase {
    const char* what;
    std::string bytes;
    BodyDifference expected;
};

// `text` with the line ending at `number` replaced by `line`.
std::string withLine(const std::string& text, int number, const std::string& line) {
    return replaced(text, "\r\n" + lineOf(text, number) + "\r\n", "\r\n" + line + "\r\n");
}

// Equals the number of the last line, because a saved file ends that line with CR LF too.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::vector<DifferenceCase> differenceCases() {
    const std::string& city = savedCity();
    const int last = lineCount(city);
    // A single blank at the end of the line is enough to count as a difference.
    const std::string edited = lineOf(city, 20) + " ";
    return {
        {"one line edited", withLine(city, 20, edited), {20, lineOf(city, 20), edited}},
        {"edited after a blank first line",
         "\r\n" + withLine(city, 20, edited),
         {21, lineOf(city, 20), edited}},
        {"no name line",
         replaced(city, lineOf(city, 2) + "\r\n", ""),
         {2, "Name         = ", lineOf(city, 3)}},
        {"seed, name and one more line",
         "123456790\r\nName         = a.dat\r\nx\r\n",
         {3, lineOf(city, 3), "x"}},
        {"last line missing",
         city.substr(0, city.size() - 13),
         {last, "END OF FILE", std::nullopt}},
        {"a line after the last", city + "\r\nx\r\n", {last + 2, std::nullopt, "x"}},
        {"made with the one-way slider at 0",
         readAll(test_support::testData() + "/city_123456790_p1dir0.dat"),
         {7, lineOf(city, 7), "Arcs         = 318"}},
        // A copy whose line ends became CRs alone is still compared line by
        // line, not taken for a file holding only its seed.
        {"made with other sliders, CR line ends",
         withCrLineEnds(readAll(test_support::testData() + "/city_123456790_p1dir0.dat")),
         {7, lineOf(city, 7), "Arcs         = 318"}},
    };
}

class BodyDiffers : public testing::TestWithParam<DifferenceCase> {};

TEST_P(BodyDiffers, ReportsTheFirstDifferingLine) {
    ScratchFolder folder;
    const std::string path = folder.write("city.dat", GetParam().bytes);
    const BodyDifference& expected = GetParam().expected;

    // The same file is loaded under the three settings: Report returns the difference, the default
    // throws it with the same content, and Skip returns none.
    const auto reported = loadInstanceFile(path, kDefaultSliders, BodyCheck::Report).bodyDifference;
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(reported->line, expected.line);
    EXPECT_EQ(reported->expected, expected.expected);
    EXPECT_EQ(reported->found, expected.found);

    try {
        loadInstanceFile(path, kDefaultSliders);
        FAIL() << "a differing body was accepted";
    } catch (const InstanceBodyError& error) {
        EXPECT_EQ(error.difference().line, expected.line);
        EXPECT_EQ(error.what(), InstanceBodyError::describe(expected));
    }
    EXPECT_FALSE(loadInstanceFile(path, kDefaultSliders, BodyCheck::Skip).bodyDifference);
}

INSTANTIATE_TEST_SUITE_P(Files, BodyDiffers, testing::ValuesIn(differenceCases()),
                         [](const testing::TestParamInfo<DifferenceCase>& info) {
                             return caseName(info.param.what);
                         });

} // namespace

// A side without a line is named as the end of the file, without quotes, so it cannot be mistaken
// for a line with those words.
TEST(InstanceLoader, MessageQuotesBothSidesAndNamesTheEndOfTheFile) {
    EXPECT_EQ(InstanceBodyError::describe({7, "Arcs         = 200", "Arcs         = 318"}),
              "line 7 differs from the rebuilt instance: expected \"Arcs         = 200\", "
              "found \"Arcs         = 318\"");
    EXPECT_EQ(InstanceBodyError::describe({90, "END OF FILE", std::nullopt}),
              "line 90 differs from the rebuilt instance: expected \"END OF FILE\", found the "
              "end of the file");
}

TEST(InstanceLoader, FileMadeWithOtherSlidersPassesWithThem) {
    const std::string path = test_support::testData() + "/city_123456790_p1dir0.dat";
    const LoadedInstance loaded = loadInstanceFile(path, {10, 10, 10, 10, 0, 10, 10, 10});
    EXPECT_EQ(loaded.seed, kSeed);
    EXPECT_EQ(loaded.store->NbArcs, 318);
}

// The window reads an empty file as seed 0 and cuts a seed after 32
// characters; the loader of the commands refuses both, naming the file.
TEST(InstanceLoader, FileWithoutAWholeSeedIsRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* failure; // after the path
    };
    const char* noSeed = ": holds no seed: an instance file starts with its seed, a whole number, "
                         "and this one holds only blanks";
    // The last seed has 32 zeros before its 9 digits, 41 characters in all. The window's reader
    // stops after the zeros and gets 0, which is why one check for 0 fits the whole table.
    const Case cases[] = {
        {"empty", "", noSeed},
        {"blank lines", "\r\n  \r\n\t", noSeed},
        {"NUL bytes", std::string(4096, '\0'), noSeed},
        {"end-of-file mark first",
         "\x1a"
         "123456790",
         noSeed},
        {"seed of 41 characters", std::string(32, '0') + "123456790\r\n",
         ":1: expected a whole number (a signed 32-bit integer), found a word of more than 32 "
         "characters starting \"000000000000...\""},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.write("city.dat", c.bytes);
        // Stays as it is when nothing is thrown, so a file accepted by mistake shows up as
        // "loaded" in the comparison.
        std::string failure = "loaded";
        try {
            loadInstanceFile(path, kDefaultSliders);
        } catch (const Error& e) {
            failure = placedEnglishText(e);
        }
        EXPECT_EQ(failure, path + c.failure) << c.name;
        EXPECT_EQ(readInstanceSeed(path), 0) << c.name << ": the window's reader";
    }
}

TEST(InstanceLoader, MissingFileIsAnInputOutputError) {
    ScratchFolder folder;
    EXPECT_THROW(loadInstanceFile(folder.file("none.dat"), kDefaultSliders), InputOutputError);
}

} // namespace lrp
