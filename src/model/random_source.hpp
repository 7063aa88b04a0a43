#pragma once
// The seeded linear congruential generator every generation stage draws from.
#include <cstdint>

namespace lrp {

class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 0) : seed_(seed) {}

    uint32_t seed() const { return seed_; }
    void setSeed(uint32_t seed) { seed_ = seed; }

    // floor(n * state / 2^32) after one step; 0 for n = 0 (the step still happens).
    int32_t randomInt(int32_t n) {
        step();
        return static_cast<int32_t>((static_cast<uint64_t>(static_cast<uint32_t>(n)) * seed_) >> 32);
    }
    // state / 2^32 after one step: exact, in [0, 1).
    long double randomReal() {
        step();
        return static_cast<long double>(seed_) * 0x1p-32L;
    }
    // A draw that succeeds with probability p: RandomReal() < p, compared exactly.
    bool chance(float p) { return randomReal() < static_cast<long double>(p); }

private:
    void step() { seed_ = seed_ * 134775813u + 1u; }
    uint32_t seed_;
};

} // namespace lrp
