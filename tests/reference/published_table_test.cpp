/*
 * Feeds literal table texts to parsePublishedTable and checks the rows it returns and the errors
 * it throws. The parser works on text alone, so the file name handed over with it only has to come
 * back in the error. One test reads a well-formed table with citation lines above the header; the
 * other runs a list of faulty texts and compares file, line and wording.
 */
#include "model/errors.hpp"
#include "reference/published_table.hpp"

#include <gtest/gtest.h>

namespace lrp::reference {
namespace {

const std::string kPublishedHeader = "instance,customers,depots,best_known,proven_optimal,sha256\n";
const std::string kPublishedSha = std::string(64, 'a');

TEST(PublishedTable, KeepsTheCitationAndReadsCostsInCents) {
    // The first row ends in "\r\n" and the second in "\n", and both must read. A citation line
    // loses its "#" and, where there is one, the space after it.
    const PublishedTable table =
        parsePublishedTable("# Prins et al. (2006)\n#second line\n" + kPublishedHeader +
                                "coord20-5-1.dat,20,5,54793,yes," + kPublishedSha +
                                "\r\nchrist50.dat,50,5,565.6,," + kPublishedSha + "\n",
                            "prins.csv");
    EXPECT_EQ(table.citation, (std::vector<std::string>{"Prins et al. (2006)", "second line"}));
    ASSERT_EQ(table.rows.size(), 2u);
    // Whole units and one decimal both scale to cents: 54793 gives 5479300 and 565.6 gives 56560.
    EXPECT_EQ(table.rows[0].bestKnown, 5479300);
    EXPECT_TRUE(table.rows[0].provenOptimal);
    EXPECT_EQ(table.rows[1].bestKnown, 56560);
    EXPECT_FALSE(table.rows[1].provenOptimal);
}

TEST(PublishedTable, RefusesRowsByLine) {
    // Lines count from 1 with the header first, so a repeated row is reported at 3, its second
    // place, not at 2. An empty text has no line to name and gives 0.
    const struct {
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {"", 0, "expected the header"},
        {"instance,cost\n", 1, "expected the header"},
        {kPublishedHeader + "a.dat,20,5,100\n", 2, "expected 6 fields"},
        {kPublishedHeader + "../a.dat,20,5,100,," + kPublishedSha + "\n", 2, "without a folder"},
        {kPublishedHeader + "a.dat,20,5,100,," + kPublishedSha + "\na.dat,20,5,100,," +
             kPublishedSha + "\n",
         3, "listed twice"},
        {kPublishedHeader + "a.dat,20,5,100.125,," + kPublishedSha + "\n", 2,
         "at most two decimals"},
        {kPublishedHeader + "a.dat,20,5,-100,," + kPublishedSha + "\n", 2, "a cost above 0"},
        {kPublishedHeader + "a.dat,20,5,nan,," + kPublishedSha + "\n", 2, "a cost above 0"},
        {kPublishedHeader + "a.dat,0,5,100,," + kPublishedSha + "\n", 2, "customers"},
        {kPublishedHeader + "a.dat,20,5,100,no," + kPublishedSha + "\n", 2, "proven_optimal"},
        {kPublishedHeader + "a.dat,20,5,100,," + std::string(64, 'A') + "\n", 2,
         "lower-case hexadecimal"},
    };
    for (const auto& c : cases) {
        try {
            parsePublishedTable(c.text, "t.csv");
            // Reached only when nothing was thrown; the failure is recorded and the loop goes on
            // to the next text.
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
