// The picture as a Windows bitmap: 24 bits per pixel, rows bottom-up, each
// padded to four bytes.
#include "files/atomic_write.hpp"
#include "render/export_file.hpp"
#include "render/picture_export.hpp"
#include "render/picture_rows.hpp"

#include <QBuffer>
#include <QByteArray>
#include <array>
#include <cstdint>

namespace lrp {
namespace {

// The file header and the info header; also the offset at which the pixels start.
constexpr uint32_t kHeadersSize = 14 + 40;
constexpr int32_t kScreenPixelsPerMeter = 3780; // 96 per inch

// Shifting puts the low byte first whatever the machine's own byte order, and the caller's pointer
// moves on past the value.
void put16(uint8_t*& out, uint16_t v) {
    for (int i = 0; i < 2; ++i)
        *out++ = static_cast<uint8_t>(v >> (8 * i));
}
void put32(uint8_t*& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        *out++ = static_cast<uint8_t>(v >> (8 * i));
}

// The fields go out in file order and must add up to exactly 54 bytes: nothing checks the pointer
// against the end of the array.
std::array<uint8_t, kHeadersSize> bmpHeaders(int32_t width, int32_t height, uint32_t imageSize) {
    std::array<uint8_t, kHeadersSize> h{};
    uint8_t* out = h.data();
    *out++ = 'B';
    *out++ = 'M';
    put32(out, kHeadersSize + imageSize);
    put32(out, 0); // reserved
    put32(out, kHeadersSize);
    put32(out, 40); // BITMAPINFOHEADER
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height)); // positive: bottom-up rows
    put16(out, 1);                             // planes
    put16(out, 24);
    put32(out, 0); // no compression
    put32(out, imageSize);
    put32(out, kScreenPixelsPerMeter);
    put32(out, kScreenPixelsPerMeter);
    put32(out, 0); // no palette
    put32(out, 0);
    return h;
}

void writeBmpFile(const QImage& image, const std::string& path, const std::string& target) {
    PictureRows rows(image);
    // Rounded up to a multiple of four, in 64 bits so that a huge picture cannot wrap: a width of
    // 5 gives 15 bytes of pixels and a row of 16.
    const uint64_t rowBytes = (static_cast<uint64_t>(rows.width()) * 3 + 3) / 4 * 4;
    const uint64_t imageSize = rowBytes * static_cast<uint64_t>(rows.height());
    // The header holds sizes in 32 bits. Checking before the file is opened also makes the
    // narrowing cast below lossless.
    if (imageSize + kHeadersSize > UINT32_MAX)
        failPicture(target, "plus de 4 Go", "a bitmap holds at most 4 GB");
    ExportFile file(path, target);
    const auto headers = bmpHeaders(rows.width(), rows.height(), static_cast<uint32_t>(imageSize));
    file.write(headers.data(), headers.size());
    const uint8_t padding[3] = {0, 0, 0};
    // From 0 to 3, so the three zero bytes above are enough.
    const size_t padBytes = rowBytes - static_cast<size_t>(rows.width()) * 3;
    // Last row first, as the positive height in the header announces.
    for (int y = rows.height() - 1; y >= 0; --y) {
        file.write(rows.bgr(y), static_cast<size_t>(rows.width()) * 3);
        if (padBytes) file.write(padding, padBytes);
    }
    file.close();
}

} // namespace

// An empty picture is refused before any file is written. The rows go to the temporary file, while
// failures name the path the caller asked for.
void writeBmp(const QImage& image, const std::string& path, AtLink atLink) {
    if (image.isNull()) failPicture(path, "image vide", "the picture is empty");
    writeFileAtomically(
        path, [&](const std::string& temp) { writeBmpFile(image, temp, path); }, atLink);
}

void writePng(const QImage& image, const std::string& path, AtLink atLink) {
    if (image.isNull()) failPicture(path, "image vide", "the picture is empty");
    // Encoded in memory: Qt's file device drops the errors of its last
    // flush and close, and a full disk would leave a cut-off file behind.
    QByteArray encoded;
    // The buffer writes into the byte array without owning it, so the array is declared first and
    // outlives it.
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) failPicture(path, "codage PNG", "the PNG codec failed");
    // The size is passed explicitly because PNG data contains zero bytes. The view only borrows
    // the array, which lives until the write returns.
    writeBytesAtomically(
        path, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())),
        atLink);
}

} // namespace lrp
