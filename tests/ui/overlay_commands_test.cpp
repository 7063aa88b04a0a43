/*
 * Reads route and sector files over the picture and checks what stays drawn, what stays loaded and
 * what is reported. Route 1 and sector 1 are drawn in pure blue, so overlayShown() serves both.
 * Routes vanish at the next redraw, whereas sectors are drawn again until a new instance drops
 * them. File dialogs are answered from a queue, with nullopt standing for cancel.
 */
#include "window_fixture.hpp"

#include <QCheckBox>

namespace lrp::test {
namespace {

using OverlayCommands = WindowTest;

// One route, its heading line, the count of three entries, then the entries 1, 2 and 3.
const char* const kOneRoute = "1\r\nroute 1\r\n3\r\n1 2 3\r\n";
// The instance name, one sector, its count of two arcs, then arc numbers 1 and 2.
const char* const kOneSector = "city.dat\r\n1\r\n2\r\n1\r\n2\r\n";

TEST_F(OverlayCommands, RoutesLastUntilARedrawAndComeBackOnCancel) {
    openWindow();
    newGraph();
    EXPECT_FALSE(overlayShown());
    writeFile("tour.txt", kOneRoute);
    readSolution(path("tour.sol")); // the extension is replaced by .txt
    ASSERT_TRUE(env.errors.empty()) << env.errors.front();
    EXPECT_EQ(form->session().solution().NbRoutes, 1);
    EXPECT_TRUE(overlayShown());

    // Toggling the data forces a redraw, which wipes the routes while the solution stays loaded.
    QTest::mouseClick(control<QCheckBox>("Afficherdata"), Qt::LeftButton);
    EXPECT_TRUE(control<QCheckBox>("Afficherdata")->isChecked());
    EXPECT_FALSE(overlayShown());

    // Cancel still draws the solution already in memory.
    readSolution(std::nullopt);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(env.errors.empty());
}

TEST_F(OverlayCommands, ReadSolutionSwitchesTheSharedDialogToTextFiles) {
    openWindow();
    readSolution(std::nullopt); // nothing read yet: nothing to draw, no error
    EXPECT_TRUE(env.errors.empty());
    EXPECT_EQ(form->session().solution().NbRoutes, 0);
    env.openAnswers.push_back(std::nullopt);
    press("ReadGraph");
    ASSERT_EQ(env.openRequests.size(), 2u);
    // The first request came from Button1 and the second from ReadGraph: the text filter set by
    // the first stays in place.
    EXPECT_EQ(env.openRequests[0].filter, "*.txt");
    EXPECT_EQ(env.openRequests[1].filter, "*.txt");
    EXPECT_EQ(env.openRequests[1].title, "Open Graph File");
}

TEST_F(OverlayCommands, RoutesBeforeAnyInstanceFallOffThePictureAndAreReported) {
    openWindow();
    writeFile("tour.txt", kOneRoute);
    readSolution(path("tour.txt"));
    EXPECT_EQ(env.errors, std::vector<std::string>{"Erreur de vérification d'étendue."});
    EXPECT_EQ(form->session().solution().NbRoutes, 1);
    EXPECT_TRUE(form->picture().isNull());
}

TEST_F(OverlayCommands, UnreadableSolutionIsReportedAndNotDrawn) {
    openWindow();
    newGraph();
    readSolution(path("absent.txt"));
    ASSERT_EQ(env.errors.size(), 1u);
    EXPECT_FALSE(overlayShown());

    // Two entries are announced and the second is not a number, so reading fails after storing the
    // first as Route[1][1].
    writeFile("bad.txt", "1\r\nroute\r\n2\r\n1 x\r\n");
    env.errors.clear();
    readSolution(path("bad.txt"));
    ASSERT_EQ(env.errors.size(), 1u);
    EXPECT_EQ(form->session().solution().Route[1][1], 1); // kept what was read
    EXPECT_FALSE(overlayShown());
}

TEST_F(OverlayCommands, SectorsOfTheReadInstanceAreDrawnWithoutWarningAndSurviveRedraws) {
    openWindow();
    readGraph(writeFile("city.dat", "123456790\r\n"));
    const std::string sectors = writeFile("zones", kOneSector);
    env.openAnswers.push_back(sectors);
    press("ReadSectors");
    ASSERT_TRUE(env.errors.empty()) << env.errors.front();
    EXPECT_TRUE(env.messages.empty());
    EXPECT_EQ(form->session().sectors().SectorsInstanceName, "CITY.DAT");
    EXPECT_TRUE(form->session().viewState().sectorsShown);
    EXPECT_TRUE(overlayShown());

    press("Afficherdata");
    EXPECT_TRUE(overlayShown());

    newGraph(); // a new instance drops the loaded sectors
    EXPECT_FALSE(form->session().viewState().sectorsShown);
    EXPECT_FALSE(overlayShown());
}

TEST_F(OverlayCommands, SectorsOfAnotherInstanceAreDrawnAfterAWarning) {
    openWindow();
    readGraph(writeFile("other.dat", "123456790\r\n"));
    env.openAnswers.push_back(writeFile("zones", kOneSector));
    press("ReadSectors");
    // The sector file names city.dat but the open instance is other.dat; the mismatch warns
    // without stopping the drawing.
    EXPECT_EQ(env.messages,
              std::vector<std::string>{"Attention! Solution ne correspond pas à l'instance"});
    EXPECT_TRUE(overlayShown());
}

TEST_F(OverlayCommands, ReadSectorsIsDisabledUntilReadGraphAndCancelDoesNothing) {
    openWindow();
    // No answer is queued because a disabled button ignores the click and no dialog opens.
    press("ReadSectors");
    EXPECT_TRUE(env.openRequests.empty());
    readGraph(writeFile("city.dat", "123456790\r\n"));
    env.openAnswers.push_back(std::nullopt);
    press("ReadSectors");
    EXPECT_FALSE(form->session().viewState().sectorsShown);
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(OverlayCommands, UnreadableSectorsAreReportedButStayLoaded) {
    openWindow();
    readGraph(writeFile("city.dat", "123456790\r\n"));
    env.openAnswers.push_back(writeFile("zones", "city.dat\r\n1\r\n2\r\n1\r\nxx\r\n"));
    press("ReadSectors");
    ASSERT_EQ(env.errors.size(), 1u);
    EXPECT_TRUE(env.messages.empty()); // no name check after a failed read
    // Sectors count as shown despite the error, with arc 1 kept from before the unreadable xx.
    EXPECT_TRUE(form->session().viewState().sectorsShown);
    EXPECT_EQ(form->session().sectors().SectorArcs[1][1], 1);
}

} // namespace
} // namespace lrp::test
