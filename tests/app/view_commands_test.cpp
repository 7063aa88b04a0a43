/*
 * Checks the step and font commands through the session's view state and the caller's ViewFields,
 * which a step rewrites in place. The tests that expect drawing call newGraph first; the one on
 * bounds does not, so a picture that is still null shows that no redraw took place.
 */
#include "model/errors.hpp"
#include "session_fixture.hpp"

namespace lrp::test {
namespace {

using ViewCommands = SessionTest;

// A step writes its field's new text before the redraw, so the text is the
// stepped one even when the redraw fails on the zoom field.
TEST_F(ViewCommands, StepsWriteTheirFieldBeforeAFailingRedraw) {
    newGraph();
    fields.zoom = "deux";
    EXPECT_THROW(session->stepRadius(true, fields), NumberFormatError);
    EXPECT_EQ(fields.radius, "21");
    // The view state has taken the new radius too, although the redraw threw.
    EXPECT_EQ(session->viewState().NodeRadius, 21);
    EXPECT_THROW(session->stepThirdField(false, fields), NumberFormatError);
    EXPECT_EQ(fields.third, "35");
    EXPECT_THROW(session->stepZoom(true, fields), NumberFormatError); // its own text is bad
    EXPECT_EQ(fields.zoom, "deux");
}

TEST_F(ViewCommands, StepsAtABoundChangeAndDrawNothing) {
    struct Case {
        const char* what;
        // The three step commands share one signature, so a member pointer lets a single loop run
        // them all.
        void (WindowSession::*step)(bool, ViewFields&);
        bool up;
        ViewFields fields;
    };
    // The texts are zoom, radius and third field, in that order. In each row only the field named
    // is at its limit, so a change elsewhere would show as well.
    const Case cases[] = {
        {"zoom down from 1", &WindowSession::stepZoom, false, {"1", "20", "40", false}},
        {"zoom up from 4", &WindowSession::stepZoom, true, {"4,0", "20", "40", false}},
        {"radius down from 10", &WindowSession::stepRadius, false, {"1", "10", "40", false}},
        {"radius up from 40", &WindowSession::stepRadius, true, {"1", "40", "40", false}},
        {"third down from 34", &WindowSession::stepThirdField, false, {"1", "20", "34", false}},
        {"third up from 200", &WindowSession::stepThirdField, true, {"1", "20", "200", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The step works on a copy, which leaves c.fields as the values to compare with.
        ViewFields stepped = c.fields;
        (session.get()->*c.step)(c.up, stepped);
        EXPECT_EQ(stepped.zoom, c.fields.zoom);
        EXPECT_EQ(stepped.radius, c.fields.radius);
        EXPECT_EQ(stepped.third, c.fields.third);
        EXPECT_TRUE(session->picture().isNull()); // no redraw
    }
}

TEST_F(ViewCommands, ChosenFontsAreKeptAndOfferedNext) {
    newGraph();
    FontChoice large;
    large.height = -20;
    // No choice, as after a cancelled dialog, keeps the font already set.
    session->chooseNodeFont(std::nullopt, fields);
    EXPECT_EQ(session->nodeFont(), FontChoice{});
    session->chooseNodeFont(large, fields);
    EXPECT_EQ(session->nodeFont(), large);
    EXPECT_EQ(session->viewState().NodeFont, large);
    // The two fonts are separate: choosing the node font leaves the data font at its default.
    EXPECT_EQ(session->dataFont(), FontChoice{});
    session->chooseDataFont(large, fields);
    EXPECT_EQ(session->viewState().DataFont, large);
}

} // namespace
} // namespace lrp::test
