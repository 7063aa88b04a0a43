#pragma once
// The picture box: shows the current raster picture at its own size and
// reacts to no mouse action.
#include <QImage>
#include <QWidget>

namespace lrp {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // Shows `picture` (a shallow copy) and takes its size; a null picture
    // keeps the box's size and shows nothing.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace lrp
