#pragma once
// What `lrpcity-cli render` does once its arguments are checked: rebuild the
// instance of a file's seed, draw it with the overlays asked for, and write
// the picture, raster or vector.
#include "figure/figure_options.hpp"
#include "model/generation_parameters.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace lrp::cli {

enum class PictureFormat { Bmp, Jpeg, Png, Svg, Pdf };

// The window's picture, or a figure for print.
enum class RenderStyle { Window, Paper };

struct RenderJob {
    std::string instancePath;
    SliderPositions sliders = kDefaultSliders;
    bool checkBody = true;    // refuse a file whose body is not the instance rebuilt
    std::string solutionPath; // empty: no routes
    std::string sectorsPath;  // empty: no sectors
    bool showData = false;
    std::string zoomText = "1";
    uint16_t nodeRadius = 20;
    std::string outputPath;
    PictureFormat format = PictureFormat::Png;
    RenderStyle style = RenderStyle::Window;
    figure::FigureOptions figure; // the paper style's
};

// The format the output's extension names (any letter case), or
// ArgumentError naming --output.
PictureFormat pictureFormatOf(const std::string& outputPath);

// What was written, as the user is told: "1400 x 800" pixels, or the page
// of a vector figure in points ("453.5 x 310.2 pt").
struct RenderedSize {
    std::string text;
};

// Reads the overlays before the instance, so a bad file costs no generation;
// any failure throws the system's error (InstanceBodyError for a file whose
// body differs) and writes nothing. Routes drawn although the instance cannot
// run them are told on `warnings`, one line each.
RenderedSize runRenderJob(const RenderJob& job, std::ostream& warnings);

} // namespace lrp::cli
