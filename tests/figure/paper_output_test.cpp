// The paper figure as SVG, PDF and raster, read back by librsvg and poppler:
// routes show in their palette colours where the recording surface drew
// them, and the legend and labels are text.
#include "figure/figure_drawing.hpp"
#include "figure/figure_output.hpp"
#include "figure/figure_palettes.hpp"
#include "figure/painter_surface.hpp"
#include "figure/route_looks.hpp"
#include "figure_city.hpp"
#include "recording_surface.hpp"
#include "render/independent_readers.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace lrp::figure {
namespace {

using test::FigureCity;
using test::RecordingSurface;
using test_support::ScratchFolder;

FigureOptions options() {
    FigureOptions o;
    o.widthCm = 8;
    o.labels = NodeLabels::All;
    o.title = "Two routes";
    return o;
}

// Every recorded route line shows its colour in `raster`, drawn `dots`
// pixels to the point; and the streets no route drives show none.
void expectRoutesWhereRecorded(const QImage& raster, double dots, const FigureScene& scene) {
    // Laid out with the real font's widths, as the files are.
    RecordingSurface recorded;
    const FigureLayout layout = layoutFigure(scene, options(), QtTextMeasure());
    drawFigure(recorded, scene, options(), layout);
    // The page may be rounded to whole points.
    EXPECT_NEAR(raster.width(), layout.width * dots, std::max(1.5, dots));
    EXPECT_NEAR(raster.height(), layout.height * dots, std::max(1.5, dots));
    const auto looks = routeLooks(scene);
    for (int r = 1; r <= 2; ++r) {
        const Rgb c = looks.at(r).colour;
        const auto lines = recorded.linesIn(c);
        ASSERT_FALSE(lines.empty());
        for (const auto& line : lines)
            for (size_t i = 0; i + 1 < line.points.size(); ++i) {
                const FPoint a = line.points[i], b = line.points[i + 1];
                if (std::hypot(b.x - a.x, b.y - a.y) < 1) continue; // a corner's joint
                EXPECT_TRUE(test_support::showsColourAlong(raster, QPointF(a.x * dots, a.y * dots),
                                                           QPointF(b.x * dots, b.y * dots),
                                                           qRgb(c.r, c.g, c.b), 40))
                    << "route " << r << " from (" << a.x << ", " << a.y << ")";
            }
    }
    // Street 4 - 5 (bottom left) is driven by route 1 only; 5 - 6 by none.
    const FPoint p5 = layout.map.at({200, 200}), p6 = layout.map.at({400, 200});
    for (int r = 1; r <= 2; ++r) {
        const Rgb c = looks.at(r).colour;
        EXPECT_FALSE(test_support::showsColourAlong(raster, QPointF(p5.x * dots, p5.y * dots),
                                                    QPointF(p6.x * dots, p6.y * dots),
                                                    qRgb(c.r, c.g, c.b), 40));
    }
}

TEST(PaperOutput, SvgReadBackByLibrsvg) {
    const FigureCity city;
    ScratchFolder folder;
    const VectorFigure svg = vectorFigure(city.scene(), options(), VectorFormat::Svg);
    const std::string file = folder.write("figure.svg", svg.bytes);
    const double zoom = 2;
    expectRoutesWhereRecorded(test_support::svgRaster(folder, file, zoom), zoom * 96 / 72,
                              city.scene());
    for (const std::string text : {">800.00</text>", ">D1</text>", ">task node</text>", ">6</text>",
                                   ">D1/D2 (2)</text>", ">Two routes</text>"})
        EXPECT_NE(svg.bytes.find(text), std::string::npos) << text;
}

TEST(PaperOutput, PdfReadBackByPoppler) {
    const FigureCity city;
    ScratchFolder folder;
    const VectorFigure pdf = vectorFigure(city.scene(), options(), VectorFormat::Pdf);
    const std::string file = folder.write("figure.pdf", pdf.bytes);
    expectRoutesWhereRecorded(test_support::pdfRaster(folder, file, 144), 2, city.scene());
    const auto words = test_support::pdfWords(folder, file);
    for (const std::string word :
         {"route,", "load,", "length:", "30", "800.00", "D2", "required", "depot", "6"})
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
}

TEST(PaperOutput, RasterAtTheAskedResolution) {
    const FigureCity city;
    FigureOptions o = options();
    o.dpi = 144;
    const QImage raster = rasterFigure(city.scene(), o);
    expectRoutesWhereRecorded(raster, 2, city.scene());
    EXPECT_NEAR(raster.dotsPerMeterX() * 0.0254, 144, 0.5); // the file tells its resolution
}

} // namespace
} // namespace lrp::figure
