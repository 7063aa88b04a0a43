/*
 * Holds the steps that the window's commands share: sliders become parameters, the generator fills
 * the store, and the view fields are copied before drawing. generateInstance uses random_ and
 * params_ as they stand, so a command must set both first.
 */
#include "app/window_session.hpp"

#include "files/number_reader.hpp"
#include "render/drawings.hpp"

namespace lrp {

WindowSession::WindowSession(InstanceGenerator generate)
    : generate_(std::move(generate)), store_(Store::create()), scratch_(Store::create()),
      solution_(std::make_unique<SolutionTables>()), sectors_(std::make_unique<SectorTables>()),
      view_(std::make_unique<ViewState>()) {}

WindowSession::~WindowSession() = default;

void WindowSession::show(const std::string& seedText) {
    view_->NodeFont = nodeFont_;
    view_->DataFont = dataFont_;
    random_.setSeed(static_cast<uint32_t>(parseInteger(seedText)));
    windowView_.title = "Location Routing Problem";
    // The first New Graph raises this to 1, so its seed is 123456789 + 1 = 123456790.
    instanceCounter_ = 0;
}

void WindowSession::readGenerationParameters(const SliderPositions& sliders) {
    params_ = parametersFromSliders(sliders);
}

void WindowSession::generateInstance(const ProgressShown& progress) {
    GenerationObserver observer;
    observer.progress = progress;
    // Read before generating, because the generator receives random_ by reference and may move its
    // seed on.
    const auto seed = static_cast<int32_t>(random_.seed());
    generate_(store_, scratch_, random_, params_, observer);
    instanceSeed_ = seed; // only once the new instance is in place
}

void WindowSession::drawInstance(const ViewFields& fields) {
    view_->zoomText = fields.zoom;
    view_->showData = fields.showData;
    DrawInstance(canvas_, *store_, *sectors_, *view_);
}

} // namespace lrp
