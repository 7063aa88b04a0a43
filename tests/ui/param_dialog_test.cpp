/*
 * Checks the parameters dialog on its own, without the main window. Eight sliders run from 0 to 20
 * and each position stands for five percent, so the middle, 10, is 50. Object names tie a slider
 * to its value label by number: TrackBar3 drives Label3. The widgets need the QApplication that
 * main creates before running the tests.
 */
#include "ui/param_dialog.hpp"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace lrp {
namespace {

QString labelText(const GenerationParametersDialog& dialog, const char* name) {
    auto* label = dialog.findChild<QLabel*>(name);
    // A missing label gives a readable text, so the comparison fails with its name instead of
    // dereferencing null.
    return label ? label->text() : QString("<missing %1>").arg(name);
}

TEST(ParamDialog, StartsWithEightSlidersAtTheMiddle) {
    GenerationParametersDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Paramettre");
    EXPECT_FALSE(dialog.isVisible());
    const char* captions[][2] = {
        {"PCoupH", "Prob. Coupe horizontale"},
        {"PCoupD", "Prob. Coupe Diagonale"},
        {"PCoupHC", "Prob. Coupe horizontale (Cluster)"},
        {"PCoupDC", "Prob. Coupe Diagonale (Cluster)"},
        {"Labelp1dir", "Pourcentage de rue à sens unique"},
        {"LabelprSide", "Pourcentage de côtés de rue à traiter"},
        {"LabelprNode", "Pourcentage de noeuds à traiter"},
        {"LabelpEdge", "Pourcentagede rue à deux formant une arrête"},
    };
    for (int i = 1; i <= kSliderCount; ++i) {
        auto* slider = dialog.findChild<QSlider*>(QString("TrackBar%1").arg(i));
        ASSERT_NE(slider, nullptr) << i;
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 20);
        EXPECT_EQ(slider->value(), 10);
        // Takes the slider's own y, so only x, width and height are really tested.
        EXPECT_EQ(slider->geometry(), QRect(304, slider->y(), 257, 25));
        // Object names count from 1 and the array from 0: TrackBar3 belongs to captions[2].
        EXPECT_EQ(labelText(dialog, captions[i - 1][0]), QString::fromUtf8(captions[i - 1][1]));
        EXPECT_EQ(labelText(dialog, QString("Label%1").arg(i).toUtf8()), "50%");
    }
    EXPECT_EQ(dialog.sliderPositions(), kDefaultSliders);
}

TEST(ParamDialog, MovingASliderShowsFiveTimesItsPositionInItsOwnLabel) {
    GenerationParametersDialog dialog;
    dialog.findChild<QSlider*>("TrackBar3")->setValue(11);
    EXPECT_EQ(labelText(dialog, "Label3"), "55");
    EXPECT_EQ(labelText(dialog, "Label2"), "50%");
    EXPECT_EQ(labelText(dialog, "Label4"), "50%");

    auto* slider8 = dialog.findChild<QSlider*>("TrackBar8");
    slider8->setValue(0);
    EXPECT_EQ(labelText(dialog, "Label8"), "0");
    slider8->setValue(20);
    EXPECT_EQ(labelText(dialog, "Label8"), "100");
    // Back at the starting position the text is 50 without the percent sign, which belongs only to
    // the initial label.
    slider8->setValue(10);
    EXPECT_EQ(labelText(dialog, "Label8"), "50");

    // Index 2 is TrackBar3; TrackBar8 ended back at 10.
    const SliderPositions expected{10, 10, 11, 10, 10, 10, 10, 10};
    EXPECT_EQ(dialog.sliderPositions(), expected);
}

TEST(ParamDialog, OkIsTheDefaultButtonAndHidesTheDialogKeepingPositions) {
    GenerationParametersDialog dialog;
    dialog.show();
    dialog.findChild<QSlider*>("TrackBar5")->setValue(0);
    auto* ok = dialog.findChild<QPushButton*>("Button1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_TRUE(ok->isDefault());
    ok->click();
    EXPECT_FALSE(dialog.isVisible());
    // Showing the dialog again must not reset it; index 4 is TrackBar5.
    dialog.show();
    EXPECT_EQ(dialog.sliderPositions()[4], 0);
    EXPECT_EQ(labelText(dialog, "Label5"), "0");
}

} // namespace
} // namespace lrp
