#pragma once
// A classic file small enough to solve by hand. Depot 1 (node 1) at (0, 0)
// opens for 5000, depot 2 (node 2) at (20, 0) for 1000; customers A, B, C
// (nodes 3, 4, 5) at (0, 4), (3, 4), (3, 0) with demand 3 each; vehicle
// capacity 6, so two routes; route cost 1000; flag 0 (a leg is 100 x its
// length, rounded up).
//
// From depot 1 the legs are 400 (A), 500 (B), 300 (C), and A-B 300, B-C 400,
// A-C 500. Its best pair of routes is {A, B} (400 + 300 + 500 = 1200) and {C}
// (600): 1800; {B, C} and {A} make 2000, {A, C} and {B} 2200. Total
// 5000 + 2 x 1000 + 1800 = 8800.
// From depot 2 (legs 2040 to A, 1747 to B, 1700 to C) the cheapest pair is
// {A, B} (2040 + 300 + 1747) and {C} (3400): 7487, so 1000 + 2000 + 7487 =
// 10487. Both depots open cost 6000 + 2000 before any leg and at least
// 1200 + 3400 (depot 2's cheapest single customer) after: 12600.
// The optimum is 8800.00: routes 1 3 4 1 and 1 5 1.
#include <string>

namespace lrp::test_support {

inline const std::string kHandExample = "3\r\n2\r\n\r\n0 0\r\n20 0\r\n\r\n0 4\r\n3 4\r\n3 0\r\n"
                                        "\r\n6\r\n\r\n100\r\n100\r\n\r\n3\r\n3\r\n3\r\n\r\n"
                                        "5000\r\n1000\r\n\r\n1000\r\n\r\n0\r\n";

} // namespace lrp::test_support
