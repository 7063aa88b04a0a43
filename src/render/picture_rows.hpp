#pragma once
// Rows of a picture as 8-bit colour triplets, for the file writers: one
// reused buffer, filled straight from the image's own memory.
#include <QImage>
#include <cstdint>
#include <vector>

namespace lrp {

class PictureRows {
public:
    // Keeps `image` when it is already 32-bit, else a 32-bit copy of it.
    explicit PictureRows(const QImage& image);
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // Row y in red, green, blue order (JPEG) or blue, green, red (BMP).
    const uint8_t* rgb(int y);
    const uint8_t* bgr(int y);

private:
    QImage image_;
    std::vector<uint8_t> row_;
};

} // namespace lrp
