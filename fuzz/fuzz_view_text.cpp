// The texts of the view fields, as typed: the zoom text read as a real, then
// everything a redraw computes from that zoom before it paints (the picture
// size, every node centre, every arc's segment) on the first series city; the
// spin buttons' steps on the zoom, node radius and third fields; the error
// box text of whatever they report. A step's result must stay in its bounds.
#include "app/view_steps.hpp"
#include "generator/pipeline.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "model/generation_parameters.hpp"
#include "render/drawings.hpp"
#include "render/view_state.hpp"

#include <cstdlib>

#include <memory>
#include <string>

namespace {

struct City {
    std::unique_ptr<lrp::Store> store = lrp::Store::create();
    std::unique_ptr<lrp::ViewState> view = std::make_unique<lrp::ViewState>();
    City() {
        lrp::RandomSource random(123456790);
        lrp::GenerateInstance(*store, random, lrp::parametersFromSliders(lrp::kDefaultSliders));
        view->GraphSource = lrp::InstanceSource::New;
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

// A broken promise of the step functions: a finding like a crash.
void check(bool promise) {
    if (!promise) std::abort();
}

void zoomSteps(const std::string& text) {
    for (const bool up : {true, false}) {
        try {
            if (const auto next = lrp::steppedZoomText(text, up)) {
                // Each direction stops only at the bound it moves towards.
                const float zoom = lrp::parseZoomText(*next);
                check(up ? zoom <= 4.0f : zoom >= 1.0f);
                check(next->size() >= 3 && (*next)[next->size() - 2] == ',');
            }
        } catch (const lrp::NumberFormatError& e) {
            (void)lrp::errorBoxText(e.what());
        }
    }
}

void integerSteps(const std::string& text) {
    struct Field {
        int32_t step, lo, hi;
    };
    for (const Field f :
         {Field{1, 10, 40}, Field{-1, 10, 40}, Field{5, 30, 200}, Field{-5, 30, 200}}) {
        try {
            if (const auto next = lrp::steppedInteger(text, f.step, f.lo, f.hi))
                check(f.step > 0 ? *next <= f.hi : *next >= f.lo);
        } catch (const lrp::Error& e) { // not an integer, or beyond 32 bits after the step
            (void)lrp::errorBoxText(e.what());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    zoomText(text);
    zoomSteps(text);
    integerSteps(text);
    return 0;
}
