#pragma once
// A paper figure laid out, drawn and handed over as a vector file's bytes or
// as a raster picture.
#include "figure/figure_layout.hpp"
#include "render/vector_document.hpp"

#include <QImage>
#include <string>

namespace lrp::figure {

struct VectorFigure {
    std::string bytes;
    double width = 0, height = 0; // points
};

VectorFigure vectorFigure(const FigureScene& scene, const FigureOptions& options,
                          VectorFormat format);

// At options.dpi, on white. Throws Error when the picture cannot be had.
QImage rasterFigure(const FigureScene& scene, const FigureOptions& options);

} // namespace lrp::figure
