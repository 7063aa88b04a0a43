/*
 * Writes small pictures as BMP, JPEG and PNG into a scratch folder and checks the files that
 * result. The BMP is checked byte by byte, the JPEG through libjpeg itself so that its coding
 * settings can be seen, and the PNG by loading it back with Qt. The folder listing shows that no
 * file besides the target stays behind, and the failure tests check the error text and that an
 * earlier file keeps its content.
 */
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"
#include "render/picture_export.hpp"

#include <csetjmp>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace lrp {
namespace {

using test_support::readAll;
using test_support::ScratchFolder;

// 5 x 3: rows 15 bytes long, so each BMP row carries one byte of padding.
QImage smallPicture() {
    // The two coloured pixels sit in opposite corners and have three different channel values, so
    // swapped rows, columns or colour channels would all show.
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(10, 20, 30));
    image.setPixel(4, 2, qRgb(200, 100, 50));
    return image;
}

// Reads four bytes, lowest first. The uint8_t casts keep a char of 0x80 or more from turning
// negative, and the uint32_t cast keeps the top byte from being shifted into an int's sign bit.
uint32_t le32(const std::string& b, size_t at) {
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

TEST(WriteBmp, TwentyFourBitRowsBottomUpPaddedToFourBytes) {
    ScratchFolder folder;
    const std::string path = folder.file("picture.Bmp");
    writeBmp(smallPicture(), path);
    const std::string bytes = readAll(path);
    // 54 bytes of headers, then three rows of 15 bytes padded to 16: 102 in all.
    ASSERT_EQ(bytes.size(), 54u + 3 * 16);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(le32(bytes, 2), bytes.size());
    EXPECT_EQ(le32(bytes, 10), 54u);
    EXPECT_EQ(le32(bytes, 18), 5u);
    EXPECT_EQ(le32(bytes, 22), 3u);
    EXPECT_EQ(uint8_t(bytes[28]), 24);
    // The first stored row is the picture's bottom row; blue, green, red.
    EXPECT_EQ(bytes.substr(54 + 12, 4), std::string("\x32\x64\xc8\x00", 4));
    // The top row is stored last, at 54 + 32; its first pixel (10, 20, 30) reads 30, 20, 10 in the
    // file.
    EXPECT_EQ(bytes.substr(54 + 2 * 16, 3), std::string("\x1e\x14\x0a", 3));
    // QImage's comparison looks at the format as well, so the loaded picture is converted first.
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32),
              smallPicture());
    EXPECT_EQ(folder.listing(), "picture.Bmp;");
}

// The defaults are values that the test rejects, progressive = true among them, so a file that
// could not be opened cannot pass for a good one.
struct DecodedJpeg {
    int width = 0, height = 0, components = 0;
    bool progressive = true;
    int firstLuminanceQuantizer = 0;
    std::vector<uint8_t> rgb;
};

DecodedJpeg decodeJpeg(const std::string& path) {
    DecodedJpeg out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return out;
    jpeg_decompress_struct codec;
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&codec);
    jpeg_stdio_src(&codec, file);
    jpeg_read_header(&codec, TRUE);
    out.components = codec.num_components;
    out.progressive = codec.progressive_mode;
    // Reading the header has already loaded the quantization tables, so this entry tells the
    // quality used without decoding a pixel.
    out.firstLuminanceQuantizer = codec.quant_tbl_ptrs[0]->quantval[0];
    jpeg_start_decompress(&codec);
    out.width = static_cast<int>(codec.output_width);
    out.height = static_cast<int>(codec.output_height);
    out.rgb.resize(size_t(out.width) * out.height * 3);
    // Each jpeg_read_scanlines call moves output_scanline on, which both picks the next row of the
    // buffer and ends the loop.
    while (codec.output_scanline < codec.output_height) {
        JSAMPROW row = out.rgb.data() + size_t(codec.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&codec, &row, 1);
    }
    jpeg_finish_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    std::fclose(file);
    return out;
}

TEST(WriteJpeg, BaselineColourAtQualityNinetyFullSize) {
    ScratchFolder folder;
    QImage image(40, 24, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    const std::string path = folder.file("x.jpg");
    writeJpeg(image, path);
    const DecodedJpeg jpeg = decodeJpeg(path);
    EXPECT_EQ(jpeg.width, 40);
    EXPECT_EQ(jpeg.height, 24);
    EXPECT_EQ(jpeg.components, 3);
    EXPECT_FALSE(jpeg.progressive);
    // Quality 90 scales the standard table by 200 - 2 * 90 = 20 percent: 16 becomes 3.2, rounded
    // to 3.
    EXPECT_EQ(jpeg.firstLuminanceQuantizer, 3); // 16 scaled to 20 %
    ASSERT_FALSE(jpeg.rgb.empty());
    // JPEG is lossy, so pure red comes back only approximately.
    EXPECT_NEAR(jpeg.rgb[0], 255, 4);
    EXPECT_NEAR(jpeg.rgb[1], 0, 4);
    EXPECT_NEAR(jpeg.rgb[2], 0, 4);
    EXPECT_EQ(folder.listing(), "x.jpg;");
}

TEST(WriteJpeg, ACodecFailureLeavesTheOldFileAndNoTemporary) {
    ScratchFolder folder;
    const std::string path = folder.write("x.jpg", "old picture");
    QImage tooWide(65536, 1, QImage::Format_RGB32); // beyond what JPEG can hold
    tooWide.fill(Qt::white);
    try {
        writeJpeg(tooWide, path);
        FAIL();
    } catch (const InputOutputError& e) {
        EXPECT_NE(std::string(e.what()).find("JPEG"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // The failed write must leave the earlier content whole, not cut short or half replaced.
    EXPECT_EQ(readAll(path), "old picture");
    EXPECT_EQ(folder.listing(), "x.jpg;");
}

TEST(PictureExport, MissingFolderNamesTheTarget) {
    ScratchFolder folder;
    const std::string path = folder.file("missing/x.Bmp");
    for (auto write : {writeBmp, writeJpeg, writePng}) {
        try {
            // A call through a function pointer has no default arguments, so the link mode that
            // other tests leave out is given here.
            write(smallPicture(), path, AtLink::WriteThrough);
            ADD_FAILURE();
        } catch (const InputOutputError& e) {
            EXPECT_EQ(std::string(e.what()), "Chemin d'accès introuvable : " + path);
        }
    }
    // A null picture is refused as well, and the listing below shows that no file was created for
    // it.
    EXPECT_THROW(writeBmp(QImage(), folder.file("empty.Bmp")), InputOutputError);
    EXPECT_EQ(folder.listing(), "");
}

TEST(WritePng, DecodesToThePicture) {
    ScratchFolder folder;
    const std::string path = folder.file("x.png");
    writePng(smallPicture(), path);
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32),
              smallPicture());
}

} // namespace
} // namespace lrp
