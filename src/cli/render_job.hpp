#pragma once
// What `lrpcity-cli render` does once its arguments are checked: load the
// instance (a city rebuilt from its file's seed, or a benchmark file's
// points), draw it with the overlays asked for, and write the picture,
// raster or vector, or the interactive view.
#include "figure/figure_options.hpp"
#include "html/html_page.hpp"
#include "model/generation_parameters.hpp"
#include "picture/picture_files.hpp"
#include "source/instance_format.hpp"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace lrp::cli {

using pictures::PictureFormat;
using pictures::RenderedSize;

// The window's picture, or a figure for print.
enum class RenderStyle { Window, Paper };

struct RenderJob {
    std::string instancePath;
    std::optional<source::InstanceFormat> instanceFormat; // none: told by the file's content
    SliderPositions sliders = kDefaultSliders;
    bool checkBody = true;      // refuse a file whose body is not the instance rebuilt
    std::string solutionPath;   // empty: no routes
    bool solutionFound = false; // found beside the instance, not named: never through a link
    std::string sectorsPath;    // empty: no sectors
    bool showData = false;
    std::string zoomText = "1";
    uint16_t nodeRadius = 20;
    std::string outputPath;
    bool outputChosen = false; // named by the command (in a folder): a link there is refused
    PictureFormat format = PictureFormat::Png;
    RenderStyle style = RenderStyle::Window;
    figure::FigureOptions figure; // the paper style's; the HTML view's title
};

// The format the output's extension names (any letter case), or
// ArgumentError naming --output.
PictureFormat pictureFormatOf(const std::string& outputPath);

// Reads the overlays before the instance, so a bad file costs no generation;
// any failure throws the system's error (InstanceBodyError for a city file
// whose body differs; InputOutputError for a benchmark file asked for what
// only a city has: the window's look, sectors) and writes nothing. Routes drawn although the
// instance cannot run them are told on `warnings`, one line each. An HTML view's summary, for a
// folder's index, goes to `view` when given.
RenderedSize runRenderJob(const RenderJob& job, std::ostream& warnings,
                          html::ViewSummary* view = nullptr);

} // namespace lrp::cli
