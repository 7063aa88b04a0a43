#include "ui/main_window.hpp"

#include "ui/error_report.hpp"
#include "ui/param_dialog.hpp"
#include "ui/picture_box.hpp"
#include "ui/spin_button.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace lrp {

namespace {

// Shows the caption, the buttons and the fields as a command left them when
// it ends, also by a failure: before the error box, as each step used to.
class ShownOnExit {
public:
    explicit ShownOnExit(std::function<void()> show) : show_(std::move(show)) {}
    ~ShownOnExit() { show_(); }
    ShownOnExit(const ShownOnExit&) = delete;
    ShownOnExit& operator=(const ShownOnExit&) = delete;

private:
    std::function<void()> show_;
};

void setTextIfChanged(QLineEdit& field, const std::string& text) {
    // Setting the same text would still move the cursor and clear the undo.
    const QString shown = QString::fromStdString(text);
    if (field.text() != shown) field.setText(shown);
}

} // namespace

MainWindow::MainWindow(Environment& env, WindowOptions options)
    : env_(env), session_(std::move(options.generate)) {
    buildControls(options.showAllControls);
    connectCommands();
    showWindowView(); // the caption and buttons before the first command
}

MainWindow::~MainWindow() = default;

void MainWindow::connectCommands() {
    connect(newGraphButton_, &QPushButton::clicked, this, &MainWindow::newGraph);
    connect(readGraphButton_, &QPushButton::clicked, this, &MainWindow::readGraph);
    connect(saveGraphButton_, &QPushButton::clicked, this, &MainWindow::saveGraph);
    connect(readSolutionButton_, &QPushButton::clicked, this, &MainWindow::readSolution);
    connect(readSectorsButton_, &QPushButton::clicked, this, &MainWindow::readSectors);
    connect(redrawButton_, &QPushButton::clicked, this, &MainWindow::redraw);
    connect(showDataBox_, &QCheckBox::clicked, this, &MainWindow::redraw);
    connect(zoomSpin_, &SpinButton::upClicked, this, [this] { stepZoom(true); });
    connect(zoomSpin_, &SpinButton::downClicked, this, [this] { stepZoom(false); });
    connect(radiusSpin_, &SpinButton::upClicked, this, [this] { stepRadius(true); });
    connect(radiusSpin_, &SpinButton::downClicked, this, [this] { stepRadius(false); });
    connect(thirdSpin_, &SpinButton::upClicked, this, [this] { stepThirdField(true); });
    connect(thirdSpin_, &SpinButton::downClicked, this, [this] { stepThirdField(false); });
    connect(nodeFontButton_, &QToolButton::clicked, this, &MainWindow::chooseNodeFont);
    connect(dataFontButton_, &QToolButton::clicked, this, &MainWindow::chooseDataFont);
    connect(exportBmpButton_, &QPushButton::clicked, this, &MainWindow::exportBmp);
    connect(exportJpegButton_, &QPushButton::clicked, this, &MainWindow::exportJpeg);
    connect(parametersButton_, &QPushButton::clicked, this, &MainWindow::showParameters);
}

void MainWindow::command(const std::function<void(ViewFields&)>& steps) {
    ViewFields fields = viewFields();
    runReported(env_, this, [&] {
        const ShownOnExit shown([&] {
            showFields(fields);
            showWindowView();
        });
        steps(fields);
    });
    // Whatever a drawing painted before a failure stays on the picture.
    showPicture();
}

ViewFields MainWindow::viewFields() const {
    return {zoomField_->text().toStdString(), radiusField_->text().toStdString(),
            thirdField_->text().toStdString(), showDataBox_->isChecked()};
}

void MainWindow::showFields(const ViewFields& fields) {
    setTextIfChanged(*zoomField_, fields.zoom);
    setTextIfChanged(*radiusField_, fields.radius);
    setTextIfChanged(*thirdField_, fields.third);
}

void MainWindow::showWindowView() {
    const WindowView& view = session_.windowView();
    setWindowTitle(QString::fromStdString(view.title));
    saveGraphButton_->setEnabled(view.saveGraphEnabled);
    exportBmpButton_->setEnabled(view.saveImagesEnabled);
    exportJpegButton_->setEnabled(view.saveImagesEnabled);
    readSectorsButton_->setEnabled(view.readSectorsEnabled);
}

void MainWindow::showPicture() {
    pictureBox_->showPicture(&session_.picture());
    const QRect box = pictureBox_->geometry();
    scrollContent_->resize(box.right() + 1, box.bottom() + 1);
}

const QImage& MainWindow::picture() const {
    return pictureBox_->picture();
}

SliderPositions MainWindow::sliderPositions() const {
    return parametersDialog_->sliderPositions();
}

ProgressShown MainWindow::progressShown() {
    return [this](int percent) {
        progressBar_->setValue(percent);
        // Paint now: the window takes no events until the generation ends.
        progressBar_->repaint();
    };
}

MessageShown MainWindow::messageShown() {
    return [this](const std::string& text) {
        showWindowView(); // the box stands over the window as the command left it so far
        env_.showMessage(this, text);
    };
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimized window is no new show.
    if (!event->spontaneous()) start();
}

} // namespace lrp
