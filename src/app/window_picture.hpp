#pragma once
// The window's picture of an instance read from a file: what it shows after
// Read Graph, Read Sectors and Read Sol. with the view fields as given. The
// command line draws its window-style pictures through it, on any canvas.
#include "model/overlay_tables.hpp"
#include "model/store.hpp"
#include "render/canvas.hpp"

#include <cstdint>
#include <string>

namespace lrp {

struct WindowPictureView {
    std::string zoomText = "1"; // the zoom field's text
    uint16_t nodeRadius = 20;
    bool showData = false;
};

// `sectors` and `solution` are drawn when given: the sectors by the redraw,
// under the routes, which come last.
void drawWindowPicture(Canvas& canvas, const Store& store, const SectorTables* sectors,
                       const SolutionTables* solution, const WindowPictureView& fields);

} // namespace lrp
