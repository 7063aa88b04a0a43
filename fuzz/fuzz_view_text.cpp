// The texts of the view fields, as typed: the zoom text read as a real, then
// everything a redraw computes from that zoom before it paints (the picture
// size, every node centre, every arc's segment) on the first series city.
#include "generator/pipeline.hpp"
#include "model/errors.hpp"
#include "model/generation_parameters.hpp"
#include "render/drawings.hpp"
#include "render/view_state.hpp"

#include <memory>
#include <string>

namespace {

struct City {
    std::unique_ptr<lrp::Store> store = lrp::Store::create();
    std::unique_ptr<lrp::ViewState> view = std::make_unique<lrp::ViewState>();
    City() {
        lrp::RandomSource random(123456790);
        lrp::GenerateInstance(*store, random, lrp::parametersFromSliders(lrp::kDefaultSliders));
        view->GraphSource = lrp::kGraphSourceNew;
    }
};

void placeEverything(const lrp::Store& store, const lrp::ViewState& view) {
    (void)lrp::pictureSize(store, view);
    for (int n = 1; n <= store.NbNodes; ++n) {
        (void)lrp::nodePixelX(store, view, n);
        (void)lrp::nodePixelY(store, view, n);
    }
    for (int a = 1; a <= store.NbArcs; ++a)
        (void)lrp::StreetSegmentEnds(store, view, store.Arcs[a].From, store.Arcs[a].To);
}

void zoomText(const std::string& text) {
    static City city;
    try {
        city.view->Zoom = lrp::parseZoomText(text);
    } catch (const lrp::NumberFormatError&) {
        return;
    }
    try {
        placeEverything(*city.store, *city.view);
    } catch (const lrp::RangeError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    zoomText(text);
    return 0;
}
