#pragma once
// How a paper figure is asked for, on the command line and from Python.
#include <optional>
#include <string>
#include <string_view>

namespace lrp::figure {

enum class NodeLabels { None, Depots, All };

// The range of each option that can be out of range.
inline constexpr double kLeastWidthCm = 3.0, kMostWidthCm = 100.0;
inline constexpr double kLeastHeightCm = 3.0, kMostHeightCm = 1000.0;
inline constexpr int kLeastDpi = 36, kMostDpi = 1200;
// A page's text block less room for a caption: the height a folder's figures
// keep to unless asked otherwise, so a long narrow city still fits a page.
inline constexpr double kFolderHeightCm = 22.0;

struct FigureOptions {
    double widthCm = 16; // the printed width; every size is in points
    // The tallest figure; 0 for none. A taller one gets a smaller map (the
    // legend keeps its size), never a taller page unless the legend alone
    // outgrows it.
    double maxHeightCm = 0;
    int dpi = 300; // raster pictures only
    NodeLabels labels = NodeLabels::Depots;
    std::string title; // empty: none
};

// "none", "depots" or "all"; nothing for another name.
inline std::optional<NodeLabels> nodeLabelsNamed(std::string_view name) {
    if (name == "none") return NodeLabels::None;
    if (name == "depots") return NodeLabels::Depots;
    if (name == "all") return NodeLabels::All;
    return std::nullopt;
}

} // namespace lrp::figure
