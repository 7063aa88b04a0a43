#pragma once
// A picture of an instance written to a file: the window's look or a paper
// figure, as a raster (BMP, JPEG, PNG) or a vector page (SVG, PDF), or the
// interactive HTML view, the kind chosen by the file's extension. The command line and Python draw
// through it; both need a Qt application first (HeadlessGui).
#include "app/window_picture.hpp"
#include "figure/figure_options.hpp"
#include "figure/figure_scene.hpp"
#include "files/atomic_write.hpp"
#include "html/html_page.hpp"
#include "model/overlay_tables.hpp"
#include "model/store.hpp"

#include <optional>
#include <string>

namespace lrp::pictures {

enum class PictureFormat { Bmp, Jpeg, Png, Svg, Pdf, Html };

// The extensions pictureFormatOf() knows, for messages.
inline constexpr const char* kPictureExtensions = ".bmp, .jpg, .jpeg, .png, .svg, .pdf or .html";

// The format the file's extension names, in any letter case; nothing for
// another extension.
std::optional<PictureFormat> pictureFormatOf(const std::string& path);

// What was written, as the user is told: "1400 x 800" pixels, or the page
// of a vector figure in points ("453.5 x 310.2 pt").
struct RenderedSize {
    std::string text;
};

// The window's picture after Read Graph, Read Sectors and Read Sol.: the
// sectors and the routes are drawn when given. The file is replaced all at
// once; throws the system's errors. `atLink` as the path was chosen
// (files/atomic_write.hpp): a name the program chose refuses a link.
RenderedSize writeWindowPicture(const Store& store, const SectorTables* sectors,
                                const SolutionTables* routes, const WindowPictureView& view,
                                PictureFormat format, const std::string& path,
                                AtLink atLink = AtLink::WriteThrough);

// A figure for print.
RenderedSize writePaperFigure(const figure::FigureScene& scene,
                              const figure::FigureOptions& options, PictureFormat format,
                              const std::string& path, AtLink atLink = AtLink::WriteThrough);

// The interactive view (pan, zoom, hover, the route table), one
// self-contained page; needs no Qt application. Returns what the page shows
// in a folder's index; `size` gets the file's size in bytes.
html::ViewSummary writeHtmlView(const html::ViewInput& input, const std::string& path,
                                RenderedSize& size, AtLink atLink = AtLink::WriteThrough);

} // namespace lrp::pictures
