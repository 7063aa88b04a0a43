#pragma once
// What the window shows and does, without widgets: the instance in memory and
// how it was made, the routes and sectors read, the picture, and one function
// per command. The window asks the person (files, fonts), passes the answers
// and the view fields to a command, then shows windowView() and picture().
//
// A command that fails throws the system's own error and leaves the session
// in the state reached: the window shows that state all the same, which is why
// what to show is read from the session rather than returned by the command.
#include "generator/pipeline.hpp"
#include "model/generation_parameters.hpp"
#include "model/overlay_tables.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"
#include "render/qt_canvas.hpp"
#include "render/view_state.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lrp {

inline constexpr int32_t kSeriesSeedBase = 123456789;
inline constexpr const char* kGraphFilter = "Graph Files|*.dat;*.sol|All Files|*.*";
inline constexpr const char* kSolutionFilter = "*.txt";
inline constexpr const char* kSaveFilter = "Fichier|*.*";
inline constexpr const char* kOpenDialogTitle = "Open Graph File";
inline constexpr const char* kSectorsMismatchText =
    "Attention! Solution ne correspond pas à l'instance";

// Runs the generation, all or nothing (generateInstanceAtomically's contract).
using InstanceGenerator = std::function<void(
    std::unique_ptr<Store>& current, std::unique_ptr<Store>& scratch, RandomSource& random,
    const GenerationParameters& params, const GenerationObserver& observer)>;

// Shown while a command runs: the generation's progress (0..100, to be
// painted at once) and a message box the person closes before it goes on.
using ProgressShown = std::function<void(int percent)>;
using MessageShown = std::function<void(const std::string& text)>;

// The view fields as the person left them. A spin step writes its field's
// new text here before it redraws, so the text shows even when the redraw fails.
struct ViewFields {
    std::string zoom = "1";    // Edit1
    std::string radius = "20"; // Edit2, the node radius
    std::string third = "40";  // Edit3, drawn by nothing
    bool showData = false;     // the "Show/hide data" check box
};

// The window's caption and the buttons the commands enable or disable.
struct WindowView {
    std::string title = "Application";
    bool saveGraphEnabled = false;
    bool saveImagesEnabled = false; // Save Image as bmp and as jpg
    bool readSectorsEnabled = false;
};

class WindowSession {
public:
    explicit WindowSession(InstanceGenerator generate = generateInstanceAtomically);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // The window is shown: takes the seed field, starts the series.
    void show(const std::string& seedText);
    // The next instance of the numbered series.
    void newGraph(const SliderPositions& sliders, ViewFields& fields,
                  const ProgressShown& progress);
    // The instance of the file's seed; warns when the file's body differs.
    // Nothing happens without a file.
    void readGraph(const std::optional<std::string>& path, const SliderPositions& sliders,
                   ViewFields& fields, const ProgressShown& progress, const MessageShown& message);
    void saveGraph(const std::optional<std::string>& path);
    // Without a file, draws again the routes read before.
    void readSolution(const std::optional<std::string>& path);
    // Warns when the sectors name another instance, then draws them.
    void readSectors(const std::optional<std::string>& path, const MessageShown& message);
    void redraw(ViewFields& fields);
    void stepZoom(bool up, ViewFields& fields);
    void stepRadius(bool up, ViewFields& fields);
    void stepThirdField(bool up, ViewFields& fields);
    // The font dialogs' answers: nothing when cancelled.
    void chooseNodeFont(const std::optional<FontChoice>& font, ViewFields& fields);
    void chooseDataFont(const std::optional<FontChoice>& font, ViewFields& fields);
    void exportJpeg(const std::optional<std::string>& path);
    void exportBmp(const std::optional<std::string>& path);

    const WindowView& windowView() const { return windowView_; }
    const QImage& picture() const { return canvas_.image(); }
    // The filter the open dialog offers; Read Sol. switches it for good.
    const std::string& openFilter() const { return openFilter_; }
    // The fonts the font dialogs offer: the last ones chosen.
    const FontChoice& nodeFont() const { return nodeFont_; }
    const FontChoice& dataFont() const { return dataFont_; }

    int32_t instanceCounter() const { return instanceCounter_; }
    uint32_t randSeed() const { return random_.seed(); }
    const std::string& instanceName() const { return instanceName_; }
    const GenerationParameters& generationParameters() const { return params_; }
    const Store& store() const { return *store_; }
    const SolutionTables& solution() const { return *solution_; }
    const SectorTables& sectors() const { return *sectors_; }
    const ViewState& viewState() const { return *view_; }

private:
    void readGenerationParameters(const SliderPositions& sliders);
    void generateInstance(const ProgressShown& progress);
    // Rebuilds the instance of the file's seed and draws it; returns the seed.
    int32_t rebuildFromSeed(const std::string& path, const SliderPositions& sliders,
                            ViewFields& fields, const ProgressShown& progress);
    void drawInstance(const ViewFields& fields);

    InstanceGenerator generate_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Store> scratch_;
    RandomSource random_;
    GenerationParameters params_;
    std::unique_ptr<SolutionTables> solution_;
    std::unique_ptr<SectorTables> sectors_;
    std::unique_ptr<ViewState> view_;
    QtCanvas canvas_;
    FontChoice nodeFont_;
    FontChoice dataFont_;
    int32_t instanceCounter_ = 0;
    int32_t instanceSeed_ = 0; // the seed of the instance in memory: what Save Graph writes
    std::string instanceName_;
    std::string openFilter_ = kGraphFilter;
    WindowView windowView_;
};

} // namespace lrp
