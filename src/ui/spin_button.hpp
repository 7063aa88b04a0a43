#pragma once
// A pair of small up/down arrow buttons stacked in one control; each arrow
// has its own click signal, as the view controls expect.
#include <QWidget>

class QToolButton;

namespace lrp {

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void upClicked();
    void downClicked();

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace lrp
