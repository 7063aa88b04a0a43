#pragma once
// The search's own draws: a fixed generator and a fixed way to bound it, so a
// seed gives the same run on every platform.
#include <cstdint>
#include <random>

namespace lrp::solve {

class RandomStream {
public:
    explicit RandomStream(uint32_t seed) : engine_(seed) {}
    // 0..n-1; n > 0.
    int below(int n) {
        return static_cast<int>((static_cast<uint64_t>(engine_()) * static_cast<uint64_t>(n)) >>
                                32);
    }
    double unit() { return static_cast<double>(engine_()) * 0x1p-32; }

private:
    std::mt19937 engine_;
};

} // namespace lrp::solve
