#pragma once
// Small views of a store that several generator tests share.
#include "model/generation_parameters.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"

#include <cstdint>

namespace lrp::testing {

// Every probability at p.
inline GenerationParameters allProbabilities(float p) {
    GenerationParameters g;
    g.pCutY = g.pCutX = g.pCutDiag = g.pCutAnti = p;
    g.pCutYCluster = g.pCutXCluster = g.pCutDiagCluster = g.pCutAntiCluster = p;
    g.p1dir = g.prSide = g.prNode = g.pEdge = p;
    return g;
}

// The state a source started at `seed` reaches after `draws` draws.
inline uint32_t seedAfterDraws(uint32_t seed, int draws) {
    RandomSource random(seed);
    for (int i = 0; i < draws; ++i)
        random.randomInt(1);
    return random.seed();
}

// Streets between distinct nodes, a two-way street counted once.
inline int countStreets(const Store& s) {
    int streets = 0;
    for (int u = 1; u <= s.NbNodes; ++u)
        for (int v = u + 1; v <= s.NbNodes; ++v)
            if (s.hasLink(u, v) || s.hasLink(v, u)) ++streets;
    return streets;
}

// Nodes that `node` has a link to.
inline int outDegree(const Store& s, int node) {
    int degree = 0;
    for (int v = 1; v <= s.NbNodes; ++v)
        if (v != node && s.hasLink(node, v)) ++degree;
    return degree;
}

// The node at a grid position number, 0 if none stands there.
inline int nodeAtPosition(const Store& s, int position) {
    for (int n = 1; n <= s.NbNodes; ++n)
        if (s.NodeIndex[n] == position) return n;
    return 0;
}

} // namespace lrp::testing
