// How the street sides become NEARP sections, on a city small enough to
// write out whole: each kind of street once.
#include "export/formats.hpp"
#include "model/errors.hpp"

#include <gtest/gtest.h>

namespace lrp::exporting {

namespace {

// 1 <-> 2: two-way, neither side needs service (one edge)
// 2 <-> 3: two-way, only 2 -> 3 needs service (a required arc and an arc)
// 3 -> 4:  one-way, no service; 4 -> 1: one-way, needs service
// Node 2 has a task; node 3 was drawn one but a depot took its quantity.
InstanceTables smallCity() {
    InstanceTables t;
    for (int n = 1; n <= 4; ++n)
        t.nodes.push_back({n, 100 * n, 0, n, 0, 0, 0, false, {}});
    t.nodes[1].quantity = 120;
    t.nodes[1].required = true;
    // Required but with quantity 0: it must be missing from the ReN. section and from the
    // #Required N count.
    t.nodes[2].required = true;
    // Lengths are in hundredths, so 1050 is written as 10.50. The last number is the arc of the
    // opposite side: 1 and 2 name each other, as do 3 and 5, and one-way arcs have 0. Keep the
    // pairs matched when editing.
    t.arcs = {
        {1, 1, 2, 1050, 189, false, true, 2}, {2, 2, 1, 1050, 189, false, true, 1},
        {3, 2, 3, 225, 41, true, true, 5},    {4, 3, 4, 700, 126, false, false, 0},
        {5, 3, 2, 225, 41, false, true, 3},   {6, 4, 1, 10, 2, true, false, 0},
    };
    t.depots = {{1, 3, 500, 90000}, {2, 4, 700, 80000}}; // opening costs in cents
    t.vehicle = {400, 999999, 1000};
    return t;
}

// The % marks stand for costs, which sections() fills in. A required arc has demand 0 and its
// travel cost again as service cost, hence the same mark twice in a row. Required and other arcs
// are numbered separately, and a section without rows keeps its heading.
const std::string kSections = "ReN.\tDEMAND\tS. COST\n"
                              "N2\t120\t120\n"
                              "\n"
                              "ReE.\tFrom N.\tTo N.\tT. COST\tDEMAND\tS. COST\n"
                              "\n"
                              "EDGE\tFROM N.\tTO N.\tT. COST\n"
                              "NrE1\t1\t2\t%edge\n"
                              "\n"
                              "ReA.\tFROM N.\tTO N.\tT. COST\tDEMAND\tS. COST\n"
                              "A1\t2\t3\t%a1\t0\t%a1\n"
                              "A2\t4\t1\t%a2\t0\t%a2\n"
                              "\n"
                              "ARC\tFROM N.\tTO N.\tT. COST\n"
                              "NrA1\t3\t4\t%n1\n"
                              "NrA2\t3\t2\t%n2\n"
                              "\n";

// The six sides count as one edge (1 and 2 together) and four arcs, since 2 <-> 3 is split by its
// one required side. The argument is the node the depot stands on, not the depot's number.
std::string header(const char* depotNode) {
    return std::string("Name:\t\tsmall\n"
                       "Optimal value:\t-1\n"
                       "#Vehicles:\t-1\n"
                       "Capacity:\t400\n"
                       "Depot Node:\t") +
           depotNode +
           "\n"
           "#Nodes:\t\t4\n"
           "#Edges:\t\t1\n"
           "#Arcs:\t\t4\n"
           "#Required N:\t1\n"
           "#Required E:\t0\n"
           "#Required A:\t2\n"
           "\n";
}

std::string sections(std::initializer_list<std::pair<const char*, const char*>> costs) {
    std::string text = kSections;
    // Searches from the start until the mark is gone, so a value must not contain its own mark or
    // the loop would not end.
    for (const auto& [mark, value] : costs)
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, std::string(mark).size(), value);
    return text;
}

// `depot` counts from 1 in the depot list; an empty `scale` keeps the costs with two decimals.
NearpOptions options(int depot, std::optional<double> scale) {
    NearpOptions o;
    o.name = "small";
    o.depot = depot;
    o.costScale = scale;
    return o;
}

} // namespace

TEST(NearpExport, EachKindOfStreetInItsSection) {
    struct Case {
        const char* what;
        NearpOptions options;
        std::string expected;
    };
    // Doubling turns 2.25 into 4.5, written as 5 where rounding half to even would give 4, and
    // 0.10 into 0.2, written as 0. Depot 2 stands on node 4, hence header("4").
    const Case cases[] = {
        {"the instance file's costs, first depot", options(1, std::nullopt),
         header("3") + sections({{"%edge", "10.50"},
                                 {"%a1", "2.25"},
                                 {"%a2", "0.10"},
                                 {"%n1", "7.00"},
                                 {"%n2", "2.25"}})},
        {"second depot, costs x 2 rounded half away from zero", options(2, 2.0),
         header("4") +
             sections({{"%edge", "21"}, {"%a1", "5"}, {"%a2", "0"}, {"%n1", "14"}, {"%n2", "5"}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearpText(smallCity(), c.options), c.expected) << c.what;
}

TEST(NearpExport, DepotOutsideTheInstanceIsARangeError) {
    // The city has two depots: 3 is one past the last, and 0 is refused instead of meaning the
    // first.
    for (const int depot : {0, 3, -1})
        EXPECT_THROW(nearpText(smallCity(), options(depot, std::nullopt)), RangeError) << depot;
}

} // namespace lrp::exporting
