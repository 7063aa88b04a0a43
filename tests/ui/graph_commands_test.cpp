/*
 * Drives the New Graph, Read Graph and Save Graph commands through the window's own controls, with
 * dialog answers queued in env. The instance a command leaves in the session's store is compared
 * with a reference that generated() builds outside the window from a seed and slider positions.
 * Around that comparison the tests follow the seed, the series counter, the caption, the enabled
 * buttons and the picture, after success, cancel and failure. The later tests inject a generator
 * that fails on demand, to show which parts of this state have already moved when an error
 * strikes.
 */
#include "model/errors.hpp"
#include "test_paths.hpp"
#include "ui/param_dialog.hpp"
#include "window_fixture.hpp"

#include <QProgressBar>
#include <QSlider>
#include <fstream>
#include <sstream>

namespace lrp::test {
namespace {

using GraphCommands = WindowTest;

// Uses a fresh store and a random source started at the seed, so the result depends on nothing the
// window did before. That makes it a valid reference even after several commands in one window.
std::unique_ptr<Store> generated(uint32_t seed, const SliderPositions& sliders = kDefaultSliders) {
    auto store = Store::create();
    RandomSource random(seed);
    GenerateInstance(*store, random, parametersFromSliders(sliders));
    return store;
}

// The counts are asserted first because they bound the loops below, which index both stores from
// 1. A failed ASSERT returns from this helper only; the calling test carries on.
void expectSameInstance(const Store& actual, const Store& expected) {
    ASSERT_EQ(actual.NbNodes, expected.NbNodes);
    ASSERT_EQ(actual.NbArcs, expected.NbArcs);
    ASSERT_EQ(actual.NbDepots, expected.NbDepots);
    EXPECT_EQ(actual.NbBlocksX, expected.NbBlocksX);
    for (int n = 1; n <= actual.NbNodes; ++n) {
        EXPECT_EQ(actual.Coord[n], expected.Coord[n]) << "node " << n;
        // Rows of nodes without a task keep what an earlier instance left.
        EXPECT_EQ(actual.NodeTask[n].Qty, expected.NodeTask[n].Qty) << "node " << n;
        if (expected.NodeTask[n].Qty != 0) {
            EXPECT_EQ(actual.NodeTask[n], expected.NodeTask[n]) << "node " << n;
        }
    }
    for (int a = 1; a <= actual.NbArcs; ++a)
        EXPECT_EQ(actual.Arcs[a], expected.Arcs[a]) << a;
    for (int h = 1; h <= actual.NbDepots; ++h)
        EXPECT_EQ(actual.HubRank[h], expected.HubRank[h]);
    EXPECT_EQ(actual.TruckCapacity, expected.TruckCapacity);
}

// getline removes the line feed but not the carriage return, so a CRLF line comes back with "\r"
// at its end, and the callers expect it. A file that cannot be opened gives an empty string.
std::string firstLine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
}

// Binary mode keeps the CRLF pairs, which the search for a whole line relies on.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(GraphCommands, NewGraphGeneratesTheNextInstanceOfTheSeries) {
    openWindow();
    newGraph();
    // The streamed front() is evaluated only when the assertion fails, that is when the list has
    // an element.
    ASSERT_TRUE(env.errors.empty()) << env.errors.front();
    EXPECT_EQ(form->session().instanceCounter(), 1);
    // The session starts at seed 123456789 and the first New Graph uses the next one, 123456790,
    // as the counter goes to 1.
    expectSameInstance(form->session().store(), *generated(123456790));
    EXPECT_EQ(form->session().viewState().GraphSource, InstanceSource::New);
    EXPECT_TRUE(enabled("SaveGraph"));
    EXPECT_TRUE(enabled("SaveImageAsBmp"));
    EXPECT_TRUE(enabled("SaveImageAsJpg"));
    EXPECT_FALSE(enabled("ReadSectors"));
    EXPECT_EQ(form->windowTitle(), "Location Routing Problem");
    EXPECT_EQ(control<QProgressBar>("ProgressBar1")->value(), 100);
    const Store& store = form->session().store();
    // A block takes 200 pixels and the margins 50 + 150, so 3 blocks across would give a width of
    // 800.
    EXPECT_EQ(form->picture().width(), store.NbBlocksX * 200 + 50 + 150);
    EXPECT_EQ(form->picture().height(), store.NbBlocksY * 200 + 50 + 150);
    EXPECT_EQ(control("Image1")->size(), form->picture().size());
}

TEST_F(GraphCommands, SliderPositionsCountFromTheNextGeneration) {
    openWindow();
    // Moving the slider alone must not touch the session's parameters; they are read when a
    // generation starts.
    form->parametersDialog()->findChild<QSlider*>("TrackBar5")->setValue(0);
    EXPECT_EQ(form->session().generationParameters().pCutY,
              0.1f); // nothing read before a generation
    newGraph();
    EXPECT_EQ(form->session().generationParameters().p1dir, 0.0f);
    EXPECT_EQ(form->session().generationParameters().prSide, 0.5f);
    SliderPositions sliders = kDefaultSliders;
    // The array counts from 0 and the track bars from 1, so index 4 is TrackBar5.
    sliders[4] = 0;
    expectSameInstance(form->session().store(), *generated(123456790, sliders));
}

TEST_F(GraphCommands, SaveGraphWritesTheSeedOfTheLastNewGraph) {
    openWindow();
    newGraph();
    newGraph();
    // The chosen extension is replaced, not extended: city.txt is written as city.dat. The file's
    // Name line keeps the case, while the session's instance name is in capitals.
    env.saveAnswers.push_back(path("city.txt"));
    press("SaveGraph");
    ASSERT_TRUE(env.errors.empty()) << env.errors.front();
    EXPECT_EQ(env.saveFilters, std::vector<std::string>{"Fichier|*.*"});
    const std::string saved = path("city.dat");
    // Two New Graphs after 123456789 give 123456791, the seed of the instance in memory.
    EXPECT_EQ(firstLine(saved), "123456791\r");
    EXPECT_NE(fileBytes(saved).find("Name         = city.dat\r\n"), std::string::npos);
    EXPECT_EQ(form->session().instanceName(), "CITY.DAT");
    EXPECT_EQ(form->windowTitle(), "Location Routing Problem");

    // An empty answer stands for a cancelled dialog, which must not be reported as an error.
    env.saveAnswers.push_back(std::nullopt);
    press("SaveGraph");
    EXPECT_TRUE(env.errors.empty());
}

TEST_F(GraphCommands, ReadGraphRebuildsTheInstanceOfTheFileSeed) {
    openWindow();
    newGraph();
    // The blank line and the leading spaces before the seed are skipped.
    const std::string file = writeFile("City.dat", "\r\n  123456790\r\nName = whatever\r\n");
    readGraph(file);
    ASSERT_TRUE(env.errors.empty()) << env.errors.front();
    ASSERT_EQ(env.openRequests.size(), 1u);
    EXPECT_EQ(env.openRequests[0].title, "Open Graph File");
    EXPECT_EQ(env.openRequests[0].filter, "Graph Files|*.dat;*.sol|All Files|*.*");
    EXPECT_EQ(form->windowTitle(), "Application : CITY.DAT");
    EXPECT_EQ(form->session().instanceName(), "CITY.DAT");
    EXPECT_EQ(form->session().instanceCounter(), 1);
    expectSameInstance(form->session().store(), *generated(123456790));
    // After a read, Save Graph is off and Read Sectors on, the reverse of the state after New
    // Graph.
    EXPECT_FALSE(enabled("SaveGraph"));
    EXPECT_TRUE(enabled("ReadSectors"));
    EXPECT_TRUE(enabled("SaveImageAsBmp"));
    EXPECT_TRUE(enabled("SaveImageAsJpg"));
    EXPECT_TRUE(enabled("Button1"));

    // Reading left the counter at 1, so this is the second of the series: 123456789 + 2 =
    // 123456791, although the file held another seed.
    newGraph(); // the series goes on where it was
    EXPECT_EQ(form->session().instanceCounter(), 2);
    expectSameInstance(form->session().store(), *generated(123456791));
}

TEST_F(GraphCommands, ReadGraphWarnsWhenTheBodyIsNotTheInstanceDrawn) {
    openWindow();
    newGraph();
    env.saveAnswers.push_back(path("saved"));
    press("SaveGraph");
    const std::string otherSliders = test_support::testData() + "/city_123456790_p1dir0.dat";
    // The warning quotes the first line that differs: "attendu" is the rebuilt instance (244 arcs
    // with the slider at 10), "trouvé" the file (318 arcs, made with it at 0).
    const std::string warning =
        "Attention ! Le fichier ne correspond pas à l'instance reconstruite à partir de sa "
        "racine avec les paramètres actuels.\nLigne 7 : attendu « Arcs         = 244 », trouvé "
        "« Arcs         = 318 ».\nLe fichier a sans doute été fait avec d'autres paramètres.";
    struct Case {
        std::string file;
        int oneWaySlider;
        std::vector<std::string> messages;
    };
    // A body is compared only if there is one: the file holding just a seed gives no warning.
    // saved.dat comes from this window's default sliders, so it matches at position 10.
    const Case cases[] = {
        {otherSliders, 10, {warning}},
        {otherSliders, 0, {}}, // read with the sliders it was made with
        {path("saved.dat"), 10, {}},
        {writeFile("seed.dat", "123456790\r\n"), 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        env.messages.clear();
        // One window serves all the cases and the slider keeps its position between them, so it is
        // set anew each time.
        form->parametersDialog()->findChild<QSlider*>("TrackBar5")->setValue(c.oneWaySlider);
        readGraph(c.file);
        EXPECT_TRUE(env.errors.empty());
        EXPECT_EQ(env.messages, c.messages);
        // The command itself is unchanged: the seed's instance is drawn.
        SliderPositions sliders = kDefaultSliders;
        sliders[4] = c.oneWaySlider;
        expectSameInstance(form->session().store(), *generated(123456790, sliders));
        EXPECT_TRUE(enabled("ReadSectors"));
    }
    EXPECT_EQ(form->windowTitle(), "Application : SEED.DAT");
}

TEST_F(GraphCommands, ReadGraphCancelledChangesNothing) {
    openWindow();
    env.openAnswers.push_back(std::nullopt);
    press("ReadGraph");
    EXPECT_TRUE(env.errors.empty());
    EXPECT_EQ(form->windowTitle(), "Location Routing Problem");
    EXPECT_EQ(form->session().randSeed(), 123456789u);
    EXPECT_FALSE(enabled("SaveImageAsBmp"));
    EXPECT_TRUE(form->picture().isNull());
}

TEST_F(GraphCommands, ReadGraphFailureKeepsInstancePictureAndButtons) {
    openWindow();
    newGraph();
    // The route is a witness: a redraw of the city would remove it, so its presence later shows
    // that the picture was left alone.
    drawRoute();
    const QSize size = form->picture().size();
    const uint32_t seed = form->session().randSeed();
    // Three ways to fail before a seed is known: no file, a word in front of the number, and
    // letters glued to its digits.
    const std::string cases[] = {path("missing.dat"), writeFile("words.dat", "seed 12\r\n"),
                                 writeFile("glued.dat", "123abc\r\n")};
    for (const std::string& file : cases) {
        SCOPED_TRACE(file);
        env.errors.clear();
        readGraph(file);
        ASSERT_EQ(env.errors.size(), 1u);
        EXPECT_EQ(env.errors[0].back(), '.');
        EXPECT_EQ(form->session().randSeed(), seed);
        EXPECT_EQ(form->windowTitle(), "Location Routing Problem");
        EXPECT_TRUE(enabled("SaveGraph"));
        EXPECT_FALSE(enabled("ReadSectors"));
        EXPECT_TRUE(overlayShown()); // not redrawn
        EXPECT_EQ(form->picture().size(), size);
        expectSameInstance(form->session().store(), *generated(123456790));
    }
}

// A file with nothing but white space is not an error; the seed is then 0 and the instance is
// generated as usual.
TEST_F(GraphCommands, EmptyFileReadsAsSeedZero) {
    openWindow();
    readGraph(writeFile("empty.dat", " \r\n\t\r\n"));
    ASSERT_TRUE(env.errors.empty()) << env.errors.front();
    expectSameInstance(form->session().store(), *generated(0));
    EXPECT_EQ(form->windowTitle(), "Application : EMPTY.DAT");
}

// A generation that fails after a given number of successes, as the depot
// limit does: all or nothing, so the previous instance stays.
struct FailingGenerator {
    // The count is kept outside the object because operator() is const, and so that copies of the
    // generator share it.
    int successes;
    int* calls;
    void operator()(std::unique_ptr<Store>& current, std::unique_ptr<Store>& scratch,
                    RandomSource& random, const GenerationParameters& params,
                    const GenerationObserver& observer) const {
        // With successes = 1 the first call compares 0 >= 1 and generates, the second compares 1
        // >= 1 and throws. The throw comes before the stores or the random source are touched.
        if ((*calls)++ >= successes) throw DepotLimitError();
        generateInstanceAtomically(current, scratch, random, params, observer);
    }
};

TEST_F(GraphCommands, FailedNewGraphKeepsTheSavedSeedOfTheInstanceShown) {
    int calls = 0;
    WindowOptions options;
    options.generate = FailingGenerator{1, &calls};
    openWindow(options);
    newGraph();
    newGraph();
    EXPECT_EQ(env.messages, std::vector<std::string>{"grosse connerie sur le hubs"});
    EXPECT_EQ(env.errors, std::vector<std::string>{"Erreur de vérification d'étendue."});
    // The failed attempt still advances the series to 2, while the store keeps the instance of
    // 123456790. The save below must therefore write that seed and not 123456791.
    EXPECT_EQ(form->session().instanceCounter(), 2);
    expectSameInstance(form->session().store(), *generated(123456790));

    env.saveAnswers.push_back(path("kept"));
    press("SaveGraph");
    EXPECT_EQ(firstLine(path("kept.dat")), "123456790\r");
}

// Read Graph's redraw fails on a bad zoom text after the instance of the
// file is in memory: whatever Save Graph then writes pairs that instance's
// body with its own seed, never the seed of the last New Graph.
TEST_F(GraphCommands, SaveGraphAfterAFailedReadGraphRedrawWritesTheSeedInMemory) {
    openWindow();
    newGraph();
    // This text is not a number, so drawing fails, but only after the generation has replaced the
    // store.
    setText("Edit1", "zoom");
    readGraph(writeFile("read.dat", "123456800\r\n"));
    ASSERT_EQ(env.errors.size(), 1u);
    expectSameInstance(form->session().store(), *generated(123456800));

    env.saveAnswers.push_back(path("saved"));
    press("SaveGraph");
    // Still the one error of the redraw: the save itself added none.
    EXPECT_EQ(env.errors.size(), 1u);
    EXPECT_EQ(firstLine(path("saved.dat")), "123456800\r");
}

TEST_F(GraphCommands, FailedNewGraphAfterReadGraphOffersNoSave) {
    int calls = 0;
    WindowOptions options;
    options.generate = FailingGenerator{1, &calls};
    openWindow(options);
    // This read uses up the single success, so the New Graph after it fails.
    readGraph(writeFile("city.dat", "123456790\r\n"));
    newGraph();
    EXPECT_EQ(env.errors.size(), 1u);
    EXPECT_FALSE(enabled("SaveGraph"));
    // The source has already changed to New when the generation fails, while the caption and the
    // disabled Save Graph still belong to the file read before.
    EXPECT_EQ(form->session().viewState().GraphSource, InstanceSource::New);
    EXPECT_EQ(form->windowTitle(), "Application : CITY.DAT");
}

TEST_F(GraphCommands, FailedReadGraphGenerationLeavesTheWindowAsItWas) {
    int calls = 0;
    WindowOptions options;
    options.generate = FailingGenerator{0, &calls};
    openWindow(options);
    readGraph(writeFile("city.dat", "42\r\n"));
    EXPECT_EQ(env.errors.size(), 1u);
    EXPECT_EQ(form->windowTitle(), "Location Routing Problem");
    // The seed is taken from the file before the generation, so it stays 42 after the failure. The
    // source and the instance name are still unset, so they must not be assigned until the
    // generation has succeeded.
    EXPECT_EQ(form->session().randSeed(), 42u);
    EXPECT_FALSE(enabled("SaveImageAsBmp"));
    EXPECT_EQ(form->session().viewState().GraphSource, InstanceSource::None);
    EXPECT_TRUE(form->session().instanceName().empty());
}

} // namespace
} // namespace lrp::test
