/*
 * Pins the exact bytes of an instance file. A store filled by hand goes through formatInstanceFile
 * and is compared with a literal text; WriteInstanceFile must then put the same bytes on disk, and
 * readInstanceSeed must get the seed back from them. The seed and the name are not set in the
 * store: the formatter takes both as arguments, and the writer takes the name from the path.
 */
#include "files/instance_file.hpp"
#include "scratch_folder.hpp"

#include <gtest/gtest.h>

namespace lrp {

using test_support::readAll;
using test_support::ScratchFolder;

namespace {

// Slots count from 1, so j is raised before each store and ends as the length of the list: {2, 13,
// 14} fills slots 1 to 3 and puts 3 in the count slot.
void setSuccessors(Store& store, int node, std::initializer_list<uint16_t> successors) {
    int j = 0;
    for (uint16_t s : successors)
        store.Succ[node][++j] = s;
    store.Succ[node][kSuccCountSlot] = static_cast<uint16_t>(j);
}

// Three nodes, with stale entries beyond every count that must not show.
std::unique_ptr<Store> smallStore() {
    auto store = Store::create();
    Store& s = *store;
    s.NbNodes = 3;
    s.NbArcs = 2;
    s.NbDepots = 2;
    s.Coord[1] = {-12, 11};
    s.Coord[2] = {200, -11};
    s.Coord[3] = {1234, 5};
    setSuccessors(s, 1, {2, 13, 14});
    setSuccessors(s, 2, {1, 3, 14, 15, 16});
    setSuccessors(s, 3, {2});
    s.Arcs[1] = {1, 2, 230.19, 41.43};
    s.Arcs[2] = {1, 13, 93.36, 16.81};
    s.Arcs[3] = {7, 7, 1, 1};
    // The task rows start at slot 2 here while the file numbers them from 1, so this one is
    // printed as "Noeud = 1" with "Rank = 2".
    s.NodeTask[2] = {2, 268, 10.72};
    s.NodeTask[3] = {3, 140, 1.4};
    s.NodeTask[4] = {4, 99, 9};
    s.HubCapacity[1] = 2189;
    s.HubCost[1] = 17544;
    s.HubRank[1] = 8;
    s.HubCapacity[2] = 405;
    s.HubCost[2] = 4401;
    s.HubRank[2] = 75;
    s.HubRank[3] = 5;
    s.TruckCapacity = 85;
    s.TruckCost = 1000;
    return store;
}

// Numbers are padded on the left but not cut: Y = 5 takes three columns, X = 1234 widens its
// field, and 1.4 comes out as 1.40.
const char* const kSmallFile =
    "123456790\r\n"
    "Name         = city.dat\r\n"
    "LowerBound   = UnKnown\r\n"
    "BestKnown    = UnKnown\r\n"
    "Nodes        = 3\r\n"
    "Coords       = Yes\r\n"
    "Arcs         = 2\r\n"
    "Node-Task    = 2\r\n"
    "Nbdepot   =  2\r\n"
    "\r\n"
    "// List of nodes with coordinates\r\n"
    "Node =  1 , X = -12 , Y =  11 , SUCC = 2 , 13 , 14 * \r\n"
    "Node =  2 , X = 200 , Y = -11 , SUCC = 1 , 3 , 14 , 15 , 16 * \r\n"
    "Node =  3 , X = 1234 , Y =   5 , SUCC = 2 * \r\n"
    "\r\n"
    "// List Of Arcs\r\n"
    "Arc =   1 ,  From =   1 ,  To =   2 ,  Longueur =   230.19 , Duree =    41.43 * \r\n"
    "Arc =   2 ,  From =   1 ,  To =  13 ,  Longueur =    93.36 , Duree =    16.81 * \r\n"
    "\r\n"
    "// List Of Task Nodes\r\n"
    "Noeud =   1 ,  Rank =   2 ,  Qty = 268 ,  Duree =    10.72 *  \r\n"
    "Noeud =   2 ,  Rank =   3 ,  Qty = 140 ,  Duree =     1.40 *  \r\n"
    "\r\n"
    "// Hubs parameters\r\n"
    "Hubs =   1 , Capacity = 2189 ,  Cost = 17544 , Rank = 8 * \r\n"
    "Hubs =   2 , Capacity = 405 ,  Cost = 4401 , Rank = 75 * \r\n"
    "\r\n"
    "// Truck parameters\r\n"
    "Truck,  Capacity =  85 ,  Range = 999999 , cost = 1000 * \r\n"
    "\r\n"
    "END OF FILE\r\n";

} // namespace

TEST(InstanceFile, FormatsEveryLineByteForByte) {
    EXPECT_EQ(formatInstanceFile(*smallStore(), 123456790, "city.dat"), kSmallFile);
}

// With nothing stored the section headings still appear, one blank line apart.
TEST(InstanceFile, NegativeSeedAndEmptyLists) {
    auto store = Store::create();
    const std::string text = formatInstanceFile(*store, -5, "x.dat");
    EXPECT_EQ(text.substr(0, 4), "-5\r\n");
    EXPECT_NE(text.find("Nodes        = 0\r\n"), std::string::npos);
    EXPECT_NE(text.find("// List Of Task Nodes\r\n\r\n// Hubs parameters\r\n"), std::string::npos);
}

TEST(InstanceFile, WritesUnderThePathAndReadsTheSeedBack) {
    ScratchFolder folder;
    // The path already holds other text, so the comparison below also shows that writing replaces
    // a file.
    const std::string path = folder.write("city.dat", "an older file");
    WriteInstanceFile(*smallStore(), 123456790, path);
    EXPECT_EQ(readAll(path), kSmallFile);
    EXPECT_EQ(readInstanceSeed(path), 123456790);

    // The name line takes the last part of the path, with both of its dots.
    const std::string other = folder.file("run.7.dat");
    WriteInstanceFile(*smallStore(), -42, other);
    EXPECT_NE(readAll(other).find("Name         = run.7.dat\r\n"), std::string::npos);
    EXPECT_EQ(readInstanceSeed(other), -42);
}

} // namespace lrp
