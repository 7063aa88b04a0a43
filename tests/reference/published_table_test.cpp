#include "model/errors.hpp"
#include "reference/published_table.hpp"

#include <gtest/gtest.h>

namespace lrp::reference {
namespace {

const std::string kHeader = "instance,customers,depots,best_known,proven_optimal\n";

TEST(PublishedTable, KeepsTheCitationAndReadsCostsInCents) {
    const PublishedTable table =
        parsePublishedTable("# Prins et al. (2006)\n#second line\n" + kHeader +
                                "coord20-5-1.dat,20,5,54793,yes\r\nchrist50.dat,50,5,565.6,\n",
                            "prins.csv");
    EXPECT_EQ(table.citation, (std::vector<std::string>{"Prins et al. (2006)", "second line"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].bestKnown, 5479300);
    EXPECT_TRUE(table.rows[0].provenOptimal);
    EXPECT_EQ(table.rows[1].bestKnown, 56560);
    EXPECT_FALSE(table.rows[1].provenOptimal);
}

TEST(PublishedTable, RefusesRowsByLine) {
    const struct {
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {"", 0, "expected the header"},
        {"instance,cost\n", 1, "expected the header"},
        {kHeader + "a.dat,20,5,100\n", 2, "expected 5 fields"},
        {kHeader + "../a.dat,20,5,100,\n", 2, "without a folder"},
        {kHeader + "a.dat,20,5,100,\na.dat,20,5,100,\n", 3, "listed twice"},
        {kHeader + "a.dat,20,5,100.125,\n", 2, "at most two decimals"},
        {kHeader + "a.dat,20,5,-100,\n", 2, "a cost above 0"},
        {kHeader + "a.dat,20,5,nan,\n", 2, "a cost above 0"},
        {kHeader + "a.dat,0,5,100,\n", 2, "customers"},
        {kHeader + "a.dat,20,5,100,no\n", 2, "proven_optimal"},
    };
    for (const auto& c : cases) {
        try {
            parsePublishedTable(c.text, "t.csv");
            ADD_FAILURE() << c.text << ": read";
        } catch (const InputOutputError& error) {
            EXPECT_EQ(error.file(), "t.csv");
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace lrp::reference
