// lrpcity-cli render as a script runs it: pictures, exit statuses and
// messages.
#include "cli/cli_runner.hpp"
#include "test_paths.hpp"

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace lrp {

using test_support::Outcome;
using test_support::readAll;
using test_support::ScratchFolder;

namespace {

Outcome runRender(const ScratchFolder& folder, const std::string& arguments) {
    return test_support::runCli(folder, "render", arguments);
}

// The example city and its two overlay files are shared by the tests below. The overlay strings
// start with a space so that they can be appended straight to kCity, and quote the path so that a
// folder name with a space stays one argument.
const std::string& kDocs = test_support::kExampleFolder;
const std::string& kCity = test_support::kExampleCity;
const std::string kRoutes = " --solution '" + kDocs + "city_solution.txt'";
const std::string kSectors = " --sectors '" + kDocs + "city_sectors.txt'";

// Converting to RGB32 gives every picture the same 32-bit pixels whatever its file stored.
// holdsColor relies on this for its cast, and pictures from different formats can be compared with
// ==. A file that cannot be loaded gives a null picture of size 0 x 0.
QImage picture(const ScratchFolder& folder, const std::string& name) {
    return QImage(QString::fromStdString(folder.file(name))).convertToFormat(QImage::Format_RGB32);
}

// One pixel of exactly this colour is enough; a blended shade at a line's edge does not count. The
// alpha byte takes part in the comparison: qRgb sets it to 255, as RGB32 pixels have it. A null
// picture holds no colour.
bool holdsColor(const QImage& image, QRgb color) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::find(row, row + image.width(), color) != row + image.width()) return true;
    }
    return false;
}

} // namespace

// The PNG comes from the executable itself, which says nothing else: no
// note of the toolkit's on its error stream.
TEST(RenderCommand, DrawsTheCityWithRoutesAndSectorsInEachFormat) {
    ScratchFolder folder;
    const Outcome png = test_support::runExecutable(
        folder, "render", kCity + kRoutes + kSectors + " --data -o city.png");
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.out, "city.png (1400 x 800)\n");
    EXPECT_EQ(png.err, "");
    const QImage drawn = picture(folder, "city.png");
    EXPECT_EQ(drawn.size(), QSize(1400, 800));
    EXPECT_TRUE(holdsColor(drawn, qRgb(0, 0, 255))); // sector 1 and route 1
    EXPECT_TRUE(holdsColor(drawn, qRgb(255, 0, 0))); // sector 2, route 2, task outlines

    // The mixed-case ending shows that letter case does not matter when the format is chosen. BMP
    // loses nothing, so its pixels must equal the PNG's.
    EXPECT_EQ(runRender(folder, kCity + kRoutes + kSectors + " --data -o city.Bmp").status, 0);
    EXPECT_EQ(picture(folder, "city.Bmp"), drawn);
    // A comma is accepted as the decimal sign of --zoom. JPEG is lossy, so the file is checked by
    // its opening bytes and not by its pixels.
    EXPECT_EQ(runRender(folder, kCity + " --zoom 1,5 -o city.jpeg").status, 0);
    EXPECT_EQ(readAll(folder.file("city.jpeg")).substr(0, 3), "\xff\xd8\xff");
    EXPECT_EQ(folder.listing(), "city.Bmp;city.jpeg;city.png;");

    // The picture shown in docs/command-line.md comes out of this very command.
    if (std::filesystem::exists("/usr/share/wine/fonts/ms_sans_serif.ttf")) {
        // Lettering changes with the installed fonts, so the pixel comparison runs just where this
        // font file is present.
        EXPECT_EQ(drawn, QImage(QString::fromStdString(kDocs + "city.png"))
                             .convertToFormat(QImage::Format_RGB32));
    }
}

TEST(RenderCommand, OverlaysAndViewOptionsChangeThePicture) {
    ScratchFolder folder;
    ASSERT_EQ(runRender(folder, kCity + " -o plain.png").status, 0);
    ASSERT_EQ(runRender(folder, kCity + kRoutes + " -o routes.png").status, 0);
    ASSERT_EQ(runRender(folder, kCity + " --zoom 2 --node-radius 10 -o big.png").status, 0);
    const QImage plain = picture(folder, "plain.png");
    // Without overlays there is no pure blue, so the blue found in routes.png must come from the
    // routes.
    EXPECT_FALSE(holdsColor(plain, qRgb(0, 0, 255)));
    EXPECT_TRUE(holdsColor(picture(folder, "routes.png"), qRgb(0, 0, 255)));
    // Zoom 2 does not simply double 1400 x 800: together the two options add 1250 to the width and
    // 650 to the height.
    EXPECT_EQ(picture(folder, "big.png").size(), QSize(2650, 1450));
}

TEST(RenderCommand, BadArgumentsExitWithTwo) {
    struct Case {
        std::string arguments;
        const char* named;
    };
    const Case cases[] = {
        {kCity + " -o x.gif", "--output"},
        {kCity + " -o x", "--output"},
        {kCity + " --zoom abc -o x.png", "--zoom"},
        // A scale of 0, below it or beyond any memory draws no picture.
        {kCity + " --zoom 0 -o x.png", "--zoom"},
        {kCity + " --zoom -1 -o x.png", "--zoom"},
        {kCity + " --zoom 1e9 -o x.png", "--zoom"},
        {kCity + " -o ''", "--output"},
        {kCity + " --sliders 10,10 -o x.png", "--sliders"},
        {kCity + " --node-radius 0 -o x.png", "--node-radius"},
        {kCity, "--output"},
        {"-o x.png", "instance"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const Outcome run = runRender(folder, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
        // Exactly one line feed: the message is a single line, with no usage text after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(folder.listing(), "") << c.arguments;
    }
}

TEST(RenderCommand, FailuresExitWithOneAndWriteNothing) {
    ScratchFolder folder;
    // Builds a file with a title, the count 21 and two blocks of 21 lines. The count matches the
    // blocks and is one above the limit of 20, so the limit is what stops the run.
    folder.write("many_sectors.txt", [] {
        std::string text = "CITY.DAT\r\n21\r\n";
        for (int k = 0; k < 21; ++k)
            text += "1\r\n";
        for (int k = 0; k < 21; ++k)
            text += "1\r\n";
        return text;
    }());
    folder.write("words.txt", "1\nroute\nseven\n");
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"missing.dat -o x.png", "missing.dat: no such file"},
        {kCity + " --solution missing.txt -o x.png", "missing.txt: no such file"},
        {kCity + " --solution words.txt -o x.png",
         "words.txt:3: expected a whole number (a signed 32-bit integer), found \"seven\""},
        {kCity + " --sectors many_sectors.txt -o x.png",
         "many_sectors.txt: the file has 21 sectors; at most 20 can be drawn, one colour each"},
        {kCity + " -o nowhere/x.png", "nowhere/x.png: its folder does not exist"},
    };
    for (const Case& c : cases) {
        const Outcome run = runRender(folder, c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        // The input at fault is named, with its line, before the output.
        EXPECT_EQ(run.err, "lrpcity-cli render: " + c.message + "; nothing written\n")
            << c.arguments;
        // The two input files are all that may remain: no x.png, and no folder made for
        // nowhere/x.png.
        EXPECT_EQ(folder.listing(), "many_sectors.txt;words.txt;") << c.arguments;
    }
}

TEST(RenderCommand, DrawsOnlyAFileWhoseBodyIsTheInstanceRebuilt) {
    ScratchFolder folder;
    // A seed with no body after it leaves nothing to compare, so this file is drawn without
    // --sliders or --no-body-check.
    folder.write("seed_only.dat", "123456790\r\n");
    // This city matches its seed with the fifth slider at 0. Without --sliders all eight count as
    // 10, and the rebuilt body differs.
    const std::string otherSliders = "'" + test_support::testData() + "/city_123456790_p1dir0.dat'";
    struct Case {
        std::string arguments;
        int status;
    };
    const Case cases[] = {
        {otherSliders + " --sliders 10,10,10,10,0,10,10,10 -o x.png", 0},
        {otherSliders + " --no-body-check -o x.png", 0},
        {"seed_only.dat -o x.png", 0},
        {otherSliders + " -o x.png", 1},
    };
    for (const Case& c : cases) {
        const Outcome run = runRender(folder, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.err;
        EXPECT_EQ(folder.listing(), c.status == 0 ? "seed_only.dat;x.png;" : "seed_only.dat;");
        // The next case needs the name free, since an existing file is not replaced without
        // --force. After a refused run there is no x.png, and remove then just returns false.
        std::filesystem::remove(folder.file("x.png"));
    }

    // The whole message is compared: it names the first differing line, the sliders assumed and
    // both versions of that line, 244 arcs rebuilt against 318 in the file.
    const Outcome refused = runRender(folder, otherSliders + " -o x.png");
    EXPECT_EQ(refused.err,
              "lrpcity-cli render: " + test_support::testData() +
                  "/city_123456790_p1dir0.dat: line 7 "
                  "differs from the instance its seed rebuilds with --sliders "
                  "10,10,10,10,10,10,10,10\n"
                  "  expected: Arcs         = 244\n"
                  "  found:    Arcs         = 318\n"
                  "  The file was probably made with other sliders: give them with --sliders (or "
                  "skip this check with --no-body-check). Nothing written.\n");
}

} // namespace lrp
