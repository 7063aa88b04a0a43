#pragma once
// What the overlay targets draw on: the first instance of the series
// (seed 123456790, sliders untouched) drawn on a Qt canvas, as the window
// holds it after "New Graph". Made once per process.
#include "generator/pipeline.hpp"
#include "input_file.hpp"
#include "model/errors.hpp"
#include "model/generation_parameters.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"
#include "render/drawings.hpp"
#include "render/qt_canvas.hpp"
#include "render/view_state.hpp"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace lrp::fuzz {

inline constexpr uint32_t kFirstSeriesSeed = 123456790;

// Qt needs an application for its font engine; headless, on the offscreen platform.
inline void startHeadlessGui() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "lrpcity-fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own thread storage may already be gone.
    static auto* app = new QGuiApplication(argc, argv);
    (void)app;
    loadBundledFonts();
}

struct DrawnCity {
    std::unique_ptr<Store> store = Store::create();
    std::unique_ptr<ViewState> view = std::make_unique<ViewState>();
    QtCanvas canvas;

    DrawnCity() {
        RandomSource random(kFirstSeriesSeed);
        GenerateInstance(*store, random, parametersFromSliders(kDefaultSliders));
        view->GraphSource = InstanceSource::New;
        DrawInstance(canvas, *store, SectorTables{}, *view);
    }
};

// One overlay command on arbitrary bytes: fresh tables (no rows from the
// input before), read from the bytes as a file, then drawn over the city. They
// are drawn even after a failed read, as the window draws the tables as they
// stand. Only the system's own errors may come out.
template <typename Tables, typename Read, typename Draw>
void readThenDraw(DrawnCity& city, const uint8_t* data, std::size_t size, Read read, Draw draw) {
    static InputFile input;
    static auto tables = std::make_unique<Tables>();
    *tables = Tables{};
    try {
        read(*tables, input.hold(data, size));
    } catch (const Error&) {
    }
    try {
        draw(city.canvas, *city.store, *tables, *city.view);
    } catch (const Error&) {
    }
}

} // namespace lrp::fuzz
