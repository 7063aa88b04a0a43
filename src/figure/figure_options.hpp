#pragma once
// How a paper figure is asked for on the command line.
#include <string>

namespace lrp::figure {

enum class NodeLabels { None, Depots, All };

struct FigureOptions {
    double widthCm = 16; // the printed width; every size is in points
    int dpi = 300;       // raster pictures only
    NodeLabels labels = NodeLabels::Depots;
    std::string title; // empty: none
};

} // namespace lrp::figure
