#include "app/window_picture.hpp"

#include "render/drawings.hpp"
#include "render/view_state.hpp"

#include <memory>

namespace lrp {

void drawWindowPicture(Canvas& canvas, const Store& store, const SectorTables* sectors,
                       const SolutionTables* solution, const WindowPictureView& fields) {
    auto view = std::make_unique<ViewState>(); // the arc labels make it large
    view->zoomText = fields.zoomText;
    view->NodeRadius = fields.nodeRadius;
    view->showData = fields.showData;
    view->GraphSource = InstanceSource::New;
    view->sectorsShown = sectors != nullptr;
    // Without sectors the drawing reads none: any empty table will do.
    const auto noSectors = sectors ? nullptr : std::make_unique<SectorTables>();
    DrawInstance(canvas, store, sectors ? *sectors : *noSectors, *view);
    if (solution) DrawSolution(canvas, store, *solution, *view);
}

} // namespace lrp
