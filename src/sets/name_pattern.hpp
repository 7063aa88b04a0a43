#pragma once
// File names of a set's instances: a pattern such as "city-{seed}.dat" or
// "city{index:4}.dat", where ":N" pads the number with zeros to N digits so
// that the names sort in set order.
#include <cstdint>
#include <string>
#include <vector>

namespace lrp::sets {

inline constexpr const char* kDefaultNamePattern = "city-{seed}.dat";

class NamePattern {
public:
    // Throws Error saying what was expected: the pattern must hold {seed} or
    // {index} (or every file would get the same name), no "/" (the files go
    // in one folder), no other field.
    explicit NamePattern(const std::string& pattern = kDefaultNamePattern);

    std::string name(int32_t seed, int64_t index) const;
    bool usesIndex() const;
    // Throws Error when {index:N} is too narrow for `largestIndex`.
    void checkIndexWidth(int64_t largestIndex) const;

private:
    enum class Kind { Text, Seed, Index };
    struct Piece {
        Kind kind;
        std::string text;
        int width = 0;
    };
    std::vector<Piece> pieces_;
    std::string pattern_;
};

} // namespace lrp::sets
