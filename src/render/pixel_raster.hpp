#pragma once
// Direct pixel writes into a 32-bit picture for what a redraw does thousands
// of times: thin solid lines, solid rectangles and glyph masks. Everything is
// clipped to the picture; nothing is blended.
#include <QPoint>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace lrp {

class PixelRaster {
public:
    PixelRaster() = default;
    PixelRaster(uchar* bits, int width, int height, qsizetype bytesPerLine)
        : bits_(bits), width_(width), height_(height), stride_(bytesPerLine) {}

    // From (x0, y0) toward (x1, y1), the end point itself left out, as a
    // raster canvas draws a line so that joined lines do not overlap. A
    // width of 2 adds the pixels before the line on its minor axis.
    void line(int x0, int y0, int x1, int y1, QRgb color, int width);
    void fillRect(int x, int y, int w, int h, QRgb color);
    // The set pixels of a mask, offset by (x, y).
    void stamp(int x, int y, const std::vector<QPoint>& pixels, QRgb color);

private:
    void plot(int x, int y, QRgb color) {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(height_))
            reinterpret_cast<QRgb*>(bits_ + y * stride_)[x] = color;
    }

    uchar* bits_ = nullptr;
    int width_ = 0, height_ = 0;
    qsizetype stride_ = 0;
};

} // namespace lrp
