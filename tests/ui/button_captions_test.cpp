// Every caption of the window's buttons, and of the parameter dialog's, shows
// whole at the button's design size: the text, in the button's own font, fits
// in the space the style leaves for it inside the button's frame.
#include "window_fixture.hpp"

#include <QFontInfo>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <string>
#include <vector>

namespace lrp::test {
namespace {

// QPushButton and QToolButton fill their style options in a protected member;
// these reach it so that the check sees exactly the options painting sees.
struct PushButtonOptions : QPushButton {
    static QStyleOptionButton of(const QPushButton& button) {
        QStyleOptionButton option;
        (button.*&PushButtonOptions::initStyleOption)(&option);
        return option;
    }
};

struct ToolButtonOptions : QToolButton {
    static QStyleOptionToolButton of(const QToolButton& button) {
        QStyleOptionToolButton option;
        (button.*&ToolButtonOptions::initStyleOption)(&option);
        return option;
    }
};

struct Fit {
    int needed;    // text, and the icon beside it, in pixels
    int available; // width the style gives the label
};

// Icon and text sit side by side with a small gap, as the common styles lay
// out a push button's label.
constexpr int kIconTextGap = 4;

Fit fitOf(const QPushButton& button) {
    const QStyleOptionButton option = PushButtonOptions::of(button);
    int needed = button.fontMetrics().horizontalAdvance(option.text);
    if (!option.icon.isNull()) needed += option.iconSize.width() + kIconTextGap;
    const QRect contents =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return {needed, contents.width()};
}

// A tool button's label has the width the style asks for around its text.
Fit fitOf(const QToolButton& button) {
    const QStyleOptionToolButton option = ToolButtonOptions::of(button);
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, option.text);
    const QSize wanted =
        button.style()->sizeFromContents(QStyle::CT_ToolButton, &option, text, &button);
    return {wanted.width(), button.width()};
}

Fit fitOf(const QAbstractButton& button) {
    if (auto* push = qobject_cast<const QPushButton*>(&button)) return fitOf(*push);
    return fitOf(*qobject_cast<const QToolButton*>(&button));
}

class ButtonCaptions : public WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        WindowOptions options;
        options.showAllControls = true;
        openWindow(options);
    }

    // The push and speed buttons with a caption, the closed dialog's included.
    std::vector<QAbstractButton*> captionedButtons() const {
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            if (button->text().isEmpty()) continue; // the spin buttons' arrows
            if (qobject_cast<QPushButton*>(button) == nullptr &&
                qobject_cast<QToolButton*>(button) == nullptr)
                continue;             // the check box sizes itself to its text
            button->ensurePolished(); // the dialog's button has not been shown yet
            buttons.push_back(button);
        }
        return buttons;
    }
};

std::string describe(const QAbstractButton& button) {
    return button.objectName().toStdString() + " \"" + button.text().toStdString() + "\" in " +
           std::to_string(button.width()) + " x " + std::to_string(button.height());
}

TEST_F(ButtonCaptions, EveryCaptionFitsInsideItsButton) {
    const std::vector<QAbstractButton*> buttons = captionedButtons();
    // The window's nine push buttons and two speed buttons and the dialog's
    // Ok: a lookup that found none would prove nothing.
    EXPECT_EQ(buttons.size(), 12u);
    for (const QAbstractButton* button : buttons) {
        const Fit fit = fitOf(*button);
        EXPECT_LE(fit.needed, fit.available) << describe(*button);
    }
}

// No face draws "Read Sectors" within its 73 pixels at the large font: it
// gives way in size, not in place or width.
TEST_F(ButtonCaptions, ReadSectorsKeepsItsDesignSizeAndShrinksItsFont) {
    const auto* button = control<QPushButton>("ReadSectors");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(128, 80, 73, 25));
    const int pixels = QFontInfo(button->font()).pixelSize();
    EXPECT_LT(pixels, 16);
    EXPECT_GE(pixels, 12) << "shrunk further than the caption needs";
}

} // namespace
} // namespace lrp::test
