// The best-known table reads back what it wrote, and refuses a table whose
// figures contradict themselves, naming the line and the column.
#include "model/errors.hpp"
#include "reference/best_known.hpp"

#include <gtest/gtest.h>

namespace lrp::reference {
namespace {

const std::string kSha(64, 'a');

std::string line(const std::string& cost = "100.00", const std::string& opening = "60.00",
                 const std::string& bound = "90.00", const std::string& gap = "11.11",
                 const std::string& instance = "default-s1.dat",
                 const std::string& date = "2026-12-17") {
    return instance + "," + kSha + ",47,2,22,70,3," + cost + "," + opening + ",10.00,30.00," +
           bound + "," + gap + ",lrpcity-cli 0.2 (git 1a2b),--cpu-time-limit 60 --seed 1,59.9," +
           date + "\n";
}

std::string table(const std::string& rows) {
    return std::string(kBestKnownHeader) + "\n" + rows;
}

TEST(BestKnownTable, ReadsBackWhatItWrites) {
    const std::vector<BestKnownRow> rows = parseBestKnown(table(line()), "t.csv");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cost, 10000);
    EXPECT_EQ(rows[0].lowerBound, 9000);
    EXPECT_EQ(rows[0].foundBy, "lrpcity-cli 0.2 (git 1a2b)");
    EXPECT_EQ(formatBestKnown(rows), table(line()));
    // A bound equal to the cost is a proof of optimality, not an error; no
    // bound leaves the gap empty.
    EXPECT_NO_THROW(parseBestKnown(table(line("100.00", "60.00", "100.00", "0.00")), "t.csv"));
    EXPECT_NO_THROW(parseBestKnown(table(line("100.00", "60.00", "", "")), "t.csv"));
    // A spreadsheet's byte-order mark and CR LF line ends.
    EXPECT_EQ(
        parseBestKnown("\xEF\xBB\xBF" + std::string(kBestKnownHeader) + "\r\n" + line(), "t.csv"),
        rows);
}

TEST(BestKnownTable, RefusesWhatContradictsItself) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"empty", "", "t.csv: empty file: expected the header line"},
        {"header", "instance,cost\n" + line(), "t.csv:1: expected the header line"},
        {"fields", table("a.dat,1\n"), "t.csv:2: expected 17 fields, found 2"},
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
        {"date", table(line("100.00", "60.00", "90.00", "11.11", "a.dat", "17/12/2026")),
         "t.csv:2: date: expected a date YYYY-MM-DD"},
    };
    for (const Case& c : cases) {
        try {
            parseBestKnown(c.text, "t.csv");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputOutputError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u)
                << c.name << ": " << error.what();
        }
    }
}

TEST(BestKnownTable, RefusesToWriteTextACsvReaderWouldSplit) {
    std::vector<BestKnownRow> rows = parseBestKnown(table(line()), "t.csv");
    rows[0].foundBy = "Doe, Jane";
    EXPECT_THROW(formatBestKnown(rows), InputOutputError);
}

} // namespace
} // namespace lrp::reference
