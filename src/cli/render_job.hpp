#pragma once
// What `lrpcity-cli render` does once its arguments are checked: rebuild the
// instance of a file's seed, draw it with the overlays asked for, and write
// the picture, raster or vector.
#include "model/generation_parameters.hpp"

#include <cstdint>
#include <string>

namespace lrp::cli {

enum class PictureFormat { Bmp, Jpeg, Png, Svg, Pdf };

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
};

// The format the output's extension names (any letter case), or
// CLI::ValidationError naming --output.
PictureFormat pictureFormatOf(const std::string& outputPath);

struct RenderedSize {
    int width, height;
};

// Reads the overlays before the instance, so a bad file costs no generation;
// any failure throws the system's error (InstanceBodyError for a file whose
// body differs) and writes nothing.
RenderedSize runRenderJob(const RenderJob& job);

} // namespace lrp::cli
