// The window's commands: each asks the person what it needs, then runs the
// session's command of the same name.
#include "ui/main_window.hpp"
#include "ui/param_dialog.hpp"

#include <QLineEdit>

namespace lrp {

// Passes the window's actions on to session_ through lambdas given to command, which supplies the
// ViewFields that some session calls take and the others leave unnamed. Answers from the dialogs
// of env_ go straight into the session call with no check in between, so the session has to accept
// the answer of a cancelled dialog. Showing the parameter dialog is the one action that goes
// through neither command nor the session.
void MainWindow::start() {
    command([this](ViewFields&) { session_.show(seedField_->text().toStdString()); });
}

void MainWindow::newGraph() {
    command([this](ViewFields& fields) {
        session_.newGraph(sliderPositions(), fields, progressShown());
    });
}

void MainWindow::readGraph() {
    command([this](ViewFields& fields) {
        // The filter is asked of the session at each call, because readSolution switches it, even
        // after a cancelled dialog.
        const auto chosen = env_.openFile(this, kOpenDialogTitle, session_.openFilter());
        // The sliders are read after the dialog, as the person left them there.
        session_.readGraph(chosen, sliderPositions(), fields, progressShown(), messageShown());
    });
}

void MainWindow::saveGraph() {
    command([this](ViewFields&) { session_.saveGraph(env_.saveFile(this, kSaveFilter)); });
}

void MainWindow::readSolution() {
    command([this](ViewFields&) {
        // This dialog has its own fixed filter. The session is called whatever the answer, since
        // the call also changes what openFilter gives next.
        session_.readSolution(env_.openFile(this, kOpenDialogTitle, kSolutionFilter));
    });
}

void MainWindow::readSectors() {
    command([this](ViewFields&) {
        const auto chosen = env_.openFile(this, kOpenDialogTitle, session_.openFilter());
        session_.readSectors(chosen, messageShown());
    });
}

void MainWindow::redraw() {
    command([this](ViewFields& fields) { session_.redraw(fields); });
}

void MainWindow::stepZoom(bool up) {
    command([this, up](ViewFields& fields) { session_.stepZoom(up, fields); });
}

void MainWindow::stepRadius(bool up) {
    command([this, up](ViewFields& fields) { session_.stepRadius(up, fields); });
}

void MainWindow::stepThirdField(bool up) {
    command([this, up](ViewFields& fields) { session_.stepThirdField(up, fields); });
}

void MainWindow::chooseNodeFont() {
    command([this](ViewFields& fields) {
        // The session's current font goes into the dialog, and the session gets the answer only
        // once the dialog has returned.
        session_.chooseNodeFont(env_.chooseFont(this, session_.nodeFont()), fields);
    });
}

void MainWindow::chooseDataFont() {
    command([this](ViewFields& fields) {
        session_.chooseDataFont(env_.chooseFont(this, session_.dataFont()), fields);
    });
}

void MainWindow::exportBmp() {
    command([this](ViewFields&) { session_.exportBmp(env_.saveFile(this, kSaveFilter)); });
}

void MainWindow::exportJpeg() {
    command([this](ViewFields&) { session_.exportJpeg(env_.saveFile(this, kSaveFilter)); });
}

void MainWindow::showParameters() {
    parametersDialog_->show();
}

} // namespace lrp
