/*
 * Unpacks 32-bit pixels into three bytes each for the file writers, dropping alpha. The
 * constructor settles the pixel format, so rgb and bgr can read scan lines directly. Both fill the
 * same row buffer: a returned pointer holds good until the next call of either, and y must lie
 * inside the picture.
 */
#include "render/picture_rows.hpp"

namespace lrp {
namespace {

bool isThirtyTwoBit(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

} // namespace

PictureRows::PictureRows(const QImage& image)
    : image_(isThirtyTwoBit(image.format()) ? image : image.convertToFormat(QImage::Format_RGB32)),
      row_(static_cast<size_t>(image_.width()) * 3) {}

const uint8_t* PictureRows::rgb(int y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    uint8_t* out = row_.data();
    for (int x = 0, w = image_.width(); x < w; ++x, out += 3) {
        const QRgb p = pixels[x];
        // QRgb packs its bytes as 0xAARRGGBB, so 0xFF102030 comes out as 10, 20, 30 in
        // hexadecimal, and as 30, 20, 10 from bgr.
        out[0] = static_cast<uint8_t>(p >> 16);
        out[1] = static_cast<uint8_t>(p >> 8);
        out[2] = static_cast<uint8_t>(p);
    }
    return row_.data();
}

const uint8_t* PictureRows::bgr(int y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    uint8_t* out = row_.data();
    for (int x = 0, w = image_.width(); x < w; ++x, out += 3) {
        const QRgb p = pixels[x];
        out[0] = static_cast<uint8_t>(p);
        out[1] = static_cast<uint8_t>(p >> 8);
        out[2] = static_cast<uint8_t>(p >> 16);
    }
    return row_.data();
}

} // namespace lrp
