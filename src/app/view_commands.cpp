// The view controls: data labels, zoom, node radius, the third field, fonts.
// Each change ends with a full redraw; at a bound nothing happens at all.
#include "app/view_steps.hpp"
#include "app/window_session.hpp"
#include "model/checked.hpp"

namespace lrp {

namespace {
constexpr int32_t kRadiusMin = 10, kRadiusMax = 40;
constexpr int32_t kThirdStep = 5, kThirdMin = 30, kThirdMax = 200;
} // namespace

void WindowSession::redraw(ViewFields& fields) {
    drawInstance(fields);
}

// A step past the bound leaves field and picture untouched: "3,9" up gives "4,0", and the next
// step up gives nothing.
void WindowSession::stepZoom(bool up, ViewFields& fields) {
    const auto text = steppedZoomText(fields.zoom, up);
    if (!text) return;
    fields.zoom = *text;
    drawInstance(fields);
}

void WindowSession::stepRadius(bool up, ViewFields& fields) {
    const auto value = steppedInteger(fields.radius, up ? 1 : -1, kRadiusMin, kRadiusMax);
    if (!value) return;
    fields.radius = std::to_string(*value);
    // The one place where the radius reaches the view: drawInstance copies only the zoom text and
    // the data flag, so this must precede it.
    view_->NodeRadius = checkedNarrow<uint16_t>(*value);
    drawInstance(fields);
}

void WindowSession::stepThirdField(bool up, ViewFields& fields) {
    // A step that would overshoot is dropped, not clamped: "198" up would be 203, so the field
    // stays at 198.
    const auto value =
        steppedInteger(fields.third, up ? kThirdStep : -kThirdStep, kThirdMin, kThirdMax);
    if (!value) return;
    fields.third = std::to_string(*value);
    drawInstance(fields);
}

void WindowSession::chooseNodeFont(const std::optional<FontChoice>& font, ViewFields& fields) {
    if (!font) return;
    // Kept in the session too, since the font dialogs offer this copy and show() hands it to the
    // view.
    nodeFont_ = *font;
    view_->NodeFont = nodeFont_;
    drawInstance(fields);
}

void WindowSession::chooseDataFont(const std::optional<FontChoice>& font, ViewFields& fields) {
    if (!font) return;
    dataFont_ = *font;
    view_->DataFont = dataFont_;
    drawInstance(fields);
}

} // namespace lrp
