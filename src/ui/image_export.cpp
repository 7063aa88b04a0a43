// Save Image as bmp / jpg: the picture on screen, overlays included.
#include "files/file_names.hpp"
#include "render/picture_export.hpp"
#include "ui/main_window.hpp"

namespace lrp {

void TForm1::SaveImageAsBmpClick() {
    command([](TForm1& form) { form.exportSteps(false); });
}
void TForm1::SaveImageAsJpgClick() {
    command([](TForm1& form) { form.exportSteps(true); });
}

void TForm1::exportSteps(bool jpeg) {
    const auto chosen = env_.saveFile(this, kSaveFilter);
    if (!chosen) return;
    if (jpeg)
        writeJpeg(canvas_.image(), jpegFileName(*chosen));
    else
        writeBmp(canvas_.image(), bmpFileName(*chosen));
}

} // namespace lrp
