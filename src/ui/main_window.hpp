#pragma once
// The main window: the picture of the current instance in a scrolling area
// and, below it, the panel of commands. Each command runs to completion; a
// failure is reported and the window goes on with the state reached.
#include "generator/pipeline.hpp"
#include "model/generation_parameters.hpp"
#include "model/overlay_tables.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"
#include "render/qt_canvas.hpp"
#include "render/view_state.hpp"
#include "ui/environment.hpp"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
class TParam;

inline constexpr int32_t kSeriesSeedBase = 123456789;
inline constexpr const char* kGraphFilter = "Graph Files|*.dat;*.sol|All Files|*.*";
inline constexpr const char* kSolutionFilter = "*.txt";
inline constexpr const char* kSaveFilter = "Fichier|*.*";
inline constexpr const char* kOpenDialogTitle = "Open Graph File";
inline constexpr const char* kSectorsMismatchText =
    "Attention! Solution ne correspond pas à l'instance";

// Runs the generation, all or nothing (GenerateInstanceAtomically's contract).
using InstanceGenerator = std::function<void(
    std::unique_ptr<Store>& current, std::unique_ptr<Store>& scratch, RandomSource& random,
    const GenerationParameters& params, const GenerationObserver& observer)>;

struct WindowOptions {
    bool showAllControls = false; // the controls the default layout keeps hidden
    InstanceGenerator generate = GenerateInstanceAtomically;
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Environment& env, WindowOptions options = {});
    ~TForm1() override;

    // Commands: each runs its steps and reports a failure in the error box.
    void FormShow();
    void NewGraphClick();
    void ReadGraphClick();
    void SaveGraphClick();
    void Button1Click();
    void ReadSectorsClick();
    void BitBtn1Click();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void SpinButton2UpClick();
    void SpinButton2DownClick();
    void SpinButton3UpClick();
    void SpinButton3DownClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SaveImageAsBmpClick();
    void SaveImageAsJpgClick();
    void Button5Click();

    int32_t instanceCounter() const { return instanceCounter_; }
    uint32_t randSeed() const { return random_.seed(); }
    const std::string& instanceName() const { return instanceName_; }
    const std::string& openFilter() const { return openFilter_; }
    const GenerationParameters& generationParameters() const { return params_; }
    const Store& store() const { return *store_; }
    const SolutionTables& solution() const { return *solution_; }
    const SectorTables& sectors() const { return *sectors_; }
    const ViewState& viewState() const { return *view_; }
    const QImage& picture() const;
    TParam* param() const { return param_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls(bool showAll);
    void buildShownControls(QWidget* panel);
    void buildHiddenControls(QWidget* panel, bool showAll);
    void buildViewFields(QWidget* panel);
    void connectCommands();
    void command(const std::function<void(TForm1&)>& steps);

    void showSteps();
    void newGraphSteps();
    void readGraphSteps();
    int32_t readInstanceSeed(const std::string& path); // returns the seed read
    void saveGraphSteps();
    void readSolutionSteps();
    void readSectorsSteps();
    void redrawSteps();
    void zoomStep(bool up);
    void integerFieldStep(QLineEdit* field, int32_t step, int32_t lo, int32_t hi, bool radius);
    void nodeFontSteps();
    void dataFontSteps();
    void exportSteps(bool jpeg);

    void ReadGenerationParameters();
    void generateInstance();
    void DrawInstance();
    void showPicture();

    Environment& env_;
    InstanceGenerator generate_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Store> scratch_;
    RandomSource random_;
    GenerationParameters params_;
    std::unique_ptr<SolutionTables> solution_;
    std::unique_ptr<SectorTables> sectors_;
    std::unique_ptr<ViewState> view_;
    QtCanvas canvas_;
    FontChoice fontDialog1_;
    FontChoice fontDialog2_;
    int32_t instanceCounter_ = 0;
    int32_t instanceSeed_ = 0; // the seed of the instance in memory: what Save Graph writes
    std::string instanceName_;
    std::string openFilter_ = kGraphFilter;

    TParam* param_ = nullptr;
    QScrollArea* scrollBox1_ = nullptr;
    QWidget* scrollContent_ = nullptr;
    PictureBox* image1_ = nullptr;
    QFrame* panel1_ = nullptr;
    QPushButton* readGraph_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* saveGraph_ = nullptr;
    QPushButton* saveImageAsJpg_ = nullptr;
    QPushButton* saveImageAsBmp_ = nullptr;
    QCheckBox* afficherdata_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QPushButton* newGraph_ = nullptr;
    QPushButton* readSectors_ = nullptr;
    QPushButton* button5_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QToolButton* speedButton1_ = nullptr;
    QToolButton* speedButton2_ = nullptr;
    SpinButton* spinButton1_ = nullptr;
    SpinButton* spinButton2_ = nullptr;
    SpinButton* spinButton3_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLineEdit* edit3_ = nullptr;
    QLineEdit* edit4_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
};

} // namespace lrp
