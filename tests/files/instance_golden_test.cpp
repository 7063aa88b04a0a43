// The instance file of the first "New Graph" with the one-way slider at 0:
// the published lines, and the whole file against a committed golden copy.
// The golden copy changes only on purpose; to rebuild it:
//   build/lrpcity-cli generate --seed 123456790 --sliders 10,10,10,10,0,10,10,10
//   -o tests/data/city_123456790_p1dir0.dat
#include "files/instance_file.hpp"
#include "generator/pipeline.hpp"
#include "scratch_folder.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

namespace lrp {

namespace {

// Each call starts from a new store and a newly seeded random source, so the two tests below
// cannot disturb each other and both get the same instance. The fifth slider is the one-way one.
std::unique_ptr<Store> firstNewGraphWithoutOneWayStreets() {
    auto store = Store::create();
    RandomSource random(123456790);
    GenerateInstance(*store, random, parametersFromSliders({10, 10, 10, 10, 0, 10, 10, 10}));
    return store;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(InstanceGolden, PublishedLines) {
    const std::string text =
        formatInstanceFile(*firstNewGraphWithoutOneWayStreets(), 123456790, "city.dat");
    // Compared from byte 0, so nothing may come before the seed; the other checks look for their
    // lines anywhere in the text.
    const std::string head = "123456790\r\n"
                             "Name         = city.dat\r\n"
                             "LowerBound   = UnKnown\r\n"
                             "BestKnown    = UnKnown\r\n"
                             "Nodes        = 76\r\n"
                             "Coords       = Yes\r\n"
                             "Arcs         = 318\r\n"
                             "Node-Task    = 37\r\n"
                             "Nbdepot   =  7\r\n"
                             "\r\n"
                             "// List of nodes with coordinates\r\n"
                             "Node =  1 , X = -12 , Y =  11 , SUCC = 2 , 13 , 14 * \r\n"
                             "Node =  2 , X = 200 , Y = -11 , SUCC = 1 , 3 , 14 , 15 , 16 * \r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // The leading pair of line ends demands a blank line before the heading, and the two rows must
    // follow it directly.
    EXPECT_TRUE(contains(text, "\r\n\r\n// List Of Arcs\r\n"
                               "Arc =   1 ,  From =   1 ,  To =   2 ,  Longueur =   230.19 , "
                               "Duree =    41.43 * \r\n"
                               "Arc =   2 ,  From =   1 ,  To =  13 ,  Longueur =    93.36 , "
                               "Duree =    16.81 * \r\n"));
    EXPECT_TRUE(contains(text,
                         "\r\n\r\n// List Of Task Nodes\r\n"
                         "Noeud =   1 ,  Rank =   2 ,  Qty = 268 ,  Duree =    10.72 *  \r\n"
                         "Noeud =   2 ,  Rank =   3 ,  Qty = 140 ,  Duree =     1.40 *  \r\n"));
    EXPECT_TRUE(contains(text, "\r\n\r\n// Hubs parameters\r\n"
                               "Hubs =   1 , Capacity = 2189 ,  Cost = 17544 , Rank = 8 * \r\n"
                               "Hubs =   2 , Capacity = 405 ,  Cost = 4401 , Rank = 75 * \r\n"));
    // Starts with the end of the last hub line, which ties the truck section to what stands before
    // it.
    const std::string tail = "* \r\n"
                             "\r\n"
                             "// Truck parameters\r\n"
                             "Truck,  Capacity = 1785 ,  Range = 999999 , cost = 1000 * \r\n"
                             "\r\n"
                             "END OF FILE\r\n";
    // Sizes are unsigned: with a text shorter than the tail the subtraction below would wrap to a
    // huge position and substr would throw, so the test stops here instead.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // Checks the pairs from both sides: a LF needs a CR before it and a CR needs a LF after it.
    // The index tests come first so that a LF at byte 0 or a CR at the last byte fails without
    // reading outside the text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
        }
    }
}

// The name is both the golden copy's file name and the text of its name line, so renaming that
// file means rebuilding it too.
TEST(InstanceGolden, WholeFileByteForByte) {
    const std::string name = "city_123456790_p1dir0.dat";
    const std::string golden = test_support::readAll(test_support::testData() + "/" + name);
    // An empty golden copy stops the test here, before a whole instance is generated and printed
    // as a difference.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(formatInstanceFile(*firstNewGraphWithoutOneWayStreets(), 123456790, name), golden);
}

} // namespace lrp
