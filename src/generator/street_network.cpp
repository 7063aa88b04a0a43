#include "generator/street_network.hpp"

#include <algorithm>
#include <cstring>

namespace lrp {
namespace {

struct Cell {
    int row;
    int col;
};

// The nine grid positions of block (i, j): corners, side midpoints, centre.
struct Block {
    Cell TL, T, TR, L, C, R, BL, B, BR;

    Block(int i, int j)
        : TL{2 * i - 1, 2 * j - 1}, T{2 * i - 1, 2 * j}, TR{2 * i - 1, 2 * j + 1},
          L{2 * i, 2 * j - 1}, C{2 * i, 2 * j}, R{2 * i, 2 * j + 1}, BL{2 * i + 1, 2 * j - 1},
          B{2 * i + 1, 2 * j}, BR{2 * i + 1, 2 * j + 1} {}
};

struct Cuts {
    bool y, x, diag, anti;
    int count() const { return int(y) + int(x) + int(diag) + int(anti); }
};

// Working view of one call: the store, the grid, and link edits by cell.
struct Builder {
    Store& store;
    StreetGrid& grid;

    uint8_t& node(Cell c) { return grid.GridNode[c.row][c.col]; }
    long double& link(Cell a, Cell b) {
        return store.LinkCost[grid.pos(a.row, a.col)][grid.pos(b.row, b.col)];
    }
    void lay(Cell a, Cell b) {
        link(a, b) = kLink;
        if (grid.laidCount == StreetGrid::kMaxLaid) throw RangeError();
        grid.laid[grid.laidCount++] = {static_cast<uint16_t>(grid.pos(a.row, a.col)),
                                       static_cast<uint16_t>(grid.pos(b.row, b.col))};
    }
    void unlay(Cell a, Cell b) { link(a, b) = kNoLink; }
};

// Block counts, then the cluster draws. The cluster is then pinned to block
// (1, 2) whatever was drawn, but the draws still advance the source.
void drawCityShape(Store& store, StreetGrid& grid, RandomSource& random) {
    store.NbBlocksX = checkedNarrow<uint8_t>(random.randomInt(10) + 1);
    store.NbBlocksY = checkedNarrow<uint8_t>(random.randomInt(10) + 1);
    const int rowFirst = random.randomInt(store.NbBlocksY) + 1;
    const int colFirst = random.randomInt(store.NbBlocksX) + 1;
    random.randomInt(store.NbBlocksY - rowFirst + 1);
    random.randomInt(store.NbBlocksX - colFirst + 1);
    grid.ClusterRowFirst = 1;
    grid.ClusterColFirst = 2;
    grid.ClusterRowLast = 1;
    grid.ClusterColLast = 2;
    grid.GridRows = checkedNarrow<uint8_t>(2 * store.NbBlocksY + 1);
    grid.GridCols = checkedNarrow<uint8_t>(2 * store.NbBlocksX + 1);
}

// Only block corners stand at first; LinkCost is reset over this grid only.
void resetGrid(Store& store, StreetGrid& grid) {
    for (int r = 1; r <= grid.GridRows; ++r)
        for (int c = 1; c <= grid.GridCols; ++c)
            grid.GridNode[r][c] = (r % 2 == 1 && c % 2 == 1) ? 1 : 0;
    // One row of no-links, copied over each row: far quicker than storing
    // extended reals one by one.
    const int positions = grid.GridRows * grid.GridCols;
    CheckedArray<long double, 0, kMaxNode> noLinks;
    std::fill(noLinks.raw(), noLinks.raw() + noLinks.kSize, kNoLink);
    for (int p = 1; p <= positions; ++p)
        std::memcpy(store.LinkCost[p].raw() + 1, noLinks.raw() + 1,
                    positions * sizeof(long double));
}

Cuts drawCuts(RandomSource& random, const GenerationParameters& p, bool inCluster) {
    Cuts cuts{};
    cuts.y = random.chance(inCluster ? p.pCutYCluster : p.pCutY);
    cuts.x = random.chance(inCluster ? p.pCutXCluster : p.pCutX);
    cuts.diag = random.chance(inCluster ? p.pCutDiagCluster : p.pCutDiag);
    cuts.anti = random.chance(inCluster ? p.pCutAntiCluster : p.pCutAnti);
    return cuts;
}

// A side is either one link between its corners or two half links through its
// midpoint, whichever block laid that midpoint.
void laySide(Builder& b, Cell mid, Cell end1, Cell end2) {
    if (b.node(mid) == 1) {
        b.lay(mid, end1);
        b.lay(mid, end2);
    } else {
        b.lay(end1, end2);
    }
}

// A block with a centre joins it to both ends of each of its own cuts; without
// one (no cut, or exactly one) a cut is a single straight link.
void layInside(Builder& b, const Block& k, const Cuts& cuts) {
    struct Cut {
        bool drawn;
        Cell end1, end2;
    };
    const Cut inside[] = {
        {cuts.y, k.T, k.B}, {cuts.x, k.L, k.R}, {cuts.diag, k.TL, k.BR}, {cuts.anti, k.TR, k.BL}};
    const bool centred = b.node(k.C) == 1;
    for (const Cut& cut : inside) {
        if (!cut.drawn) continue;
        if (centred) {
            b.lay(k.C, cut.end1);
            b.lay(k.C, cut.end2);
        } else {
            b.lay(cut.end1, cut.end2);
        }
    }
}

void cutBlock(Builder& b, const Block& k, const Cuts& cuts) {
    // A side that gets a midpoint now loses the direct link a neighbour laid.
    if (cuts.y && b.node(k.T) == 0) b.unlay(k.TL, k.TR);
    if (cuts.x && b.node(k.L) == 0) b.unlay(k.TL, k.BL);
    if (cuts.y) {
        b.node(k.T) = 1;
        b.node(k.B) = 1;
    }
    if (cuts.x) {
        b.node(k.L) = 1;
        b.node(k.R) = 1;
    }
    if (cuts.count() >= 2) b.node(k.C) = 1;
    laySide(b, k.T, k.TL, k.TR);
    laySide(b, k.B, k.BL, k.BR);
    laySide(b, k.L, k.TL, k.BL);
    laySide(b, k.R, k.TR, k.BR);
    layInside(b, k, cuts);
}

void cutBlocks(Builder& b, RandomSource& random, const GenerationParameters& params) {
    const StreetGrid& g = b.grid;
    for (int i = 1; i <= b.store.NbBlocksY; ++i) {
        for (int j = 1; j <= b.store.NbBlocksX; ++j) {
            const bool inCluster = g.ClusterRowFirst <= i && i <= g.ClusterRowLast &&
                                   g.ClusterColFirst <= j && j <= g.ClusterColLast;
            const Cuts cuts = drawCuts(random, params, inCluster);
            cutBlock(b, Block(i, j), cuts);
        }
    }
}

// Row by row from small Y, within a row from small X.
void numberNodes(Store& store, const StreetGrid& grid) {
    int k = 1;
    for (int r = 1; r <= grid.GridRows; ++r) {
        for (int c = 1; c <= grid.GridCols; ++c) {
            if (grid.GridNode[r][c] != 1) continue;
            store.Coord[k] = Point{(c - 1) * 100, (r - 1) * 100};
            store.NodeIndex[k] = checkedNarrow<uint16_t>(grid.pos(r, c));
            ++k;
        }
    }
    store.NbNodes = checkedNarrow<uint16_t>(k - 1);
}

// Every link was laid in one direction only; give it its reverse. Only laid
// positions can hold a link, so only they are visited.
void mirrorLinks(Store& store, const StreetGrid& grid) {
    for (int l = 0; l < grid.laidCount; ++l) {
        const auto [from, to] = grid.laid[l];
        if (store.LinkCost[from][to] != kNoLink && grid.isNode(from) && grid.isNode(to))
            store.LinkCost[to][from] = store.LinkCost[from][to];
    }
}

} // namespace

void writeSuccListsFromLaidLinks(Store& store, const StreetGrid& grid) {
    CheckedArray<uint16_t, 0, kMaxNode> nodeAt; // grid position -> node, 0 for none
    for (int n = 1; n <= store.NbNodes; ++n)
        nodeAt[store.NodeIndex[n]] = static_cast<uint16_t>(n);
    for (int n = 1; n <= store.NbNodes; ++n)
        store.Succ[n][kSuccCountSlot] = 0;
    const auto add = [&](int from, int to) {
        SuccRow& row = store.Succ[from];
        int c = row[kSuccCountSlot];
        int p = c;
        for (; p >= 1 && row[p] >= to; --p)
            if (row[p] == to) return; // laid twice
        for (int q = c; q > p; --q)
            row[q + 1] = row[q];
        row[p + 1] = static_cast<uint16_t>(to);
        row[kSuccCountSlot] = static_cast<uint16_t>(c + 1);
    };
    for (int l = 0; l < grid.laidCount; ++l) {
        const auto [from, to] = grid.laid[l];
        const int u = nodeAt[from], v = nodeAt[to];
        if (u == 0 || v == 0 || u == v) continue;
        if (store.LinkCost[from][to] != kNoLink) add(u, v);
        if (store.LinkCost[to][from] != kNoLink) add(v, u);
    }
}

StreetGrid BuildStreetNetwork(Store& store, RandomSource& random,
                              const GenerationParameters& params) {
    StreetGrid grid;
    drawCityShape(store, grid, random);
    resetGrid(store, grid);
    Builder builder{store, grid};
    cutBlocks(builder, random, params);
    numberNodes(store, grid);
    mirrorLinks(store, grid);
    return grid;
}

} // namespace lrp
