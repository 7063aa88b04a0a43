/*
 * Checks the freshly opened main window: titles, seed, control layout, fonts, credits text and the
 * parameters dialog. One table describes the controls, and expectLayout() compares the live
 * widgets with it in two tests, once for the default layout and once with the option that shows
 * hidden controls. Each test opens its own window through the fixture, so nothing carries over
 * from one test to the next.
 */
#include "ui/credits.hpp"
#include "ui/param_dialog.hpp"
#include "window_fixture.hpp"

#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace lrp::test {
namespace {

using MainWindow = WindowTest;

// Expected state of one control. The name is the Qt object name used for the lookup, and shown is
// the visibility in the default layout; the enabled state must hold in both layouts.
struct ControlCase {
    const char* name;
    const char* caption; // nullptr: not checked
    QRect geometry;      // empty: position only
    bool enabled;
    bool shown;
};

// Rectangles are x, y, width and height inside Panel1. Button1, for example, must stand at (544,
// 128) and measure 145 by 49, while a zero width leaves the size unchecked.
const ControlCase kControls[] = {
    {"ReadGraph", "Read Graph", {376, 128, 155, 49}, true, true},
    {"Button1", "Read Sol.", {544, 128, 145, 49}, true, true},
    {"SaveGraph", "Save Graph", {544, 192, 153, 49}, false, true},
    {"SaveImageAsJpg", "Save Image as jpg", {712, 128, 153, 49}, false, true},
    {"SaveImageAsBmp", "Save Image as bmp", {712, 192, 153, 49}, false, true},
    {"Afficherdata", "Show/hide data", {376, 88, 177, 25}, true, true},
    {"Memo1", nullptr, {888, 24, 473, 209}, false, true},
    {"ProgressBar1", nullptr, {8, 224, 321, 17}, true, true},
    {"NewGraph", "New Graph", {376, 192, 153, 49}, true, false},
    {"ReadSectors", "Read Sectors", {128, 80, 73, 25}, false, false},
    {"Button5", "Parameters", {128, 112, 81, 41}, true, false},
    {"BitBtn1", "Ok", {120, 48, 33, 25}, true, false},
    {"SpeedButton1", "Nodes", {32, 112, 0, 0}, true, false},
    {"SpeedButton2", "Data", {32, 144, 0, 0}, true, false},
    {"Edit1", "1", {32, 48, 0, 0}, true, false},
    {"Edit2", "20", {32, 80, 0, 0}, true, false},
    {"Edit3", "40", {32, 188, 0, 0}, true, false},
    {"Edit4", "123456789", {616, 56, 249, 28}, true, false},
    {"Label1", "Ces elements visuels sont invisibles", {32, 16, 0, 0}, true, false},
    {"Label2", "Donner la racine du générateur : ", {368, 56, 0, 0}, true, false},
    {"SpinButton1", nullptr, {}, true, false},
    {"SpinButton2", nullptr, {}, true, false},
    {"SpinButton3", nullptr, {}, true, false},
};

// QCheckBox is a QAbstractButton too, so the first cast covers Afficherdata. Widgets of other
// kinds yield an empty string; their table rows carry no caption, so it is not compared.
QString captionOf(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return {};
}

void expectLayout(WindowTest& test, bool allShown) {
    for (const ControlCase& c : kControls) {
        // Puts the control's name into each failure message, since the checks below are shared by
        // the whole table.
        SCOPED_TRACE(c.name);
        QWidget* widget = test.control(c.name);
        // control() has already recorded the failure, so the loop goes on to the remaining rows.
        if (widget == nullptr) continue;
        EXPECT_EQ(widget->parentWidget()->objectName(), "Panel1");
        if (c.caption) {
            EXPECT_EQ(captionOf(widget), QString::fromUtf8(c.caption));
        }
        if (!c.geometry.isNull()) {
            EXPECT_EQ(widget->pos(), c.geometry.topLeft());
        }
        if (c.geometry.width() > 0) {
            EXPECT_EQ(widget->size(), c.geometry.size());
        }
        EXPECT_EQ(widget->isEnabled(), c.enabled);
        // isVisible() is true only when the ancestors are visible as well, so the window must have
        // been shown before this call.
        EXPECT_EQ(widget->isVisible(), c.shown || allShown);
    }
}

TEST_F(MainWindow, CaptionIsApplicationUntilShown) {
    // Qualified because the plain name MainWindow is the fixture alias in this namespace.
    lrp::MainWindow hidden(env);
    EXPECT_EQ(hidden.windowTitle(), "Application");
    openWindow();
    EXPECT_EQ(form->windowTitle(), "Location Routing Problem");
}

TEST_F(MainWindow, ShowingTakesTheSeedFieldAndStartsTheCounter) {
    openWindow();
    EXPECT_EQ(form->session().randSeed(), 123456789u);
    EXPECT_EQ(form->session().instanceCounter(), 0);
    EXPECT_TRUE(env.errors.empty());
    EXPECT_FALSE(form->parametersDialog()->isVisible());
}

TEST_F(MainWindow, ControlsStandWhereTheDesignPutsThem) {
    openWindow();
    expectLayout(*this, false);
    auto* panel = control<QFrame>("Panel1");
    EXPECT_EQ(panel->height(), 246);
    // QRect::bottom() is y + height - 1, so this puts the panel flush with the window's lower
    // edge; the scroll area's check adds the 1 back to show there is no gap.
    EXPECT_EQ(panel->geometry().bottom(), form->height() - 1);
    auto* scroll = control<QScrollArea>("ScrollBox1");
    EXPECT_EQ(scroll->geometry().bottom() + 1, panel->y());
    auto* image = control("Image1");
    EXPECT_EQ(image->geometry(), QRect(88, 8, 1305, 681));
    EXPECT_EQ(control<QProgressBar>("ProgressBar1")->maximum(), 100);
    EXPECT_FALSE(control<QCheckBox>("Afficherdata")->isChecked());
}

TEST_F(MainWindow, AllControlsFlagShowsTheHiddenOnes) {
    WindowOptions options;
    options.showAllControls = true;
    openWindow(options);
    expectLayout(*this, true);
}

TEST_F(MainWindow, FontsAreTheWindowFontAndTheLargeFont) {
    openWindow();
    // font() returns the requested font, while QFontInfo further down reports the one actually
    // used for drawing.
    EXPECT_EQ(form->font().family(), "MS Sans Serif");
    EXPECT_EQ(form->font().pointSize(), 8);
    EXPECT_EQ(control("Button5")->font(), form->font());
    EXPECT_EQ(form->parametersDialog()->font(), form->font());
    for (const char* name :
         {"ReadGraph", "Button1", "SaveGraph", "SaveImageAsJpg", "SaveImageAsBmp", "Afficherdata",
          "NewGraph", "Edit4", "Label1", "Label2", "Memo1"}) {
        // Drawn at 16 pixels, by a stand-in where the bundled face cannot.
        EXPECT_EQ(QFontInfo(control(name)->font()).pixelSize(), 16) << name;
    }
    // "Read Sectors" is smaller where its caption would not fit its button.
    EXPECT_LE(QFontInfo(control("ReadSectors")->font()).pixelSize(), 16);
    EXPECT_TRUE(control("Memo1")->font().bold());
    EXPECT_FALSE(control("ReadGraph")->font().bold());
}

TEST_F(MainWindow, CreditsHaveElevenLinesAndCannotBeEdited) {
    openWindow();
    auto* memo = control<QPlainTextEdit>("Memo1");
    const QStringList lines = memo->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(lines[i], QString::fromUtf8(kCreditsLines[static_cast<size_t>(i)]));
    EXPECT_EQ(lines[0], "Version originale de ce programme : ");
    EXPECT_EQ(lines[3], "2008");
    EXPECT_EQ(lines[4], QString::fromUtf8("Reprise et adaptée au Location Routing Problem"));
    // The empty eleventh entry comes from the line break that ends the tenth line.
    EXPECT_TRUE(lines[10].isEmpty());
    EXPECT_FALSE(memo->isEnabled());
}

TEST_F(MainWindow, ParametersButtonShowsTheDialogWithoutModality) {
    openWindow();
    press("Button5");
    EXPECT_TRUE(form->parametersDialog()->isVisible());
    EXPECT_FALSE(form->parametersDialog()->isModal());
}

} // namespace
} // namespace lrp::test
