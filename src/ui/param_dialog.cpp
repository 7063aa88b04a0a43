/*
 * Builds one row per slider from a table: a caption, the slider itself and a label for its value.
 * Moving a slider calls showPercent, which works out the row from the slider's object name and
 * rewrites the label beside it, while sliderPositions reads the raw positions in row order. Row
 * numbers start at 1 in object names and accessors but at 0 in the arrays, so each crossing adds
 * or subtracts one. Ok only hides the dialog, so the positions remain for the next reading.
 */
#include "ui/param_dialog.hpp"

#include "ui/window_fonts.hpp"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace lrp {

namespace {

// Each part of a row has its own top because they do not share a line: the second row has its
// caption and value at 88 but its slider at 80. The left edges are common to all rows and stand in
// the constants below.
struct RowLayout {
    const char* captionName;
    const char* caption;
    int captionTop;
    int sliderTop;
    int valueTop;
};

// The order is part of the meaning: a row's place gives the slider's number and its index in
// SliderPositions. Swapping two rows would put a caption beside the wrong parameter.
constexpr std::array<RowLayout, kSliderCount> kRows{{
    {"PCoupH", "Prob. Coupe horizontale", 40, 40, 48},
    {"PCoupD", "Prob. Coupe Diagonale", 88, 80, 88},
    {"PCoupHC", "Prob. Coupe horizontale (Cluster)", 128, 128, 136},
    {"PCoupDC", "Prob. Coupe Diagonale (Cluster)", 168, 160, 168},
    {"Labelp1dir", "Pourcentage de rue à sens unique", 232, 232, 240},
    {"LabelprSide", "Pourcentage de côtés de rue à traiter", 280, 272, 280},
    {"LabelprNode", "Pourcentage de noeuds à traiter", 320, 320, 328},
    {"LabelpEdge", "Pourcentagede rue à deux formant une arrête", 360, 352, 360},
}};

constexpr int kCaptionLeft = 48;
constexpr int kSliderLeft = 304;
constexpr int kValueLeft = 568;

} // namespace

// CustomizeWindowHint switches off the default title bar hints, so only the ones listed here are
// requested.
GenerationParametersDialog::GenerationParametersDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("Param");
    setWindowTitle("Paramettre");
    setFont(windowFont());
    setGeometry(232, 225, 680, 501);
    for (int i = 0; i < kSliderCount; ++i) {
        const RowLayout& row = kRows[static_cast<size_t>(i)];
        addRow(i + 1, row.captionName, row.caption, row.captionTop, row.sliderTop, row.valueTop);
    }
    okButton_ = new QPushButton("Ok", this);
    okButton_->setObjectName("Button1");
    okButton_->setGeometry(256, 424, 97, 33);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QWidget::hide);
}

void GenerationParametersDialog::addRow(int number, const char* captionName, const char* caption,
                                        int captionTop, int sliderTop, int valueTop) {
    auto* captionLabel = new QLabel(QString::fromUtf8(caption), this);
    captionLabel->setObjectName(captionName);
    captionLabel->move(kCaptionLeft, captionTop);
    captionLabel->adjustSize();

    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString("TrackBar%1").arg(number));
    // The range comes before the value, since a slider clamps a value to the range it has at that
    // moment.
    slider->setRange(kSliderMin, kSliderMax);
    slider->setValue(kSliderStart);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setGeometry(kSliderLeft, sliderTop, 257, 25);

    // The slider got its start value before the connection below was made, so showPercent has not
    // run and the first text must be given here.
    auto* valueLabel = new QLabel("50%", this);
    valueLabel->setObjectName(QString("Label%1").arg(number));
    valueLabel->move(kValueLeft, valueTop);
    valueLabel->adjustSize();

    sliders_[static_cast<size_t>(number - 1)] = slider;
    valueLabels_[static_cast<size_t>(number - 1)] = valueLabel;
    connect(slider, &QSlider::valueChanged, this, [this, slider] { showPercent(slider); });
}

SliderPositions GenerationParametersDialog::sliderPositions() const {
    SliderPositions positions{};
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = sliders_[i]->value();
    return positions;
}

// A number outside the rows throws std::out_of_range: for 0 the index -1 turns into a huge size_t,
// which at() rejects.
QSlider* GenerationParametersDialog::slider(int number) const {
    return sliders_.at(static_cast<size_t>(number - 1));
}

QLabel* GenerationParametersDialog::valueLabel(int number) const {
    return valueLabels_.at(static_cast<size_t>(number - 1));
}

void GenerationParametersDialog::showPercent(QObject* sender) {
    auto* slider = qobject_cast<QSlider*>(sender);
    if (slider == nullptr) return;
    // The row number is the last character of the slider's name.
    const QString name = slider->objectName();
    // "TrackBar7" gives 7. Reading one character is enough for row numbers up to 9; a name that
    // does not end in a digit gives -1 and is dropped by the next test.
    const int number = name.isEmpty() ? 0 : name.back().digitValue();
    if (number < 1 || number > kSliderCount) return;
    // Position 7 shows 35.
    valueLabel(number)->setText(QString::number(slider->value() * 5));
    // No layout manages the label, so it must be resized by hand or a longer text would be cut
    // off.
    valueLabel(number)->adjustSize();
}

} // namespace lrp
