#pragma once
// The main window: the picture of the current instance in a scrolling area
// and, below it, the panel of commands. The window asks the person (files,
// fonts) through the environment, runs the command of the session, and shows
// what the session then holds; a failure is reported and the window goes on
// with the state reached.
#include "app/window_session.hpp"
#include "ui/environment.hpp"

#include <QWidget>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace lrp {

class PictureBox;
class SpinButton;
class GenerationParametersDialog;

struct WindowOptions {
    bool showAllControls = false; // the controls the default layout keeps hidden
    InstanceGenerator generate = generateInstanceAtomically;
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Environment& env, WindowOptions options = {});
    ~MainWindow() override;

    // The commands, one per control (see docs/window.md).
    void start();
    void newGraph();
    void readGraph();
    void saveGraph();
    void readSolution();
    void readSectors();
    void redraw();
    void stepZoom(bool up);
    void stepRadius(bool up);
    void stepThirdField(bool up);
    void chooseNodeFont();
    void chooseDataFont();
    void exportBmp();
    void exportJpeg();
    void showParameters();

    const WindowSession& session() const { return session_; }
    const QImage& picture() const;
    GenerationParametersDialog* parametersDialog() const { return parametersDialog_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls(bool showAll);
    void buildShownControls(QWidget* panel);
    void buildHiddenControls(QWidget* panel, bool showAll);
    void buildViewFields(QWidget* panel);
    void connectCommands();

    // Runs one command of the session on the view fields as they stand, then
    // shows the state it reached, also when it failed.
    void command(const std::function<void(ViewFields&)>& steps);
    ViewFields viewFields() const;
    void showFields(const ViewFields& fields);
    void showWindowView();
    void showPicture();
    SliderPositions sliderPositions() const;
    ProgressShown progressShown();
    MessageShown messageShown();

    Environment& env_;
    WindowSession session_;

    GenerationParametersDialog* parametersDialog_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* scrollContent_ = nullptr;
    PictureBox* pictureBox_ = nullptr;
    QFrame* commandPanel_ = nullptr;
    QPushButton* readGraphButton_ = nullptr;
    QPushButton* readSolutionButton_ = nullptr;
    QPushButton* saveGraphButton_ = nullptr;
    QPushButton* exportJpegButton_ = nullptr;
    QPushButton* exportBmpButton_ = nullptr;
    QCheckBox* showDataBox_ = nullptr;
    QPlainTextEdit* creditsBox_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* newGraphButton_ = nullptr;
    QPushButton* readSectorsButton_ = nullptr;
    QPushButton* parametersButton_ = nullptr;
    QPushButton* redrawButton_ = nullptr;
    QToolButton* nodeFontButton_ = nullptr;
    QToolButton* dataFontButton_ = nullptr;
    SpinButton* zoomSpin_ = nullptr;
    SpinButton* radiusSpin_ = nullptr;
    SpinButton* thirdSpin_ = nullptr;
    QLineEdit* zoomField_ = nullptr;
    QLineEdit* radiusField_ = nullptr;
    QLineEdit* thirdField_ = nullptr;
    QLineEdit* seedField_ = nullptr;
    QLabel* hiddenNoteLabel_ = nullptr;
    QLabel* seedLabel_ = nullptr;
};

} // namespace lrp
