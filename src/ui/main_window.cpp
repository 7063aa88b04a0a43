#include "ui/main_window.hpp"

#include "files/number_reader.hpp"
#include "render/drawings.hpp"
#include "ui/error_report.hpp"
#include "ui/param_dialog.hpp"
#include "ui/picture_box.hpp"
#include "ui/spin_button.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>

namespace lrp {

TForm1::TForm1(Environment& env, WindowOptions options)
    : env_(env), generate_(std::move(options.generate)), store_(Store::create()),
      scratch_(Store::create()), solution_(std::make_unique<SolutionTables>()),
      sectors_(std::make_unique<SectorTables>()), view_(std::make_unique<ViewState>()) {
    buildControls(options.showAllControls);
    connectCommands();
}

TForm1::~TForm1() = default;

void TForm1::connectCommands() {
    connect(newGraph_, &QPushButton::clicked, this, &TForm1::NewGraphClick);
    connect(readGraph_, &QPushButton::clicked, this, &TForm1::ReadGraphClick);
    connect(saveGraph_, &QPushButton::clicked, this, &TForm1::SaveGraphClick);
    connect(button1_, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(readSectors_, &QPushButton::clicked, this, &TForm1::ReadSectorsClick);
    connect(bitBtn1_, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(afficherdata_, &QCheckBox::clicked, this, &TForm1::BitBtn1Click);
    connect(spinButton1_, &SpinButton::upClicked, this, &TForm1::SpinButton1UpClick);
    connect(spinButton1_, &SpinButton::downClicked, this, &TForm1::SpinButton1DownClick);
    connect(spinButton2_, &SpinButton::upClicked, this, &TForm1::SpinButton2UpClick);
    connect(spinButton2_, &SpinButton::downClicked, this, &TForm1::SpinButton2DownClick);
    connect(spinButton3_, &SpinButton::upClicked, this, &TForm1::SpinButton3UpClick);
    connect(spinButton3_, &SpinButton::downClicked, this, &TForm1::SpinButton3DownClick);
    connect(speedButton1_, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(speedButton2_, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(saveImageAsBmp_, &QPushButton::clicked, this, &TForm1::SaveImageAsBmpClick);
    connect(saveImageAsJpg_, &QPushButton::clicked, this, &TForm1::SaveImageAsJpgClick);
    connect(button5_, &QPushButton::clicked, this, &TForm1::Button5Click);
}

void TForm1::command(const std::function<void(TForm1&)>& steps) {
    runReported(env_, this, [this, &steps] { steps(*this); });
    // Whatever a drawing painted before a failure stays on the picture.
    showPicture();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimized window is no new show.
    if (!event->spontaneous()) FormShow();
}

void TForm1::FormShow() {
    command(&TForm1::showSteps);
}

void TForm1::showSteps() {
    view_->NodeFont = fontDialog1_;
    view_->DataFont = fontDialog2_;
    random_.setSeed(static_cast<uint32_t>(parseInteger(edit4_->text().toStdString())));
    setWindowTitle("Location Routing Problem");
    instanceCounter_ = 0;
}

void TForm1::Button5Click() {
    param_->show();
}

void TForm1::ReadGenerationParameters() {
    params_ = parametersFromSliders(param_->sliderPositions());
}

void TForm1::generateInstance() {
    GenerationObserver observer;
    observer.progress = [this](int position) {
        progressBar1_->setValue(position);
        // Paint now: the window takes no events until the generation ends.
        progressBar1_->repaint();
    };
    const auto seed = static_cast<int32_t>(random_.seed());
    generate_(store_, scratch_, random_, params_, observer);
    instanceSeed_ = seed; // only once the new instance is in place
}

void TForm1::DrawInstance() {
    view_->zoomText = edit1_->text().toStdString();
    view_->showData = afficherdata_->isChecked();
    lrp::DrawInstance(canvas_, *store_, *sectors_, *view_);
}

void TForm1::showPicture() {
    image1_->showPicture(&canvas_.image());
    const QRect box = image1_->geometry();
    scrollContent_->resize(box.right() + 1, box.bottom() + 1);
}

const QImage& TForm1::picture() const {
    return image1_->picture();
}

} // namespace lrp
