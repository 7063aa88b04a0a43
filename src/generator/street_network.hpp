#pragma once
// BuildStreetNetwork: the city of square blocks, its street nodes, their
// numbering and the two-way street links between them.
#include "model/checked.hpp"
#include "model/generation_parameters.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"

#include <array>
#include <cstdint>

namespace lrp {

inline constexpr int kMaxGridLine = 21; // 2 x 10 blocks + 1

// The grid the construction works on. Kept apart from the store because
// nothing after this stage reads it; tests and tools may inspect it.
struct StreetGrid {
    uint8_t GridRows = 0; // 2 x NbBlocksY + 1
    uint8_t GridCols = 0; // 2 x NbBlocksX + 1
    // (row, column): 1 where a street node stands.
    CheckedMatrix<uint8_t, 0, kMaxGridLine> GridNode;
    // The block rectangle that uses the cluster probabilities.
    uint8_t ClusterRowFirst = 0, ClusterRowLast = 0;
    uint8_t ClusterColFirst = 0, ClusterColLast = 0;

    // Grid position number of (row, column), the index into LinkCost.
    // Every link laid while cutting the blocks, as (from, to) grid position
    // numbers, some more than once: the only places LinkCost can hold a link.
    struct Laid {
        uint16_t from, to;
    };
    static constexpr int kMaxLaid = 10 * 10 * 16;
    std::array<Laid, kMaxLaid> laid{};
    int laidCount = 0;

    int pos(int row, int col) const { return (row - 1) * GridCols + col; }
    bool isNode(int position) const {
        return GridNode[(position - 1) / GridCols + 1][(position - 1) % GridCols + 1] == 1;
    }
};

// Writes NbBlocksX, NbBlocksY, NbNodes, Coord, NodeIndex and LinkCost over the
// current grid positions; draws 6 + 4 per block. Slots beyond the new grid
// keep what an earlier instance left there.
// Writes the successor lists of nodes 1..NbNodes from the links the network
// stage laid, exactly as rebuilding them from the whole matrix would.
void writeSuccListsFromLaidLinks(Store& store, const StreetGrid& grid);

StreetGrid BuildStreetNetwork(Store& store, RandomSource& random,
                              const GenerationParameters& params);

} // namespace lrp
