/*
 * Turns a path's extension into a picture format and writes a picture, figure or HTML page to that
 * path, returning its size as text. The window picture and the paper figure share one fork: a
 * vector format is built as a document in memory and written as bytes, any other goes through a
 * QImage to writeRaster(). The HTML view takes neither branch, since its page is bytes from the
 * start. The caller's link rule is handed on unchanged to whichever writer runs.
 */
#include "picture/picture_files.hpp"

#include "figure/figure_output.hpp"
#include "files/atomic_write.hpp"
#include "files/file_names.hpp"
#include "render/painter_canvas.hpp"
#include "render/picture_export.hpp"
#include "render/qt_canvas.hpp"
#include "render/vector_document.hpp"

#include <algorithm>
#include <cctype>

namespace lrp::pictures {
namespace {

// Keeps the part of the name that stripExtension() takes off, dot included, so "plans/City.PNG"
// gives ".png".
std::string lowerCaseExtension(const std::string& path) {
    const std::string name = fileNamePart(path);
    std::string extension = name.substr(stripExtension(name).size());
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char holds for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool isVector(PictureFormat format) {
    return format == PictureFormat::Svg || format == PictureFormat::Pdf;
}

// Meaningful only after isVector() has said yes: whatever is not Svg comes out as Pdf.
VectorFormat vectorFormat(PictureFormat format) {
    return format == PictureFormat::Svg ? VectorFormat::Svg : VectorFormat::Pdf;
}

void writeRaster(const QImage& image, PictureFormat format, const std::string& path,
                 AtLink atLink) {
    switch (format) {
    case PictureFormat::Bmp:
        writeBmp(image, path, atLink);
        break;
    case PictureFormat::Jpeg:
        writeJpeg(image, path, atLink);
        break;
    case PictureFormat::Png:
        writePng(image, path, atLink);
        break;
    // These formats write nothing here: Svg and Pdf branch off before the call, and Html pages
    // come from writeHtmlView(). Naming them instead of using a default lets the compiler point
    // out a new format.
    case PictureFormat::Svg:
    case PictureFormat::Pdf:
    case PictureFormat::Html:
        break;
    }
}

RenderedSize pixels(int width, int height) {
    return {std::to_string(width) + " x " + std::to_string(height)};
}

// QString::number ignores the user's locale, so 453.54 reads "453.5" everywhere.
std::string points(double value) {
    return QString::number(value, 'f', 1).toStdString();
}

} // namespace

std::optional<PictureFormat> pictureFormatOf(const std::string& path) {
    const std::string extension = lowerCaseExtension(path);
    if (extension == ".bmp") return PictureFormat::Bmp;
    if (extension == ".jpg" || extension == ".jpeg") return PictureFormat::Jpeg;
    if (extension == ".png") return PictureFormat::Png;
    if (extension == ".svg") return PictureFormat::Svg;
    if (extension == ".pdf") return PictureFormat::Pdf;
    if (extension == ".html" || extension == ".htm") return PictureFormat::Html;
    return std::nullopt;
}

RenderedSize writeWindowPicture(const Store& store, const SectorTables* sectors,
                                const SolutionTables* routes, const WindowPictureView& view,
                                PictureFormat format, const std::string& path, AtLink atLink) {
    if (isVector(format)) {
        VectorDocument document(vectorFormat(format));
        PainterCanvas canvas(document);
        // The drawing must be complete before finish() yields the bytes; an exception up to there
        // leaves the path untouched.
        drawWindowPicture(canvas, store, sectors, routes, view);
        writeBytesAtomically(path, document.finish(), atLink);
        return pixels(canvas.width(), canvas.height());
    }
    QtCanvas canvas;
    drawWindowPicture(canvas, store, sectors, routes, view);
    writeRaster(canvas.image(), format, path, atLink);
    // Read after drawing, like the image itself.
    return pixels(canvas.width(), canvas.height());
}

RenderedSize writePaperFigure(const figure::FigureScene& scene,
                              const figure::FigureOptions& options, PictureFormat format,
                              const std::string& path, AtLink atLink) {
    if (isVector(format)) {
        const figure::VectorFigure drawn =
            figure::vectorFigure(scene, options, vectorFormat(format));
        writeBytesAtomically(path, drawn.bytes, atLink);
        return {points(drawn.width) + " x " + points(drawn.height) + " pt"};
    }
    const QImage image = figure::rasterFigure(scene, options);
    writeRaster(image, format, path, atLink);
    return pixels(image.width(), image.height());
}

html::ViewSummary writeHtmlView(const html::ViewInput& input, const std::string& path,
                                RenderedSize& size, AtLink atLink) {
    const html::ViewPage page = html::viewPage(input);
    writeBytesAtomically(path, page.bytes, atLink);
    // The size is set only once the write has succeeded; if it throws, the caller's value stays as
    // it was.
    size = {std::to_string(page.bytes.size()) + " bytes"};
    return page.summary;
}

} // namespace lrp::pictures
