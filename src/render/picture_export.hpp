#pragma once
// Writing the picture: a 24-bit BMP, a baseline JPEG (libjpeg, quality 90,
// otherwise the codec's defaults) or a PNG. Each replaces the target all at
// once through a temporary file beside it, so a failed export leaves the old
// file as it was. Failures throw InputOutputError naming the target.
#include "files/atomic_write.hpp"

#include <QImage>
#include <string>

namespace lrp {

void writeBmp(const QImage& image, const std::string& path, AtLink atLink = AtLink::WriteThrough);
void writeJpeg(const QImage& image, const std::string& path, AtLink atLink = AtLink::WriteThrough);
void writePng(const QImage& image, const std::string& path, AtLink atLink = AtLink::WriteThrough);

} // namespace lrp
