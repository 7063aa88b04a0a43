/*
 * Checks the percentage gap and the proof of optimality on amounts in cents, where 110'00 is
 * 110.00.
 */
#include "problem/gap.hpp"

#include <gtest/gtest.h>

namespace lrp::problem {
namespace {

TEST(Gap, IsTheCostsExcessOverTheReferenceInPercentOfTheReference) {
    struct Case {
        Cents cost, reference;
        double percent;
    };
    // The divisor is the reference: 100 against 110 gives -10 / 110, or -100 / 11 percent. A zero
    // or negative reference gives 0 instead of a division.
    for (const Case& c : {Case{110'00, 100'00, 10.0}, Case{100'00, 110'00, -100.0 / 11.0},
                          Case{100'01, 100'00, 0.01}, Case{100'00, 100'00, 0.0},
                          Case{5'00, 0, 0.0}, Case{5'00, -3'00, 0.0}})
        EXPECT_DOUBLE_EQ(gapPercent(c.cost, c.reference), c.percent)
            << c.cost << " over " << c.reference;
}

TEST(Gap, OptimalOnlyWhenTheBoundReachesTheCost) {
    EXPECT_TRUE(provenOptimal(100'00, 100'00));
    EXPECT_TRUE(provenOptimal(100'00, 100'01));
    // 0.0001 %: shown as 0.00 %, yet not proven.
    EXPECT_FALSE(provenOptimal(10'000'001, 10'000'000));
}

} // namespace
} // namespace lrp::problem
