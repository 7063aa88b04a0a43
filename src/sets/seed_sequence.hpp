#pragma once
// The seeds of a set, in the order they are built: a range, a numbered
// series (what "New Graph" gives the n-th time) or a list read from a file.
// Ranges are not expanded, so a set may scan a huge range for a few kept
// instances.
#include <cstdint>
#include <string>
#include <vector>

namespace lrp::sets {

// The seed of instance `number` of the series: what "New Graph" gives the
// number-th time after start-up.
inline constexpr int32_t kSeriesSeedBase = 123456789;
inline constexpr int32_t kMaxSeriesNumber = INT32_MAX - kSeriesSeedBase;

// "A..B" read as two bounds, each in any form the instance file reader
// accepts (decimal, or hexadecimal after "$" or "0x"). With `openEnds`, a
// missing bound is `lowest` or `highest`. Throws Error saying what was
// expected.
struct Bounds {
    int64_t low = 0;
    int64_t high = 0;
};
Bounds parseBounds(const std::string& text, bool openEnds = false, int64_t lowest = INT32_MIN,
                   int64_t highest = INT32_MAX);

class SeedSequence {
public:
    static SeedSequence single(int32_t seed);
    // Seeds low..high (signed 32-bit), low <= high.
    static SeedSequence range(int32_t low, int32_t high);
    // Series numbers first..last, 1 <= first <= last <= kMaxSeriesNumber.
    static SeedSequence series(int32_t first, int32_t last);
    static SeedSequence listed(std::vector<int32_t> seeds);

    int64_t size() const { return listed_.empty() ? count_ : static_cast<int64_t>(listed_.size()); }
    int32_t seedAt(int64_t position) const;
    // The {index} of the first instance: its series number, or 1.
    int64_t firstIndex() const { return firstIndex_; }

private:
    int64_t first_ = 0;
    int64_t count_ = 0;
    int64_t firstIndex_ = 1;
    std::vector<int32_t> listed_;
};

// Seeds from a text file: one or more per line separated by blanks, "#"
// starts a comment. Throws InputOutputError naming the file (and the line
// for a word that is not a seed); an empty list is an error too.
std::vector<int32_t> readSeedList(const std::string& path);

} // namespace lrp::sets
