/*
 * Checks how classic instance text becomes a ClassicInstance, how defective text is refused, and
 * how the format is told from the first lines. Good text is compared field by field. For defective
 * text a table drives one parameterized test: each entry goes through parseClassicText, which has
 * to throw a NumberFormatError carrying the file name, the line and a one-line detail. Most
 * entries are spliced from two valid halves, so the expected line numbers depend on how many lines
 * those halves have.
 */
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "source/classic_file.hpp"
#include "source/hand_example.hpp"
#include "source/instance_format.hpp"

#include <gtest/gtest.h>

namespace lrp::source {
namespace {

using test_support::kHandExample;

TEST(ClassicFile, ReadsEveryFieldInFileOrder) {
    // Counts and points a line each, the rest in any layout (Barreto's
    // files put all demands on one line), blank lines anywhere.
    const ClassicInstance file =
        parseClassicText("2\n1\n  \n1.5 -2\n\n3 4\n5 6\n9\n 40\n4 5\n12.25\n0\n1\n", "mixed.dat");
    // The file gives the number of customers first and the number of depots second, but the points
    // come the other way round: the one depot at 1.5 -2, then the two customers.
    ASSERT_EQ(file.depots.size(), 1u);
    EXPECT_EQ(file.depots[0].x, 1.5);
    EXPECT_EQ(file.depots[0].y, -2);
    ASSERT_EQ(file.customers.size(), 2u);
    EXPECT_EQ(file.customers[1].x, 5);
    EXPECT_EQ(file.vehicleCapacity, 9);
    EXPECT_EQ(file.depotCapacities, std::vector<int>{40});
    EXPECT_EQ(file.demands, (std::vector<int>{4, 5}));
    // Money is read into hundredths, so 12.25 becomes 1225.
    EXPECT_EQ(file.openingCosts, std::vector<problem::Cents>{1225});
    EXPECT_EQ(file.routeCost, 0);
    // The flag on the last line picks the leg costs: 1 gives Real, 0 gives RoundedUp.
    EXPECT_EQ(file.legCosts, LegCosts::Real);

    const ClassicInstance hand = parseClassicText(kHandExample, "hand.dat");
    EXPECT_EQ(hand.customers.size(), 3u);
    EXPECT_EQ(hand.openingCosts, (std::vector<problem::Cents>{500000, 100000}));
    EXPECT_EQ(hand.routeCost, 100000);
    EXPECT_EQ(hand.legCosts, LegCosts::RoundedUp);
}

struct Refusal {
    const char* defect;
    std::string text;
    // Counted from 1. When the text ends too early it is the last line present, so three blank
    // lines give 3 and an empty text gives 0.
    int line;
    const char* says; // part of the English detail
};

class ClassicRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(ClassicRefusals, NamesTheLineAndWhatWasExpected) {
    const Refusal& r = GetParam();
    try {
        parseClassicText(r.text, "bad.dat");
        // Reached only if the parser accepts the text. An exception of another type is not caught
        // here, and gtest reports it as a failure.
        FAIL() << r.defect << ": read";
    } catch (const NumberFormatError& error) {
        EXPECT_EQ(error.file(), "bad.dat") << r.defect;
        EXPECT_EQ(error.line(), r.line) << r.defect << ": " << error.detail();
        EXPECT_NE(error.detail().find(r.says), std::string::npos)
            << r.defect << ": " << error.detail();
        // One line, English, quoting at most a short excerpt.
        EXPECT_EQ(error.detail().find('\n'), std::string::npos) << r.defect;
        // Matters for the overlong line: its 5000 digits must not be quoted in full.
        EXPECT_LT(error.detail().size(), 300u) << r.defect;
    }
}

using namespace std::string_literals;

// One defect per file; the rest of each is a valid 2-customer, 1-depot file.
const std::string kPoints = "2\n1\n0 0\n1 1\n2 2\n";
const std::string kRest = "10\n50\n3\n4\n100\n0\n0\n";

INSTANTIATE_TEST_SUITE_P(
    OneDefectEach, ClassicRefusals,
    testing::Values(
        Refusal{"empty", "", 0, "number of customers"},
        Refusal{"blank lines only", "\n  \n\t\n", 3, "found the end of the file"},
        Refusal{"byte-order mark", "\xEF\xBB\xBF" + kPoints + kRest, 1, "byte-order mark"},
        Refusal{"NUL byte", "2\n1\n0 0\n1 1\n2\0 2\n"s + kRest, 5, "NUL"},
        Refusal{"CR alone", "2\r1\r0 0\r", 1, "CR that ends no line"},
        Refusal{"overlong line", "2\n1\n" + std::string(5000, '7') + "\n", 3, "more than 4096"},
        Refusal{"count not a number", "two\n1\n", 1, "number of customers"},
        Refusal{"count with a fraction", "2.0\n1\n", 1, "whole number from 1 to 1000"},
        Refusal{"counts on one line", "2 1\n0 0\n", 1, "alone on its line"},
        Refusal{"no depot", "2\n0\n", 2, "number of depots"},
        Refusal{"three numbers for a point", "2\n1\n0 0 0\n", 3, "found 3 numbers in \"0 0 0\""},
        Refusal{"a point off the map", "2\n1\n0 1e9\n", 3, "from -50000 to 50000"},
        Refusal{"a point not a number", "2\n1\n0 nan\n", 3, "\"nan\""},
        Refusal{"one customer line short", "2\n1\n0 0\n1 1\n" + kRest, 5,
                "coordinates of customer 2"},
        Refusal{"one customer line too many", kPoints + "3 3\n" + kRest, 6,
                "more coordinate lines than the 2 customers"},
        Refusal{"vehicle capacity 0", kPoints + "0\n50\n3\n4\n100\n0\n0\n", 6, "vehicle capacity"},
        Refusal{"negative depot capacity", kPoints + "10\n-50\n3\n4\n100\n0\n0\n", 7,
                "capacity of depot 1"},
        Refusal{"negative demand", kPoints + "10\n50\n-3\n4\n100\n0\n0\n", 8,
                "demand of customer 1"},
        Refusal{"non-numeric demand", kPoints + "10\n50\n3\nfour\n100\n0\n0\n", 9,
                "demand of customer 2"},
        Refusal{"demand above the vehicle", kPoints + "10\n50\n3\n11\n100\n0\n0\n", 9,
                "exceeds the vehicle capacity 10"},
        Refusal{"opening cost of three decimals", kPoints + "10\n50\n3\n4\n0.125\n0\n0\n", 10,
                "at most two decimals"},
        Refusal{"negative route cost", kPoints + "10\n50\n3\n4\n100\n-1\n0\n", 11,
                "cost of a route"},
        Refusal{"missing flag", kPoints + "10\n50\n3\n4\n100\n0\n", 11,
                "cost flag (0: legs rounded up"},
        Refusal{"flag 2", kPoints + "10\n50\n3\n4\n100\n0\n2\n", 12, "found \"2\""},
        Refusal{"a demand too many", kPoints + "10\n50\n3\n4\n5\n100\n0\n0\n", 13,
                "nothing after the cost flag"},
        Refusal{"trailing garbage", kPoints + kRest + "\nEOF\n", 14,
                "expected nothing after the cost flag, found \"EOF\""},
        Refusal{"control character quoted escaped", kPoints + "10\n50\n3\n\x1b[2J\n", 9, "\\x1b"}));

// In these cases a number alone on each of the first two lines makes a classic file; `20` followed
// by `5 6` does not. The byte-order mark is a literal of its own because a hex escape runs on over
// following hex digits and would swallow the 20.
TEST(ClassicFile, FormatIsToldByTheFirstLines) {
    struct Case {
        std::string start;
        InstanceFormat format;
    } cases[] = {
        {kHandExample, InstanceFormat::Classic},
        {" 117\n 14\n \n 1180 962\n", InstanceFormat::Classic},
        {"\xEF\xBB\xBF"
         "20\n5\n",
         InstanceFormat::Classic},                 // refused by name by its reader
        {"20\r5\r6 7\r", InstanceFormat::Classic}, // likewise
        {"123456790\r\nName         = city.dat\r\n", InstanceFormat::City},
        {"123456790\r\n", InstanceFormat::City}, // a seed alone is a city file
        {"$75BCD16\n\n", InstanceFormat::City},
        {"", InstanceFormat::City},
        {"20\n5 6\n", InstanceFormat::City},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detectFormatOfText(c.start), c.format) << quotedExcerpt(c.start);
    EXPECT_EQ(formatNamed("classic"), InstanceFormat::Classic);
    // An unknown spelling, here with a capital, gives no format at all instead of a near match.
    EXPECT_EQ(formatNamed("City"), std::nullopt);
}

} // namespace
} // namespace lrp::source
