#include "files/text_format.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace lrp {

struct RealCase {
    double value;
    const char* expected;
};

// Ties go away from zero; values that merely print like ties round by what
// the double really holds.
TEST(TextFormat, RealsRoundHalfAwayFromZeroOnTheExactValue) {
    const RealCase cases[] = {
        {0.125, "0.13"}, // exact tie; ties-to-even would give 0.12
        {0.625, "0.63"},
        {1.125, "1.13"},
        {-0.125, "-0.13"},
        {std::nextafter(0.125, 0.0), "0.12"},
        {std::nextafter(0.625, 1.0), "0.63"},
        {2.675, "2.67"},     // held as 2.67499999...
        {1.005, "1.00"},     // held as 1.00499999...
        {0.005, "0.01"},     // held as 0.00500000...01
        {230.185, "230.19"}, // held as 230.18500000...2
        {230.19, "230.19"},
        {1.4, "1.40"},
        {0.0, "0.00"},
        {-0.001, "0.00"},
        {0.995, "0.99"}, // held as 0.99499999...
        {9.995, "9.99"},
        {99.999, "100.00"},
        {1e20, "100000000000000000000.00"},
        {9007199254740991.0, "9007199254740991.00"},
    };
    for (const RealCase& c : cases) {
        EXPECT_EQ(formatReal2(c.value), c.expected) << c.value;
        // The same figure in hundredths, as exports and the checker count it.
        std::string digits = c.expected;
        digits.erase(digits.find('.'), 1);
        if (std::fabs(c.value) < 0x1p53) {
            EXPECT_EQ(hundredthsOf(c.value), std::stoll(digits)) << c.value;
        }
    }
}

TEST(TextFormat, WidthIsAMinimum) {
    std::string out;
    appendReal2(out, 41.43, 8);
    appendInteger(out, 7, 3);
    appendInteger(out, -12, 3);
    appendInteger(out, 12345, 3);
    appendInteger(out, 5, 0);
    appendReal2(out, 123456.784, 8);
    EXPECT_EQ(out, "   41.43  7-1212345"
                   "5"
                   "123456.78");
}

} // namespace lrp
