// Save Image as bmp / jpg: the picture on screen, overlays included.
#include "app/window_session.hpp"
#include "files/file_names.hpp"
#include "render/picture_export.hpp"

namespace lrp {

void WindowSession::exportJpeg(const std::optional<std::string>& path) {
    if (path) writeJpeg(canvas_.image(), jpegFileName(*path));
}

void WindowSession::exportBmp(const std::optional<std::string>& path) {
    if (path) writeBmp(canvas_.image(), bmpFileName(*path));
}

} // namespace lrp
