/*
 * Stacks two arrow buttons without margin or gap and passes each one's click on as upClicked or
 * downClicked. It holds no value of its own: the receiver of the signals does the stepping.
 */
#include "ui/spin_button.hpp"

#include <QToolButton>
#include <QVBoxLayout>

namespace lrp {

namespace {
QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // Lets the layout stretch both arrows over the control, sharing its height.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}
} // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), up_(makeArrow(this, Qt::UpArrow, "Up")),
      down_(makeArrow(this, Qt::DownArrow, "Down")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &SpinButton::upClicked);
    connect(down_, &QToolButton::clicked, this, &SpinButton::downClicked);
}

} // namespace lrp
