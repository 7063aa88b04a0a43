// The largest picture the view allows: the largest city (10 x 10 blocks,
// every block cut, every street two-way) at the zoom field's top, 4, with the
// data labels and a sector over it. Big (8350 x 8350), but drawn whole.
#include "generator/pipeline.hpp"
#include "generator/seeds.hpp"
#include "render/drawings.hpp"
#include "render/qt_canvas.hpp"

#include <gtest/gtest.h>

namespace lrp {
namespace {

bool anyDarkPixelAround(const QImage& image, int x, int y, int half) {
    for (int j = y - half; j <= y + half; ++j)
        for (int i = x - half; i <= x + half; ++i)
            if (qGray(image.pixel(i, j)) < 128) return true;
    return false;
}

TEST(LargestPicture, ZoomFourOnTheLargestCityIsDrawnWhole) {
    auto store = Store::create();
    RandomSource random(seeds::kTenByTenBlocks);
    GenerateInstance(*store, random, parametersFromSliders({20, 20, 20, 20, 0, 10, 10, 10}));
    ASSERT_EQ(store->NbNodes, kMaxNode);

    auto view = std::make_unique<ViewState>();
    view->GraphSource = InstanceSource::New;
    view->zoomText = "4,0";
    view->showData = true;
    view->sectorsShown = true;
    auto sectors = std::make_unique<SectorTables>();
    sectors->NbSectors = 1;
    sectors->SectorSize[1] = 1;
    sectors->SectorArcs[1][1] = store->NbArcs;

    QtCanvas canvas;
    DrawInstance(canvas, *store, *sectors, *view);
    EXPECT_EQ(canvas.width(), 8350);
    EXPECT_EQ(canvas.height(), 8350);
    // The last node, far in the corner, is on the picture.
    const int x = nodePixelX(*store, *view, kMaxNode);
    const int y = nodePixelY(*store, *view, kMaxNode);
    EXPECT_GT(x, 7500);
    EXPECT_TRUE(anyDarkPixelAround(canvas.image(), x, y, view->NodeRadius));
}

} // namespace
} // namespace lrp
