// lrpcity-cli render writing vector pictures, paper figures and whole
// folders, checked against golden files made on purpose and read back by
// independent renderers.
#include "cli/cli_runner.hpp"
#include "render/independent_readers.hpp"

#include <gtest/gtest.h>

namespace lrp {
namespace {

using test_support::Outcome;
using test_support::readAll;
using test_support::ScratchFolder;

const std::string kGolden = std::string(LRPCITY_TEST_DATA) + "/golden/";
// A city of 2 x 1 blocks (6 nodes, 2 task nodes, a depot on node 2) and two
// routes from that depot.
const std::string kTinyCity = "'" + kGolden +
                              "tiny_city.dat' --sliders 0,0,0,0,0,10,10,10 --solution '" + kGolden +
                              "tiny_routes.txt'";

Outcome runRender(const ScratchFolder& folder, const std::string& arguments) {
    return test_support::runCli(folder, "render", arguments);
}

// The golden files were drawn once, looked at, and kept: any change to what
// the command writes shows here first. Remake one by running its command.
TEST(RenderFigure, TinyCityMatchesItsGoldenSvg) {
    struct Case {
        std::string options;
        std::string golden;
    };
    const std::vector<Case> cases = {
        {" --data", "tiny_window.svg"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const Outcome run = runRender(folder, kTinyCity + c.options + " -o out.svg");
        ASSERT_EQ(run.status, 0) << c.golden << ": " << run.err;
        EXPECT_EQ(readAll(folder.file("out.svg")), readAll(kGolden + c.golden)) << c.golden;
    }
}

TEST(RenderFigure, VectorPicturesHaveTheWindowPicturesSize) {
    ScratchFolder folder;
    for (const std::string name : {"tiny.svg", "tiny.PDF"}) {
        const Outcome run = runRender(folder, kTinyCity + " -o " + name);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, name + " (600 x 400)\n");
    }
    EXPECT_EQ(test_support::svgRaster(folder, folder.file("tiny.svg")).size(), QSize(600, 400));
    EXPECT_EQ(test_support::pdfRaster(folder, folder.file("tiny.PDF")).size(), QSize(600, 400));
}

} // namespace
} // namespace lrp
