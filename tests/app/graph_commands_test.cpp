/*
 * Runs New Graph, Read Graph, Save Graph and Show on a session and checks the title, the enabled
 * commands, the seeds and the saved files. The fixture has already shown seed 123456789, so the
 * first New Graph generates from 123456790. Two seeds must be kept apart: a saved file starts with
 * the one its instance was generated from, while randSeed is where the random source stands
 * afterwards.
 */
#include "model/errors.hpp"
#include "session_fixture.hpp"
#include "test_paths.hpp"

namespace lrp::test {
namespace {

using GraphCommands = SessionTest;

// Generates once into a store of its own and returns the seed the random source ends on, so the
// expected value does not come from the session under test.
uint32_t randomAfterOneGeneration(uint32_t seed) {
    auto store = Store::create();
    RandomSource random(seed);
    GenerateInstance(*store, random, parametersFromSliders(kDefaultSliders));
    return random.seed();
}

TEST_F(GraphCommands, NewGraphMakesTheNextInstanceOfTheSeriesAndOffersToSaveIt) {
    EXPECT_EQ(session->windowView().title, "Location Routing Problem");
    EXPECT_FALSE(session->windowView().saveGraphEnabled);
    newGraph();
    EXPECT_EQ(session->instanceCounter(), 1);
    EXPECT_EQ(session->randSeed(), randomAfterOneGeneration(123456790));
    EXPECT_EQ(session->viewState().GraphSource, InstanceSource::New);
    const WindowView& view = session->windowView();
    EXPECT_TRUE(view.saveGraphEnabled);
    EXPECT_TRUE(view.saveImagesEnabled);
    EXPECT_FALSE(view.readSectorsEnabled);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    // The width follows the instance: 200 pixels for each block across and 200 more, so 5 blocks
    // give 1200.
    EXPECT_EQ(session->picture().width(), session->store().NbBlocksX * 200 + 200);

    session->saveGraph(path("city"));
    // The name was given without an extension, and the session added it. The \r stays because the
    // file is read as binary and getline drops only the \n, so this also checks the line ending.
    EXPECT_EQ(firstLine(path("city.dat")), "123456790\r");
    EXPECT_EQ(session->instanceName(), "CITY.DAT");
}

TEST_F(GraphCommands, ReadGraphNamesTheInstanceAndOffersSectorsNotSave) {
    newGraph();
    readGraph(writeFile("City.dat", "123456790\r\n"));
    const WindowView& view = session->windowView();
    EXPECT_EQ(view.title, "Application : CITY.DAT");
    EXPECT_FALSE(view.saveGraphEnabled);
    EXPECT_TRUE(view.readSectorsEnabled);
    EXPECT_TRUE(messages.empty());
    // Still 1: reading a file does not use up a number of the New Graph series.
    EXPECT_EQ(session->instanceCounter(), 1);

    readGraph(std::nullopt); // cancelled: nothing changes
    EXPECT_EQ(session->windowView().title, "Application : CITY.DAT");
}

TEST_F(GraphCommands, ReadGraphWarnsOfABodyMadeWithOtherSliders) {
    readGraph(test_support::testData() + "/city_123456790_p1dir0.dat");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Ligne 7 : attendu"), std::string::npos);
    EXPECT_TRUE(session->windowView().readSectorsEnabled); // the warning comes last
}

// The redraw fails on the zoom text once the file's instance is in memory:
// the state reached stays, and Save Graph writes that instance's own seed.
TEST_F(GraphCommands, ReadGraphWhoseRedrawFailsLeavesSaveOnWithTheSeedInMemory) {
    newGraph();
    fields.zoom = "zoom";
    EXPECT_THROW(readGraph(writeFile("read.dat", "123456800\r\n")), NumberFormatError);
    const WindowView& view = session->windowView();
    // These three are as New Graph left them, since the command threw before changing them,
    // although the instance name below is already the file's.
    EXPECT_TRUE(view.saveGraphEnabled);
    EXPECT_FALSE(view.readSectorsEnabled);
    EXPECT_EQ(view.title, "Location Routing Problem");
    EXPECT_EQ(session->instanceName(), "READ.DAT");

    session->saveGraph(path("saved"));
    EXPECT_EQ(firstLine(path("saved.dat")), "123456800\r");
}

TEST_F(GraphCommands, FailedGenerationsKeepTheInstanceAndItsSeed) {
    // Replaces the fixture's session: the first generation succeeds and each later one throws.
    start(FailingGenerator{1});
    newGraph();
    EXPECT_THROW(newGraph(), DepotLimitError);
    EXPECT_EQ(session->instanceCounter(), 2); // the next New Graph tries the next seed
    // 123456789 plus the counter of 2. The failing generator throws before it draws a number, so
    // the seed has not moved on.
    EXPECT_EQ(session->randSeed(), 123456791u);
    EXPECT_THROW(readGraph(writeFile("city.dat", "42\r\n")), DepotLimitError);
    EXPECT_EQ(session->windowView().title, "Location Routing Problem");
    EXPECT_TRUE(session->windowView().saveGraphEnabled);

    session->saveGraph(path("kept"));
    // The seed of the one generation that succeeded, neither the 123456791 that failed nor the 42
    // of the file.
    EXPECT_EQ(firstLine(path("kept.dat")), "123456790\r");
}

TEST_F(GraphCommands, ShowRejectsASeedFieldThatIsNoInteger) {
    // A fresh session is needed, as the fixture's has already shown a valid seed and changed its
    // title.
    session = std::make_unique<WindowSession>();
    EXPECT_THROW(session->show("seed"), NumberFormatError);
    EXPECT_EQ(session->windowView().title, "Application");
}

} // namespace
} // namespace lrp::test
