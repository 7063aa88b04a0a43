/*
 * Paints an image owned elsewhere at the top left corner, without scaling. showPicture asks for a
 * repaint even when it gets the same pointer again, because the pixels behind it may have changed.
 */
#include "ui/picture_box.hpp"

#include <QPainter>

namespace lrp {

namespace {
// Lets picture() return a valid reference before a picture is set.
const QImage& noPicture() {
    static const QImage none;
    return none;
}
} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::showPicture(const QImage* picture) {
    picture_ = picture;
    if (picture_ != nullptr && !picture_->isNull()) resize(picture_->size());
    update();
}

const QImage& PictureBox::picture() const {
    return picture_ ? *picture_ : noPicture();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (picture_ == nullptr || picture_->isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, *picture_);
}

} // namespace lrp
