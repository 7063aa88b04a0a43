/*
 * Drives the arrow pairs, the data check box and the font buttons, and checks the fields, the view
 * state and the picture that result. Whether a command redrew is read from the blue route:
 * drawRoute() puts it on the picture, and a full redraw removes it. A step refused at a bound or
 * on unreadable text leaves field and picture alone.
 */
#include "window_fixture.hpp"

#include <QCheckBox>
#include <QToolButton>
#include <cmath>

namespace lrp::test {
namespace {

using ViewControls = WindowTest;

// The arrows are child buttons named Up and Down inside the spin control; the result is null if
// the control is absent.
QAbstractButton* arrow(WindowTest& test, const char* spin, bool up) {
    QWidget* box = test.control(spin);
    return box ? box->findChild<QAbstractButton*>(up ? "Up" : "Down") : nullptr;
}

void spin(WindowTest& test, const char* name, bool up) {
    if (auto* button = arrow(test, name, up)) button->click();
}

int expectedWidth(const Store& store, double zoom) {
    // Only the part in brackets scales; the 150 is added afterwards. Four blocks at zoom 1.1 give
    // 850 * 1.1 = 935, plus 150 = 1085.
    return static_cast<int>(std::nearbyint((store.NbBlocksX * 200 + 50) * zoom)) + 150;
}

TEST_F(ViewControls, ShowDataBeforeAnyInstanceDrawsTheBlankPicture) {
    openWindow();
    QTest::mouseClick(control<QCheckBox>("Afficherdata"), Qt::LeftButton);
    EXPECT_TRUE(env.errors.empty());
    EXPECT_EQ(form->picture().size(), QSize(200, 200));
    EXPECT_EQ(countPixels(form->picture(), 0xFFFFFF), 200 * 200);
}

TEST_F(ViewControls, ZoomStepsRedrawAtTheNewScaleAndStopAtTheBounds) {
    openWindow();
    newGraph();
    spin(*this, "SpinButton1", true);
    // The field uses a decimal comma.
    EXPECT_EQ(text("Edit1"), "1,1");
    EXPECT_EQ(form->picture().width(), expectedWidth(form->session().store(), 1.1));

    setText("Edit1", "1");
    // Draws the route after the last redraw, so that its survival shows the refused step drew
    // nothing.
    drawRoute();
    spin(*this, "SpinButton1", false);
    EXPECT_EQ(text("Edit1"), "1");
    EXPECT_TRUE(overlayShown()); // no redraw at a bound

    setText("Edit1", "deux");
    spin(*this, "SpinButton1", true);
    ASSERT_EQ(env.errors.size(), 1u);
    EXPECT_EQ(text("Edit1"), "deux");
    EXPECT_TRUE(overlayShown());
}

TEST_F(ViewControls, NodeRadiusFollowsItsFieldWithinTenToForty) {
    openWindow();
    setText("Edit2", "11");
    spin(*this, "SpinButton2", false);
    EXPECT_EQ(text("Edit2"), "10");
    EXPECT_EQ(form->session().viewState().NodeRadius, 10);
    spin(*this, "SpinButton2", false);
    EXPECT_EQ(text("Edit2"), "10");
    setText("Edit2", "40");
    spin(*this, "SpinButton2", true);
    EXPECT_EQ(text("Edit2"), "40");
    // Typing 40 does not reach NodeRadius, and the refused step does not copy it, so the earlier
    // 10 remains.
    EXPECT_EQ(form->session().viewState().NodeRadius, 10);
    setText("Edit2", "2.5");
    spin(*this, "SpinButton2", true);
    EXPECT_EQ(env.errors.size(), 1u);
    EXPECT_EQ(form->session().viewState().NodeRadius, 10);
}

// The step is taken before the redraw, which then fails on the zoom field:
// the field shows the stepped value all the same.
TEST_F(ViewControls, SteppedFieldShowsItsNewValueWhenTheRedrawFails) {
    openWindow();
    setText("Edit1", "deux");
    spin(*this, "SpinButton2", true);
    spin(*this, "SpinButton3", true);
    EXPECT_EQ(env.errors.size(), 2u);
    // The fields start at 20 and 40 and step by 1 and 5.
    EXPECT_EQ(text("Edit2"), "21");
    EXPECT_EQ(text("Edit3"), "45");
    EXPECT_EQ(text("Edit1"), "deux");
}

TEST_F(ViewControls, ThirdFieldStepsByFiveWithinThirtyToTwoHundred) {
    openWindow();
    setText("Edit3", "195");
    spin(*this, "SpinButton3", true);
    EXPECT_EQ(text("Edit3"), "200");
    spin(*this, "SpinButton3", true);
    EXPECT_EQ(text("Edit3"), "200");
    setText("Edit3", "34");
    spin(*this, "SpinButton3", false);
    // 34 - 5 = 29 is below 30, so the step is refused rather than clamped; 35 lands exactly on the
    // bound.
    EXPECT_EQ(text("Edit3"), "34");
    setText("Edit3", "35");
    spin(*this, "SpinButton3", false);
    EXPECT_EQ(text("Edit3"), "30");
    EXPECT_TRUE(env.errors.empty());
}

TEST_F(ViewControls, FontButtonsRedrawOnlyWhenAFontIsChosen) {
    openWindow();
    newGraph();
    drawRoute();
    env.fontAnswers.push_back(std::nullopt);
    press("SpeedButton1");
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(env.fontsOffered.back(), FontChoice{});

    FontChoice large;
    large.height = -20;
    large.bold = true;
    env.fontAnswers.push_back(large);
    press("SpeedButton1");
    EXPECT_EQ(form->session().viewState().NodeFont, large);
    // A chosen font redraws the picture, which removes the route.
    EXPECT_FALSE(overlayShown());

    env.fontAnswers.push_back(std::nullopt);
    press("SpeedButton1"); // the dialog keeps offering the font last chosen
    EXPECT_EQ(env.fontsOffered.back(), large);

    env.fontAnswers.push_back(large);
    press("SpeedButton2");
    EXPECT_EQ(form->session().viewState().DataFont, large);
    EXPECT_TRUE(env.errors.empty());
}

} // namespace
} // namespace lrp::test
