/*
 * Checks what reading a solution or sectors over a graph does to the session: the open filter, the
 * mismatch warning, the picture and the sectorsShown flag. A sectors file starts with an instance
 * name, which is compared with the session's own; a mismatch warns but does not stop the drawing.
 */
#include "model/errors.hpp"
#include "session_fixture.hpp"

namespace lrp::test {
namespace {

using OverlayCommands = SessionTest;

TEST_F(OverlayCommands, ReadSolutionSwitchesTheOpenFilterEvenWhenCancelled) {
    EXPECT_EQ(session->openFilter(), kGraphFilter);
    session->readSolution(std::nullopt); // nothing read yet: nothing to draw
    EXPECT_EQ(session->openFilter(), "*.txt");
    EXPECT_EQ(session->solution().NbRoutes, 0);
}

TEST_F(OverlayCommands, SectorsNamingAnotherInstanceAreDrawnAfterAWarning) {
    readGraph(writeFile("city.dat", "123456790\r\n"));
    // A copy with its own pixels, so drawing the sectors cannot alter the image compared below.
    const QImage before = session->picture().copy();
    session->readSectors(writeFile("zones", "other.dat\r\n1\r\n2\r\n1\r\n2\r\n"), recordMessages());
    EXPECT_EQ(messages, std::vector<std::string>{kSectorsMismatchText});
    EXPECT_TRUE(session->viewState().sectorsShown);
    EXPECT_NE(session->picture(), before);

    // The recorder only appends, so the first warning must go before the absence of a second can
    // be checked.
    messages.clear();
    // City.Dat matches an instance read from city.dat: letter case does not count.
    session->readSectors(writeFile("same", "City.Dat\r\n1\r\n2\r\n1\r\n2\r\n"), recordMessages());
    EXPECT_TRUE(messages.empty());
}

// The warning stands before the drawing, which then fails on an arc the
// instance does not have; the sectors stay loaded and drawn at each redraw.
TEST_F(OverlayCommands, SectorsWarningComesBeforeTheDrawingThatFails) {
    newGraph();
    // One file causes both events: its name is not that of a new graph, and 30000 is beyond the
    // instance's nodes.
    const std::string beyond = "city.dat\r\n1\r\n1\r\n30000\r\n";
    EXPECT_THROW(session->readSectors(writeFile("zones", beyond), recordMessages()), RangeError);
    EXPECT_EQ(messages, std::vector<std::string>{kSectorsMismatchText});
    EXPECT_TRUE(session->viewState().sectorsShown);
    EXPECT_THROW(session->redraw(fields), RangeError);
}

TEST_F(OverlayCommands, ANewInstanceDropsTheLoadedSectors) {
    readGraph(writeFile("city.dat", "123456790\r\n"));
    session->readSectors(writeFile("zones", "city.dat\r\n1\r\n2\r\n1\r\n2\r\n"), recordMessages());
    newGraph();
    EXPECT_FALSE(session->viewState().sectorsShown);
    EXPECT_FALSE(session->windowView().readSectorsEnabled);
}

} // namespace
} // namespace lrp::test
