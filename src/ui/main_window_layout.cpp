// The controls of the main window, at their design positions.
#include "ui/credits.hpp"
#include "ui/main_window.hpp"
#include "ui/param_dialog.hpp"
#include "ui/picture_box.hpp"
#include "ui/spin_button.hpp"
#include "ui/window_fonts.hpp"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lrp {

namespace {

// Coordinates count from the top left corner of the widget's parent. Returning the same pointer
// with its own type lets a control be created, named, placed and stored in one statement.
template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(name);
    widget->setGeometry(left, top, width, height);
    return widget;
}

// The label width the style leaves inside a push button's frame.
int captionRoom(const QPushButton& button) {
    // The rectangle asked for below is computed from this option rather than from the button.
    // initFrom copies only what all widgets share, such as rectangle, state and font metrics, so
    // the caption must be added by hand.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

// A caption wider than its button at the large font (no face draws "Read
// Sectors" within 73 pixels at 16) is drawn a pixel size smaller at a time
// until it shows whole: the button keeps its place and size.
void shrinkFontToFit(QPushButton& button) {
    QFont font = button.font();
    // Stops at 8 pixels even if the caption still does not fit, so the loop ends for every
    // caption. Starting from 16 it runs at most eight times. A font set in points reports a pixel
    // size of -1 and is left as it is.
    while (font.pixelSize() > 8 &&
           QFontMetrics(font).horizontalAdvance(button.text()) > captionRoom(button)) {
        font.setPixelSize(font.pixelSize() - 1);
        // The button must get the smaller font before the next test, because captionRoom reads the
        // option from the button and not from this local copy.
        button.setFont(font);
    }
}

// The order matters: shrinkFontToFit compares the caption with the button's width and font, so
// both must be set before it runs.
QPushButton* largeButton(QWidget* panel, const char* name, const char* caption, int left, int top,
                         int width, int height) {
    auto* button = place(new QPushButton(caption, panel), name, left, top, width, height);
    button->setFont(largeFont());
    shrinkFontToFit(*button);
    return button;
}

// Takes no width or height: adjustSize derives them from the text, so it has to come after the
// font is set. The caption is decoded as UTF-8 because some labels hold accented letters.
QLabel* largeLabel(QWidget* panel, const char* name, const char* caption, int left, int top) {
    auto* label = new QLabel(QString::fromUtf8(caption), panel);
    label->setObjectName(name);
    label->setFont(largeFont());
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Puts a line break between the lines but none after the last, so the box does not end with an
// empty line.
QString creditsText() {
    QStringList lines;
    for (const char* line : kCreditsLines)
        lines << QString::fromUtf8(line);
    return lines.join('\n');
}

// The lowest controls end at 241 (buttons at 192 + 49, progress bar at 224 + 17), which leaves 5
// pixels below them. A control placed lower needs a larger value here, since the panel's height is
// fixed.
constexpr int kPanelHeight = 246;

} // namespace

// Must run before connectCommands and showWindowView in the constructor: both use the control
// pointers that are still null until this method sets them.
void MainWindow::buildControls(bool showAll) {
    setObjectName("Form1");
    setFont(windowFont());
    resize(1477, 990);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName("ScrollBox1");
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it and deletes it.
    scrollContent_ = new QWidget;
    pictureBox_ = place(new PictureBox(scrollContent_), "Image1", 88, 8, 1305, 681);
    // QRect::right() is left + width - 1, hence the + 1: 88 + 1305 - 1 + 1 = 1393 wide, and 8 +
    // 681 = 689 high. The scroll area does not resize its content by default, so this size decides
    // when scroll bars appear; showPicture repeats the sum for each new picture.
    scrollContent_->resize(pictureBox_->geometry().right() + 1,
                           pictureBox_->geometry().bottom() + 1);
    scrollArea_->setWidget(scrollContent_);

    commandPanel_ = new QFrame(this);
    commandPanel_->setObjectName("Panel1");
    commandPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    commandPanel_->setFixedHeight(kPanelHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With stretch 1 against 0 and the panel's fixed height, the scroll area takes all the height
    // gained or lost when the window is resized.
    layout->addWidget(scrollArea_, 1);
    layout->addWidget(commandPanel_, 0);

    buildShownControls(commandPanel_);
    buildHiddenControls(commandPanel_, showAll);
    // As a child of the window the dialog is deleted with it. It exists from the start, so
    // sliderPositions() can read the sliders even if the dialog was never opened.
    parametersDialog_ = new GenerationParametersDialog(this);
}

void MainWindow::buildShownControls(QWidget* panel) {
    readGraphButton_ = largeButton(panel, "ReadGraph", "Read Graph", 376, 128, 155, 49);
    readSolutionButton_ = largeButton(panel, "Button1", "Read Sol.", 544, 128, 145, 49);
    saveGraphButton_ = largeButton(panel, "SaveGraph", "Save Graph", 544, 192, 153, 49);
    exportJpegButton_ =
        largeButton(panel, "SaveImageAsJpg", "Save Image as jpg", 712, 128, 153, 49);
    exportBmpButton_ = largeButton(panel, "SaveImageAsBmp", "Save Image as bmp", 712, 192, 153, 49);

    showDataBox_ = place(new QCheckBox("Show/hide data", panel), "Afficherdata", 376, 88, 177, 25);
    showDataBox_->setFont(largeFont());

    creditsBox_ = place(new QPlainTextEdit(panel), "Memo1", 888, 24, 473, 209);
    creditsBox_->setFont(largeFont(true));
    creditsBox_->setPlainText(creditsText());
    // Disabled, so the text can be neither edited nor selected.
    creditsBox_->setEnabled(false);

    progressBar_ = place(new QProgressBar(panel), "ProgressBar1", 8, 224, 321, 17);
    // Matches progressShown, which passes its percentage to setValue without scaling.
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
}

// The controls are created even when they stay hidden, because other methods use them regardless:
// viewFields reads the three text fields before each command, and showWindowView enables or
// disables readSectorsButton_.
void MainWindow::buildHiddenControls(QWidget* panel, bool showAll) {
    newGraphButton_ = largeButton(panel, "NewGraph", "New Graph", 376, 192, 153, 49);
    readSectorsButton_ = largeButton(panel, "ReadSectors", "Read Sectors", 128, 80, 73, 25);
    parametersButton_ = place(new QPushButton("Parameters", panel), "Button5", 128, 112, 81, 41);
    redrawButton_ = place(new QPushButton("Ok", panel), "BitBtn1", 120, 48, 33, 25);
    redrawButton_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    // At the toolkit's 16-pixel icons, picture, gap and "Ok" need 34 pixels
    // and the 33-pixel button clips the caption; a 12-pixel tick leaves it whole.
    redrawButton_->setIconSize(QSize(12, 12));

    nodeFontButton_ = place(new QToolButton(panel), "SpeedButton1", 32, 112, 57, 25);
    nodeFontButton_->setText("Nodes");
    nodeFontButton_->setAutoRaise(true);
    dataFontButton_ = place(new QToolButton(panel), "SpeedButton2", 32, 144, 57, 25);
    dataFontButton_->setText("Data");
    dataFontButton_->setAutoRaise(true);
    // Has to come before the loop below, which calls setVisible on the spin buttons and fields
    // created there.
    buildViewFields(panel);

    seedField_ = place(new QLineEdit("123456789", panel), "Edit4", 616, 56, 249, 28);
    seedField_->setFont(largeFont());
    hiddenNoteLabel_ = largeLabel(panel, "Label1", "Ces elements visuels sont invisibles", 32, 16);
    seedLabel_ = largeLabel(panel, "Label2", "Donner la racine du générateur : ", 368, 56);

    // A child hidden explicitly stays hidden when its window is shown, so one pass here is enough.
    // A control added above must also join this list, or it will appear in the default layout.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             newGraphButton_, readSectorsButton_, parametersButton_, redrawButton_, nodeFontButton_,
             dataFontButton_, zoomSpin_, radiusSpin_, thirdSpin_, zoomField_, radiusField_,
             thirdField_, seedField_, hiddenNoteLabel_, seedLabel_})
        hidden->setVisible(showAll);
}

void MainWindow::buildViewFields(QWidget* panel) {
    constexpr int kLeft = 32, kEditWidth = 49, kEditHeight = 21, kSpinWidth = 17;
    // These three texts are what viewFields hands to the first command, so they act as the
    // starting values of the view.
    zoomField_ = place(new QLineEdit("1", panel), "Edit1", kLeft, 48, kEditWidth, kEditHeight);
    radiusField_ = place(new QLineEdit("20", panel), "Edit2", kLeft, 80, kEditWidth, kEditHeight);
    thirdField_ = place(new QLineEdit("40", panel), "Edit3", kLeft, 188, kEditWidth, kEditHeight);
    // Each spin button sits at the right edge of its field.
    const int spinLeft = kLeft + kEditWidth;
    // spinLeft is 32 + 49 = 81, the first pixel past the field, so the two touch without
    // overlapping. Top and height repeat those of the field.
    zoomSpin_ = place(new SpinButton(panel), "SpinButton1", spinLeft, 48, kSpinWidth, kEditHeight);
    radiusSpin_ =
        place(new SpinButton(panel), "SpinButton2", spinLeft, 80, kSpinWidth, kEditHeight);
    thirdSpin_ =
        place(new SpinButton(panel), "SpinButton3", spinLeft, 188, kSpinWidth, kEditHeight);
}

} // namespace lrp
