#pragma once
// The parameter dialog: eight sliders whose positions the main window turns
// into the generation probabilities before every generation.
#include "model/generation_parameters.hpp"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QSlider;

namespace lrp {

class GenerationParametersDialog : public QDialog {
    Q_OBJECT
public:
    explicit GenerationParametersDialog(QWidget* parent = nullptr);

    SliderPositions sliderPositions() const;
    QSlider* slider(int number) const;    // 1..8
    QLabel* valueLabel(int number) const; // 1..8

    // The change handler of every slider: the value label whose number ends
    // the slider's name shows position x 5.
    void showPercent(QObject* sender);

private:
    void addRow(int number, const char* captionName, const char* caption, int captionTop,
                int sliderTop, int valueTop);

    std::array<QSlider*, kSliderCount> sliders_{};
    std::array<QLabel*, kSliderCount> valueLabels_{};
    QPushButton* okButton_ = nullptr;
};

} // namespace lrp
