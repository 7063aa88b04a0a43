// The picture as a JPEG file through libjpeg: three 8-bit components,
// quality 90, baseline, full size, every other setting the codec's default.
#include "files/atomic_write.hpp"
#include "render/export_file.hpp"
#include "render/picture_export.hpp"
#include "render/picture_rows.hpp"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace lrp {
namespace {

constexpr int kJpegQuality = 90;

// libjpeg's default error handler ends the process; this one jumps back to
// the encoder with the codec's message instead.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpBack(j_common_ptr codec) {
    auto* errors = reinterpret_cast<JpegErrors*>(codec->err);
    codec->err->format_message(codec, errors->message);
    std::longjmp(errors->jump, 1);
}

void configure(jpeg_compress_struct& codec, int width, int height) {
    codec.image_width = static_cast<JDIMENSION>(width);
    codec.image_height = static_cast<JDIMENSION>(height);
    codec.input_components = 3;
    codec.in_color_space = JCS_RGB;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, kJpegQuality, TRUE);
}

// Encodes into `out`; returns false with the codec's message in `errors`.
// Nothing here may own a resource across the jump: the rows and the file
// belong to the caller.
bool encode(PictureRows& rows, std::FILE* out, JpegErrors& errors) {
    jpeg_compress_struct codec;
    codec.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpBack;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&codec);
        return false;
    }
    jpeg_create_compress(&codec);
    jpeg_stdio_dest(&codec, out);
    configure(codec, rows.width(), rows.height());
    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(rows.rgb(static_cast<int>(codec.next_scanline)));
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    return true;
}

void writeJpegFile(const QImage& image, const std::string& path, const std::string& target) {
    PictureRows rows(image);
    ExportFile file(path, target);
    JpegErrors errors{};
    if (!encode(rows, file.handle(), errors)) {
        if (std::ferror(file.handle())) file.fail(errno);
        failPicture(target, std::string("codage JPEG : ") + errors.message,
                    std::string("the JPEG codec failed: ") + errors.message);
    }
    file.close();
}

} // namespace

void writeJpeg(const QImage& image, const std::string& path, AtLink atLink) {
    if (image.isNull()) failPicture(path, "image vide", "the picture is empty");
    writeFileAtomically(
        path, [&](const std::string& temp) { writeJpegFile(image, temp, path); }, atLink);
}

} // namespace lrp
