/*
 * Checks the arithmetic behind the step buttons, from a field's text to its next value. An empty
 * result means that the step would pass the bound it moves towards, while text that cannot be read
 * throws, so callers can tell a refused step from a bad field. Zoom steps return text and integer
 * steps a number.
 */
#include "app/view_steps.hpp"
#include "model/errors.hpp"

#include <gtest/gtest.h>

namespace lrp {
namespace {

TEST(ZoomStep, StepsByATenthWithinOneToFour) {
    struct Case {
        const char* text;
        bool up;
        std::optional<std::string> next;
    };
    // Input may use a comma or a point, but the result has a comma and one decimal: "2.5" up gives
    // "2,6".
    const Case cases[] = {
        {"1", true, "1,1"},
        {"1,1", true, "1,2"},
        {"3,9", true, "4,0"},
        {"4,0", true, {}},
        {"1,1", false, "1,0"},
        {"1", false, {}},
        {"1,0", false, {}},
        {"2.5", true, "2,6"},
        {"4", false, "3,9"},
        // A field typed outside the range: each direction checks only the
        // bound it moves towards.
        {"0,5", true, "0,6"},
        {"0,5", false, {}},
        {"4,5", false, "4,4"},
        {"4,5", true, {}},
        // Far above the range, down still steps: every digit is written.
        {"1e20", false, "100000000000000000000,0"},
        {"1267650600228229401496703205376", false, "1267650600228229401496703205376,0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(steppedZoomText(c.text, c.up), c.next) << c.text << (c.up ? " up" : " down");
}

// From 1 to 4 there are 3 / 0,1 = 30 steps. Each step reads the text the last one wrote, so a
// rounding error that built up would change the count or the final text.
TEST(ZoomStep, WalksTheWholeRangeWithoutDrift) {
    std::string text = "1";
    int steps = 0;
    while (auto next = steppedZoomText(text, true)) {
        text = *next;
        ++steps;
    }
    EXPECT_EQ(text, "4,0");
    EXPECT_EQ(steps, 30);
}

TEST(ZoomStep, RejectsTextThatIsNoNumber) {
    EXPECT_THROW(steppedZoomText("abc", true), Error);
    EXPECT_THROW(steppedZoomText("", false), Error);
}

// 1.25 is exact in binary and so a true half: it gives 1,3, where rounding to even would give 1,2.
// 3.96 carries into the whole part.
TEST(ZoomText, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(zoomFieldText(1.25), "1,3");
    EXPECT_EQ(zoomFieldText(1.0), "1,0");
    EXPECT_EQ(zoomFieldText(3.96), "4,0");
}

TEST(IntegerStep, StopsAtTheBounds) {
    struct Case {
        const char* text;
        int32_t step, lo, hi;
        std::optional<int32_t> next;
    };
    // The bound applies to the result, not to the typed value: 195 + 5 = 200 is allowed, while 34
    // - 5 = 29 falls below 30 and is refused.
    const Case cases[] = {
        {"11", -1, 10, 40, 10},
        {"10", -1, 10, 40, {}},
        {"40", 1, 10, 40, {}},
        {"20", 1, 10, 40, 21},
        {"195", 5, 30, 200, 200},
        {"34", -5, 30, 200, {}},
        {"35", -5, 30, 200, 30},
        // Outside the range: down checks only the lower bound, up only the upper.
        {"100", -1, 10, 40, 99},
        {"100", 1, 10, 40, {}},
        {"5", 1, 10, 40, 6},
        {"5", -1, 10, 40, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(steppedInteger(c.text, c.step, c.lo, c.hi), c.next) << c.text;
}

TEST(IntegerStep, RejectsTextThatIsNoInteger) {
    EXPECT_THROW(steppedInteger("2,5", 1, 10, 40), Error);
    EXPECT_THROW(steppedInteger("vingt", 1, 10, 40), Error);
    // The text is a valid 32-bit integer, but adding 1 does not fit, and that throws instead of
    // giving the empty result of a passed bound.
    EXPECT_THROW(steppedInteger("2147483647", 1, 10, 40), OverflowError);
}

} // namespace
} // namespace lrp
