/*
 * Draws lines, rectangles and glyph masks by writing pixels straight into the picture's memory.
 * Lines and masks are clipped pixel by pixel in plot, rectangles once before their rows are
 * filled.
 */
#include "render/pixel_raster.hpp"

#include <algorithm>
#include <cstdlib>

namespace lrp {

void PixelRaster::line(int x0, int y0, int x1, int y1, QRgb color, int width) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int steps = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    // Bresenham with the error kept against twice the major span, so each
    // pixel is the one nearest to the true line.
    int error = 2 * minor - steps;
    int x = x0, y = y0;
    // Takes one step per pixel of the longer axis and stops short of the end point, so a line of
    // no length draws nothing. From (0, 0) to (4, 2) it plots (0, 0), (1, 0), (2, 1) and (3, 1).
    for (int i = 0; i < steps; ++i) {
        plot(x, y, color);
        if (width > 1) xMajor ? plot(x, y - 1, color) : plot(x - 1, y, color);
        if (error > 0) {
            xMajor ? y += sy : x += sx;
            error -= 2 * steps;
        }
        error += 2 * minor;
        xMajor ? x += sx : y += sy;
    }
}

void PixelRaster::fillRect(int x, int y, int w, int h, QRgb color) {
    const int left = std::max(x, 0), right = std::min(x + w, width_);
    const int top = std::max(y, 0), bottom = std::min(y + h, height_);
    // A rectangle wholly beside the picture has right below left, and std::fill must not receive a
    // reversed range.
    if (left >= right) return;
    for (int row = top; row < bottom; ++row) {
        QRgb* pixels = reinterpret_cast<QRgb*>(bits_ + row * stride_);
        std::fill(pixels + left, pixels + right, color);
    }
}

void PixelRaster::stamp(int x, int y, const std::vector<QPoint>& pixels, QRgb color) {
    for (const QPoint& p : pixels)
        plot(x + p.x(), y + p.y(), color);
}

} // namespace lrp
