#pragma once
// Seeds with a known shape, for tests and benchmarks.
#include <cstdint>

namespace lrp::seeds {

// The first two RandomInt(10) draws are both 9: a city of 10 x 10 blocks, the
// largest there is (441 nodes when every block is fully cut). It is the 44th
// instance of the "New Graph" series (123456789 + 44).
inline constexpr uint32_t kTenByTenBlocks = 123456833;

// 4 x 9 blocks.
inline constexpr uint32_t kFourByNineBlocks = 42;

// 1 x 9 blocks: a city one block wide, so no block is in the cluster.
inline constexpr uint32_t kOneBlockWide = 1;

// The first instance of the "New Graph" series: 6 x 3 blocks.
inline constexpr uint32_t kFirstNewGraph = 123456790;

} // namespace lrp::seeds
