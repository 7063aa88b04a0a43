// The window's picture as SVG and PDF, read back by librsvg and poppler:
// the routes show in their colours where the recording canvas drew them,
// the picture keeps its size, and node numbers and data labels are text.
#include "files/instance_file.hpp"
#include "files/overlay_files.hpp"
#include "generator/pipeline.hpp"
#include "independent_readers.hpp"
#include "model/random_source.hpp"
#include "recording_canvas.hpp"
#include "render/drawings.hpp"
#include "render/painter_canvas.hpp"
#include "test_paths.hpp"

#include <QPolygonF>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace lrp {
namespace {

using test::RecordingCanvas;
using test_support::ScratchFolder;

const std::string kDocs = test_support::testData() + "/../../docs/render/";

// The example of docs/command-line.md: the first city of the series and two routes.
struct ExampleCity {
    std::unique_ptr<Store> store = Store::create();
    std::unique_ptr<SolutionTables> solution = std::make_unique<SolutionTables>();
    std::unique_ptr<SectorTables> sectors = std::make_unique<SectorTables>();

    ExampleCity() {
        RandomSource random(static_cast<uint32_t>(readInstanceSeed(kDocs + "city.dat")));
        GenerateInstance(*store, random, parametersFromSliders(kDefaultSliders));
        ReadSolutionFile(*solution, kDocs + "city_solution.txt");
    }

    void draw(Canvas& canvas, bool labels) const {
        auto view = std::make_unique<ViewState>();
        view->GraphSource = InstanceSource::New;
        view->showData = labels;
        DrawInstance(canvas, *store, *sectors, *view);
        DrawSolution(canvas, *store, *solution, *view);
    }

    // The file of the picture in `format`, written into `folder`.
    std::string write(const ScratchFolder& folder, VectorFormat format, bool labels) const {
        VectorDocument document(format);
        PainterCanvas canvas(document);
        draw(canvas, labels);
        return folder.write(format == VectorFormat::Svg ? "city.svg" : "city.pdf",
                            document.finish());
    }
};

QImage rasterOf(const ScratchFolder& folder, VectorFormat format, const std::string& file) {
    return format == VectorFormat::Svg ? test_support::svgRaster(folder, file)
                                       : test_support::pdfRaster(folder, file);
}

// SOURCE_DATE_EPOCH for one scope of a test.
struct SourceDate {
    explicit SourceDate(const char* value) { setenv("SOURCE_DATE_EPOCH", value, 1); }
    ~SourceDate() { unsetenv("SOURCE_DATE_EPOCH"); }
    SourceDate(const SourceDate&) = delete;
    SourceDate& operator=(const SourceDate&) = delete;
};

std::string examplePdf(const ExampleCity& city) {
    VectorDocument document(VectorFormat::Pdf);
    PainterCanvas canvas(document);
    city.draw(canvas, false);
    return document.finish();
}

// Two PDFs made a second apart, with SOURCE_DATE_EPOCH set, are the same
// bytes and carry that date, whatever the local time zone; a value that is
// no time is refused.
TEST(ReproduciblePdf, SourceDateEpochDatesTheFile) {
    const ExampleCity city;
    for (const char* zone : {"UTC", "Asia/Kolkata"}) {
        setenv("TZ", zone, 1);
        tzset();
        const SourceDate date("1700000000");
        const std::string first = examplePdf(city);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // the clock's second turns
        const std::string second = examplePdf(city);
        EXPECT_TRUE(first == second) << zone; // not the bytes: a PDF dump says nothing
        EXPECT_NE(first.find("/CreationDate (D:20231114221320"), std::string::npos) << zone;
    }
    unsetenv("TZ");
    tzset();
    {
        const SourceDate date("0");
        EXPECT_NE(examplePdf(city).find("/CreationDate (D:19700101000000"), std::string::npos);
    }
    for (const char* bad : {"x", "-1", "17e8", "1700000000 ", "253402300800"}) {
        const SourceDate date(bad);
        EXPECT_THROW(examplePdf(city), Error) << bad;
    }
}

class VectorPicture : public ::testing::TestWithParam<VectorFormat> {};

TEST_P(VectorPicture, RoutesShowInTheirColoursWhereTheRecordingCanvasDrewThem) {
    const ExampleCity city;
    RecordingCanvas recorded;
    city.draw(recorded, false);
    ScratchFolder folder;
    const QImage raster = rasterOf(folder, GetParam(), city.write(folder, GetParam(), false));
    ASSERT_EQ(raster.size(), QSize(recorded.width(), recorded.height()));

    int legs = 0;
    for (const auto& line : recorded.lines) {
        const double length = std::hypot(line.to.x - line.from.x, line.to.y - line.from.y);
        if (line.pen.style != PenStyle::Dot || length < 30) continue; // barbs are 20 long
        ++legs;
        const Rgb c = line.pen.color;
        EXPECT_TRUE(test_support::showsColourAlong(raster, QPointF(line.from.x, line.from.y),
                                                   QPointF(line.to.x, line.to.y),
                                                   qRgb(c.r, c.g, c.b)))
            << "leg from (" << line.from.x << ", " << line.from.y << ") to (" << line.to.x << ", "
            << line.to.y << ")";
    }
    EXPECT_EQ(legs, 6 + 5); // both routes, every leg
    // A route colour on a street no route drives would be a misplaced leg:
    // the black arc along the picture's left edge, from node 13 down to 24.
    EXPECT_FALSE(test_support::showsColourAlong(raster, QPointF(38, 170), QPointF(38, 225),
                                                qRgb(0, 0, 255)));
}

TEST_P(VectorPicture, NodeNumbersAndDataLabelsAreText) {
    const ExampleCity city;
    ScratchFolder folder;
    const std::string file = city.write(folder, GetParam(), true);
    std::vector<std::string> words;
    if (GetParam() == VectorFormat::Pdf) {
        words = test_support::pdfWords(folder, file);
    } else {
        // Every text element's content.
        const std::string svg = test_support::readAll(file);
        for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at)) {
            const size_t begin = svg.find('>', at) + 1;
            words.push_back(svg.substr(begin, svg.find("</text>", begin) - begin));
            at = begin;
        }
    }
    for (const std::string text : {"1", "29", "76"})
        EXPECT_NE(std::find(words.begin(), words.end(), text), words.end()) << text;
    // A data label (length 215 of arc 1 -> 2); poppler joins its slots into one word.
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const std::string& word) {
        return word.find("215") != std::string::npos;
    }));
}

INSTANTIATE_TEST_SUITE_P(Formats, VectorPicture,
                         ::testing::Values(VectorFormat::Svg, VectorFormat::Pdf),
                         [](const auto& info) {
                             return info.param == VectorFormat::Svg ? "Svg" : "Pdf";
                         });

// The hatch of a depot: chords of the shape on the 45-degree lines of the
// pattern, ending on its outline, none outside it.
TEST(CrossHatch, ChordsOfTheShapeOnThePatternLines) {
    struct Case {
        const char* name;
        std::vector<QPointF> shape;
        size_t chords;
    };
    const std::vector<Case> cases = {
        // Lines through the corners touch the square at one point: no chord.
        {"square on the pattern", {{0, 0}, {16, 0}, {16, 16}, {0, 16}}, 3 + 3},
        {"square off the pattern", {{1, 1}, {17, 1}, {17, 17}, {1, 17}}, 4 + 3},
        {"between the pattern lines", {{3, -2}, {5, -2}, {5, 0}, {3, 0}}, 0},
        {"a line is no shape", {{0, 0}, {16, 16}}, 0},
    };
    for (const Case& c : cases) {
        const auto chords = crossHatch(c.shape, 8);
        EXPECT_EQ(chords.size(), c.chords) << c.name;
        const QRectF box = QPolygonF(QList<QPointF>(c.shape.begin(), c.shape.end()))
                               .boundingRect()
                               .adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
        for (const auto& s : chords) {
            EXPECT_TRUE(box.contains(s.from) && box.contains(s.to)) << c.name;
            const QPointF d = s.to - s.from;
            EXPECT_NEAR(std::abs(d.x()), std::abs(d.y()), 1e-9) << c.name; // 45 degrees
        }
    }
}

} // namespace
} // namespace lrp
