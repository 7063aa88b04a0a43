// The small languages of a set's command line: seed bounds, name patterns,
// seed lists.
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/name_pattern.hpp"
#include "sets/seed_sequence.hpp"

#include <gtest/gtest.h>

namespace lrp::sets {

using test_support::ScratchFolder;

// Both ends belong to the range, so 7..7 is valid and 10..1 is not. A $ marks hexadecimal: $10 is
// 16. With openEnds a missing end becomes the 32-bit limit on that side; without it, the same text
// is refused.
TEST(SetArguments, BoundsAcceptedAndRefused) {
    struct Case {
        const char* text;
        bool openEnds;
        bool valid;
        // Read only for valid cases; the zeros in the others are fillers.
        int64_t low, high;
    };
    const Case cases[] = {
        {"1..10", false, true, 1, 10},
        {"-5..$10", false, true, -5, 16},
        {"-2147483648..2147483647", false, true, INT32_MIN, INT32_MAX},
        {"7..7", false, true, 7, 7},
        {"..40", true, true, INT32_MIN, 40},
        {"40..", true, true, 40, INT32_MAX},
        {"..40", false, false, 0, 0},
        {"10..1", false, false, 0, 0},
        {"1..2147483648", false, false, 0, 0},
        {"1-10", false, false, 0, 0},
        {"1..2..3", false, false, 0, 0},
        {"a..b", false, false, 0, 0},
        {"", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        if (!c.valid) {
            EXPECT_THROW(parseBounds(c.text, c.openEnds), Error) << c.text;
            continue;
        }
        const Bounds b = parseBounds(c.text, c.openEnds);
        EXPECT_EQ(b.low, c.low) << c.text;
        EXPECT_EQ(b.high, c.high) << c.text;
    }
}

TEST(SetArguments, SequencesGiveTheirSeedsAndFirstIndex) {
    // A series counts from 123456789, so number 5 is seed 123456794, and 5..7 holds three seeds.
    // Its first index is 5, where a range starts at 1 whatever its seeds.
    const SeedSequence series = SeedSequence::series(5, 7);
    EXPECT_EQ(series.size(), 3);
    EXPECT_EQ(series.seedAt(0), 123456794);
    EXPECT_EQ(series.firstIndex(), 5);
    // The whole signed range is one sequence; its size needs 64 bits.
    const SeedSequence all = SeedSequence::range(INT32_MIN, INT32_MAX);
    EXPECT_EQ(all.size(), int64_t{1} << 32);
    EXPECT_EQ(all.seedAt(all.size() - 1), INT32_MAX);
    EXPECT_EQ(all.firstIndex(), 1);
    // Valid positions end at size - 1; one further must throw, not wrap round to another seed.
    EXPECT_THROW(all.seedAt(all.size()), RangeError);
}

TEST(SetArguments, NamePatterns) {
    struct Case {
        const char* pattern;
        int32_t seed;
        int64_t index;
        const char* name;
    };
    // A width pads with zeros and does not count the minus sign: -42 at width 5 gives -00042. In
    // c12--3.txt the first dash is the pattern's, the second the seed's.
    const Case cases[] = {
        {kDefaultNamePattern, 123456790, 1, "city-123456790.dat"},
        {"city{index:4}.dat", 5, 7, "city0007.dat"},
        {"c{index:2}-{seed}.txt", -3, 12, "c12--3.txt"},
        {"{seed:5}", -42, 1, "-00042"},
        {"{index}", 1, 123456, "123456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamePattern(c.pattern).name(c.seed, c.index), c.name) << c.pattern;

    // Refused are a pattern with no placeholder, which would give each instance the same name, a
    // folder in the name, unknown or unbalanced braces, and widths that are zero, empty, not a
    // number or too large.
    for (const char* bad : {"city.dat", "sub/{seed}.dat", "{seeds}.dat", "{seed", "x}{seed}",
                            "{index:0}", "{index:x}", "{index:}", "{index:20}"})
        EXPECT_THROW(NamePattern{bad}, Error) << bad;

    // A fixed width must hold the largest index, or the names would not sort.
    const NamePattern narrow("city{index:3}.dat");
    // Three digits hold 999 but not 1000. Without a width there is nothing to exceed.
    EXPECT_NO_THROW(narrow.checkIndexWidth(999));
    EXPECT_THROW(narrow.checkIndexWidth(1000), Error);
    EXPECT_NO_THROW(NamePattern("city{index}.dat").checkIndexWidth(123456789));
}

TEST(SetArguments, SeedListFile) {
    ScratchFolder folder;
    // Mixes what a list may contain: comments on their own line or after a seed, two seeds on one
    // line, a CR LF ending, a blank line, hexadecimal and a negative seed. File order is kept.
    const std::string good =
        folder.write("good.txt", "# seeds for the test\n5 6\r\n\n$10  # hex\n-1\n");
    EXPECT_EQ(readSeedList(good), (std::vector<int32_t>{5, 6, 16, -1}));

    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Lines count from 1, comments and blanks included. A list without seeds is an error of the
    // whole file, so its message has no line number.
    const Case cases[] = {
        {"word.txt", "1\n2\nabc\n",
         "word.txt:3: expected a seed (a signed 32-bit integer), found \"abc\""},
        {"big.txt", "2147483648\n",
         "big.txt:1: expected a seed (a signed 32-bit integer), found \"2147483648\""},
        {"empty.txt", "# nothing\n\n", "empty.txt: expected seeds, found none"},
    };
    for (const Case& c : cases) {
        try {
            readSeedList(folder.write(c.name, c.text));
            ADD_FAILURE() << c.name;
        } catch (const InputOutputError& error) {
            // Each expected message starts with the file's name, so folder.file puts the scratch
            // path in front of the whole text.
            EXPECT_EQ(placedEnglishText(error), folder.file(c.message));
        }
    }
    try {
        readSeedList(folder.file("missing.txt"));
        ADD_FAILURE();
    } catch (const InputOutputError& error) {
        EXPECT_EQ(placedEnglishText(error), folder.file("missing.txt") + ": no such file");
    }
}

} // namespace lrp::sets
