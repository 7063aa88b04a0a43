#pragma once
// Writing the picture: 24-bit BMP and baseline JPEG (libjpeg, quality 90),
// each replacing the target all at once. Throws InputOutputError.
#include <QImage>
#include <string>

namespace lrp {

void writeBmp(const QImage& image, const std::string& path);
void writeJpeg(const QImage& image, const std::string& path);

} // namespace lrp
