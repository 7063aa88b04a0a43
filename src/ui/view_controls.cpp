// The view controls: data labels, zoom, node radius, the third field, fonts.
// Each change ends with a full redraw; at a bound nothing happens at all.
#include "model/checked.hpp"
#include "ui/main_window.hpp"
#include "ui/view_steps.hpp"

#include <QLineEdit>

namespace lrp {

namespace {
// Limits for the node radius, handed to steppedInteger together with a step of 1.
constexpr int32_t kRadiusMin = 10, kRadiusMax = 40;
constexpr int32_t kThirdStep = 5, kThirdMin = 30, kThirdMax = 200;
} // namespace

void TForm1::BitBtn1Click() {
    command(&TForm1::redrawSteps);
}
void TForm1::SpinButton1UpClick() {
    command([](TForm1& form) { form.zoomStep(true); });
}
void TForm1::SpinButton1DownClick() {
    command([](TForm1& form) { form.zoomStep(false); });
}
void TForm1::SpinButton2UpClick() {
    command([](TForm1& f) { f.integerFieldStep(f.edit2_, 1, kRadiusMin, kRadiusMax, true); });
}
void TForm1::SpinButton2DownClick() {
    command([](TForm1& f) { f.integerFieldStep(f.edit2_, -1, kRadiusMin, kRadiusMax, true); });
}
void TForm1::SpinButton3UpClick() {
    // The final false keeps the step away from NodeRadius: only the field's text changes before
    // the redraw.
    command(
        [](TForm1& f) { f.integerFieldStep(f.edit3_, kThirdStep, kThirdMin, kThirdMax, false); });
}
void TForm1::SpinButton3DownClick() {
    command(
        [](TForm1& f) { f.integerFieldStep(f.edit3_, -kThirdStep, kThirdMin, kThirdMax, false); });
}
void TForm1::SpeedButton1Click() {
    command(&TForm1::nodeFontSteps);
}
void TForm1::SpeedButton2Click() {
    command(&TForm1::dataFontSteps);
}

void TForm1::redrawSteps() {
    DrawInstance();
}

// Without a new text from steppedZoomText the method leaves both the field and the drawing as they
// are.
void TForm1::zoomStep(bool up) {
    const auto text = steppedZoomText(edit1_->text().toStdString(), up);
    if (!text) return;
    edit1_->setText(QString::fromStdString(*text));
    DrawInstance();
}

// The sign of step gives the direction, so one method serves both arrows of two fields. The new
// value is written to the field, and for the radius to the view, before the drawing is made.
void TForm1::integerFieldStep(QLineEdit* field, int32_t step, int32_t lo, int32_t hi, bool radius) {
    const auto value = steppedInteger(field->text().toStdString(), step, lo, hi);
    if (!value) return;
    field->setText(QString::number(*value));
    if (radius) view_->NodeRadius = checkedNarrow<uint16_t>(*value);
    DrawInstance();
}

// The last choice is offered as the dialog's starting font. Cancelling returns before anything is
// stored, so neither the font nor the picture changes.
void TForm1::nodeFontSteps() {
    const auto font = env_.chooseFont(this, fontDialog1_);
    if (!font) return;
    fontDialog1_ = *font;
    view_->NodeFont = fontDialog1_;
    DrawInstance();
}

// Works like nodeFontSteps but on its own stored choice, so the data font and the node font change
// independently.
void TForm1::dataFontSteps() {
    const auto font = env_.chooseFont(this, fontDialog2_);
    if (!font) return;
    fontDialog2_ = *font;
    view_->DataFont = fontDialog2_;
    DrawInstance();
}

} // namespace lrp
