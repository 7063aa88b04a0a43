// The best-known table reads back what it wrote, refuses a table whose
// figures contradict themselves, naming the line and the column, and its
// writer writes nothing its reader would refuse.
#include "model/errors.hpp"
#include "reference/best_known.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace lrp::reference {
namespace {

// Stands in the SHA-256 column, which takes 64 hexadecimal digits.
const std::string kSha(64, 'a');

// `how`: proven_optimal,bound_method,bound_nodes,bound_seconds.
std::string line(const std::string& cost = "100.00", const std::string& opening = "60.00",
                 const std::string& bound = "90.00", const std::string& gap = "11.11",
                 const std::string& instance = "default-s1.dat",
                 const std::string& date = "2026-12-17",
                 const std::string& how = "no,relaxation,2000,1.5",
                 const std::string& cpuSeconds = "59.9") {
    // The defaults make a consistent row, so a test can alter one argument and leave the rest
    // valid. The cost 100.00 is 60.00 + 10.00 + 30.00, and the gap is (100 - 90) / 90 = 11.11 %.
    // The row has 21 fields, four of which come from `how`, so that argument needs its three
    // commas even when its values are empty.
    return instance + "," + kSha + ",47,2,22,70,3," + cost + "," + opening + ",10.00,30.00," +
           bound + "," + gap + "," + how +
           ",lrpcity-cli 0.2 (git 1a2b),--cpu-time-limit 60 --seed 1," + cpuSeconds + "," + date +
           "\n";
}

std::string table(const std::string& rows) {
    return std::string(kBestKnownHeader) + "\n" + rows;
}

TEST(BestKnownTable, ReadsBackWhatItWrites) {
    const std::vector<BestKnownRow> rows = parseBestKnown(table(line()), "t.csv");
    ASSERT_EQ(rows.size(), 1u);
    // Amounts are held in cents: 100.00 reads as 10000.
    EXPECT_EQ(rows[0].cost, 10000);
    EXPECT_EQ(rows[0].lowerBound, 9000);
    EXPECT_EQ(rows[0].foundBy, "lrpcity-cli 0.2 (git 1a2b)");
    EXPECT_EQ(rows[0].boundMethod, "relaxation");
    EXPECT_EQ(rows[0].boundNodes, 2000);
    EXPECT_EQ(rows[0].boundSeconds, 1.5);
    EXPECT_FALSE(rows[0].provenOptimal());
    // Comparing the text as well covers the columns not checked one by one above, including the
    // number of decimals written.
    EXPECT_EQ(formatBestKnown(rows), table(line()));
    // A bound equal to the cost is a proof of optimality, not an error; no
    // bound leaves the gap empty; a bound recorded before methods were has
    // none.
    const std::string optimal = line("100.00", "60.00", "100.00", "0.00", "default-s1.dat",
                                     "2026-12-17", "yes,whole-driving,20000,");
    // With the bound at 100.00 the gap has to read 0.00 and the flag has to be yes.
    EXPECT_TRUE(parseBestKnown(table(optimal), "t.csv")[0].provenOptimal());
    // Without a bound, the gap and the three columns describing the bound are empty too.
    EXPECT_NO_THROW(parseBestKnown(
        table(line("100.00", "60.00", "", "", "a.dat", "2026-12-17", "no,,,")), "t.csv"));
    EXPECT_NO_THROW(parseBestKnown(
        table(line("100.00", "60.00", "90.00", "11.11", "a.dat", "2026-12-17", "no,,,")), "t.csv"));
    // A spreadsheet's byte-order mark and CR LF line ends.
    EXPECT_EQ(
        parseBestKnown("\xEF\xBB\xBF" + std::string(kBestKnownHeader) + "\r\n" + line(), "t.csv"),
        rows);
}

TEST(BestKnownTable, RefusesWhatContradictsItself) {
    struct Case {
        const char* name;
        std::string text;
        // The expected start of the error text, not necessarily all of it.
        std::string message;
    };
    // Several cases adjust a second figure so that the intended rule is the one reported. In
    // "parts" the gap is moved to 11.12, which is right for 100.01 over 90.00, leaving only the
    // sum wrong. In "bound above" the message must name the bound, although the gap of 0.00 does
    // not match the figures either.
    const Case cases[] = {
        {"empty", "", "t.csv: empty file: expected the header line"},
        {"header", "instance,cost\n" + line(), "t.csv:1: expected the header line"},
        {"fields", table("a.dat,1\n"), "t.csv:2: expected 21 fields, found 2"},
        {"twice", table(line() + line()), "t.csv:3: default-s1.dat is listed twice"},
        {"one decimal", table(line("100.0")),
         "t.csv:2: cost: expected an amount with two decimals"},
        {"negative", table(line("-100.00")), "t.csv:2: cost: expected an amount with two decimals"},
        {"parts", table(line("100.01", "60.00", "90.00", "11.12")),
         "t.csv:2: the cost 100.01 is not the sum of its parts"},
        {"bound above", table(line("100.00", "60.00", "100.01", "0.00")),
         "t.csv:2: the lower bound 100.01 is above the best-known cost 100.00"},
        {"gap", table(line("100.00", "60.00", "90.00", "-99.00")),
         "t.csv:2: gap_percent: expected \"11.11\" (cost and bound), found \"-99.00\""},
        {"folder in name", table(line("100.00", "60.00", "90.00", "11.11", "../x.dat")),
         "t.csv:2: instance: expected a file name without a folder"},
        {"control character in name", table(line("100.00", "60.00", "90.00", "11.11", "a\x1d.dat")),
         "t.csv:2: instance: expected text without quotes or control characters"},
        {"date", table(line("100.00", "60.00", "90.00", "11.11", "a.dat", "17/12/2026")),
         "t.csv:2: date: expected a date YYYY-MM-DD"},
        // A gap that rounds to 0.00 is not a proof: the flag follows the
        // bound, not the printed gap.
        {"optimal claimed",
         table(line("100.00", "60.00", "99.99", "0.01", "a.dat", "2026-12-17",
                    "yes,relaxation,2000,1.5")),
         "t.csv:2: proven_optimal: expected \"no\" (the bound is below the cost), found \"yes\""},
        {"optimal denied",
         table(line("100.00", "60.00", "100.00", "0.00", "a.dat", "2026-12-17",
                    "no,relaxation,2000,1.5")),
         "t.csv:2: proven_optimal: expected \"yes\""},
        {"method",
         table(
             line("100.00", "60.00", "90.00", "11.11", "a.dat", "2026-12-17", "no,guess,2000,1.5")),
         "t.csv:2: bound_method: expected separate, relaxation, whole-driving or nothing"},
        {"method without a bound",
         table(line("100.00", "60.00", "", "", "a.dat", "2026-12-17", "no,relaxation,2000,1.5")),
         "t.csv:2: bound_method, bound_nodes and bound_seconds describe a lower bound"},
        {"bound seconds",
         table(line("100.00", "60.00", "90.00", "11.11", "a.dat", "2026-12-17",
                    "no,relaxation,2000,-5")),
         "t.csv:2: bound_seconds: expected CPU seconds from 0 to 1e9"},
        {"cpu seconds",
         table(line("100.00", "60.00", "90.00", "11.11", "a.dat", "2026-12-17",
                    "no,relaxation,2000,1.5", "1e12")),
         "t.csv:2: cpu_seconds: expected CPU seconds from 0 to 1e9"},
    };
    for (const Case& c : cases) {
        try {
            parseBestKnown(c.text, "t.csv");
            // Reached only when the parser returns normally, which means the contradictory table
            // was taken.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputOutputError& error) {
            // rfind with position 0 can match only at the very start, so this is a prefix test.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u)
                << c.name << ": " << error.what();
        }
    }
}

// Whatever a writer is handed, it writes only what the reader takes back.
TEST(BestKnownTable, WritesNothingItsReaderWouldRefuse) {
    // Starting from a row the parser accepted means that the edit is what makes each case invalid.
    const BestKnownRow good = parseBestKnown(table(line()), "t.csv")[0];
    // The edits bypass the parser and set fields directly, as a program filling in a row could. A
    // comma or line break would split the record when read back. NaN needs its own case because it
    // compares false with both ends of a range, so a test for "too small or too large" would let
    // it through.
    const struct {
        const char* name;
        std::function<void(BestKnownRow&)> edit;
    } cases[] = {
        {"a comma", [](BestKnownRow& r) { r.foundBy = "Doe, Jane"; }},
        {"a line break", [](BestKnownRow& r) { r.settings = "--seed 1\n--seed 2"; }},
        {"1e12 CPU seconds", [](BestKnownRow& r) { r.cpuSeconds = 1e12; }},
        {"negative CPU seconds", [](BestKnownRow& r) { r.cpuSeconds = -5; }},
        {"NaN CPU seconds", [](BestKnownRow& r) { r.cpuSeconds = std::nan(""); }},
        {"1e300 bound seconds", [](BestKnownRow& r) { r.boundSeconds = 1e300; }},
        {"a negative cost",
         [](BestKnownRow& r) {
             // Cost and length change together and the other parts become 0, so the sum still
             // holds and cannot be the reason for the refusal.
             r.cost = r.length = -100;
             r.openingCost = r.vehicleCost = 0;
         }},
        {"a bound above the cost", [](BestKnownRow& r) { r.lowerBound = r.cost + 1; }},
        {"an unknown method", [](BestKnownRow& r) { r.boundMethod = "guess"; }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one edit from carrying over into the next.
        BestKnownRow row = good;
        c.edit(row);
        EXPECT_THROW(checkBestKnownRow(row), InputOutputError) << c.name;
        // The valid row comes first, so checking just the first row would not be enough: one bad
        // row has to refuse the whole table.
        EXPECT_THROW(formatBestKnown({good, row}), InputOutputError) << c.name;
    }
}

TEST(BestKnownTable, OnlyAProvenBoundShowsOptimal) {
    const struct {
        problem::Cents cost;
        std::optional<problem::Cents> bound;
        // `csv` is the gap as the table stores it, and `shown` is the gap as presented to a
        // reader.
        const char* csv;
        const char* shown;
    } cases[] = {
        {10000, 10000, "0.00", "optimal"},
        {2549228, 2549225, "0.00", "<0.01"},
        {10100, 10000, "1.00", "1.00"},
        {10000, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        // For 2549228 over 2549225 the gap is about 0.0001 %, which the stored text rounds to
        // 0.00. The shown text must say <0.01 instead, because the bound is still 3 cents short of
        // the cost. Only the first case, where the two are equal, reads optimal; with no bound
        // both texts are empty.
        EXPECT_EQ(gapText(c.cost, c.bound), c.csv) << c.cost;
        EXPECT_EQ(shownGap(c.cost, c.bound), c.shown) << c.cost;
    }
}

} // namespace
} // namespace lrp::reference
