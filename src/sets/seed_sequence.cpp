/*
 * Turns bounds, series numbers and seed files into seeds, and maps a position in a set to its
 * seed. A sequence is either a range, kept as a first value and a count, or a list; a non-empty
 * list takes precedence over the range fields.
 */
#include "sets/seed_sequence.hpp"

#include "files/number_reader.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <sstream>

namespace lrp::sets {

namespace {

// Text that is no number and a number out of range share one message: the empty catch falls
// through to the throw.
int64_t parseBound(const std::string& part, const std::string& whole, int64_t lowest,
                   int64_t highest) {
    try {
        const int64_t value = parseInteger(part);
        if (value >= lowest && value <= highest) return value;
    } catch (const NumberFormatError&) {
    }
    throw Error("expected MIN..MAX with whole numbers from " + std::to_string(lowest) + " to " +
                std::to_string(highest) + ", got " + quotedExcerpt(whole));
}

} // namespace

Bounds parseBounds(const std::string& text, bool openEnds, int64_t lowest, int64_t highest) {
    const std::size_t dots = text.find("..");
    // "1..2..3" is refused here. The search resumes after the first two dots, so "1...3" passes
    // and leaves ".3" to the number parser.
    if (dots == std::string::npos || text.find("..", dots + 2) != std::string::npos)
        throw Error("expected MIN..MAX, got " + quotedExcerpt(text));
    const std::string lowText = text.substr(0, dots);
    const std::string highText = text.substr(dots + 2);
    Bounds bounds{lowest, highest};
    // With open ends, "..9" keeps `lowest` as its low bound. Otherwise the empty part goes to
    // parseBound like any other text.
    if (!(openEnds && lowText.empty())) bounds.low = parseBound(lowText, text, lowest, highest);
    if (!(openEnds && highText.empty())) bounds.high = parseBound(highText, text, lowest, highest);
    if (bounds.low > bounds.high)
        throw Error("expected MIN..MAX with MIN at most MAX, got " + quotedExcerpt(text));
    return bounds;
}

SeedSequence SeedSequence::single(int32_t seed) {
    return range(seed, seed);
}

SeedSequence SeedSequence::range(int32_t low, int32_t high) {
    SeedSequence seeds;
    seeds.first_ = low;
    // Widened before subtracting: the full 32-bit range holds 4294967296 seeds, which an int32_t
    // cannot count.
    seeds.count_ = static_cast<int64_t>(high) - low + 1;
    return seeds;
}

SeedSequence SeedSequence::series(int32_t first, int32_t last) {
    // series(1, 3) gives seeds 123456790 to 123456792 with indexes from 1. A `last` above
    // kMaxSeriesNumber would overflow the sum.
    SeedSequence seeds = range(kSeriesSeedBase + first, kSeriesSeedBase + last);
    seeds.firstIndex_ = first;
    return seeds;
}

SeedSequence SeedSequence::listed(std::vector<int32_t> seeds) {
    SeedSequence sequence;
    sequence.listed_ = std::move(seeds);
    return sequence;
}

int32_t SeedSequence::seedAt(int64_t position) const {
    if (position < 0 || position >= size()) throw RangeError();
    if (!listed_.empty()) return listed_[static_cast<std::size_t>(position)];
    // The position check keeps the sum within the range's bounds, so the cast loses nothing.
    return static_cast<int32_t>(first_ + position);
}

namespace {

[[noreturn]] void badSeedList(const std::string& path, int line, const std::string& detail) {
    throw InputOutputError::at(path, detail, line);
}

void readSeedLine(const std::string& path, int line, std::string text,
                  std::vector<int32_t>& seeds) {
    // Without a '#', find gives npos and the whole line stays.
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        try {
            seeds.push_back(parseInteger(word));
        } catch (const NumberFormatError&) {
            badSeedList(path, line,
                        "expected a seed (a signed 32-bit integer), found " + quotedExcerpt(word));
        }
    }
}

} // namespace

std::vector<int32_t> readSeedList(const std::string& path) {
    std::vector<int32_t> seeds;
    TextFileReader reader(path);
    while (!reader.atEnd()) {
        // Taken in its own statement, because the order in which a call's arguments are evaluated
        // is not fixed.
        const int line = reader.line();
        readSeedLine(path, line, reader.readLine(), seeds);
    }
    if (seeds.empty()) badSeedList(path, 0, "expected seeds, found none");
    return seeds;
}

} // namespace lrp::sets
