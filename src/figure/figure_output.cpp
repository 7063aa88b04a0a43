/*
 * Turns a scene into a finished figure, either as a vector page's bytes or as a raster picture.
 * Both ways run the same steps: the layout is computed first in points, with Qt's own text widths,
 * and that one layout then sizes the page and guides the drawing. The vector page is begun at 72
 * units an inch, while the raster painter is scaled so that the drawing code can go on working in
 * points.
 */
#include "figure/figure_output.hpp"

#include "figure/figure_drawing.hpp"
#include "figure/painter_surface.hpp"
#include "model/errors.hpp"

#include <cmath>

namespace lrp::figure {
namespace {

// Far above a page-wide figure at print resolution; beyond it the memory
// itself is the limit.
constexpr long long kMaxPictureBytes = 1LL << 30;
// Qt images hold their resolution in whole dots a metre, so 300 dpi is stored as 11811.
constexpr double kInchesPerMetre = 1 / 0.0254;

} // namespace

VectorFigure vectorFigure(const FigureScene& scene, const FigureOptions& options,
                          VectorFormat format) {
    const FigureLayout layout = layoutFigure(scene, options, QtTextMeasure());
    VectorDocument document(format);
    QPainter& painter = document.begin(QSizeF(layout.width, layout.height), 72);
    // Rounded up so that a fractional page is covered to its edges: 453.5 points get 454 of white.
    painter.fillRect(QRectF(0, 0, std::ceil(layout.width), std::ceil(layout.height)), Qt::white);
    PainterSurface surface(painter);
    drawFigure(surface, scene, options, layout);
    return {document.finish(), layout.width, layout.height};
}

QImage rasterFigure(const FigureScene& scene, const FigureOptions& options) {
    const FigureLayout layout = layoutFigure(scene, options, QtTextMeasure());
    // Pixels per point. At 300 dpi a width of 453.5 points gives 1889.6, rounded up to 1890 pixels
    // so that nothing is cut off.
    const double dots = options.dpi / 72.0;
    const int width = static_cast<int>(std::ceil(layout.width * dots));
    const int height = static_cast<int>(std::ceil(layout.height * dots));
    // Four bytes a pixel, multiplied in 64 bits because the product can pass an int's range; 16384
    // x 16384 is exactly the limit and still passes.
    if (width <= 0 || height <= 0 || 4LL * width * height > kMaxPictureBytes)
        throw withEnglish(Error("Impossible de créer une image de " + std::to_string(width) +
                                " x " + std::to_string(height) + " pixels"),
                          "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels cannot be made");
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw withEnglish(Error("Mémoire insuffisante pour la figure"),
                          "out of memory for the figure");
    image.fill(Qt::white);
    // Fonts are sized for 72 dots an inch; the painter scales to the picture's.
    image.setDotsPerMeterX(static_cast<int>(std::lround(72 * kInchesPerMetre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(72 * kInchesPerMetre)));
    {
        // The inner block ends the painter before the resolution changes below, since font sizes
        // depend on it while drawing.
        QPainter painter(&image);
        painter.scale(dots, dots);
        PainterSurface surface(painter);
        drawFigure(surface, scene, options, layout);
    }
    // The picture says its real resolution to whoever opens it.
    image.setDotsPerMeterX(static_cast<int>(std::lround(options.dpi * kInchesPerMetre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(options.dpi * kInchesPerMetre)));
    return image;
}

} // namespace lrp::figure
