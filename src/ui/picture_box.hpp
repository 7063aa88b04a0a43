#pragma once
// The picture box: shows the canvas's picture at its own size and reacts to
// no mouse action. It reads the canvas's image in place: the canvas keeps
// painting on it, so a copy would be a full copy at every change.
#include <QImage>
#include <QWidget>

namespace lrp {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // Shows `picture`, which must outlive the box, and takes its size once it
    // holds one; call again after every change.
    void showPicture(const QImage* picture);
    const QImage& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* picture_ = nullptr;
};

} // namespace lrp
