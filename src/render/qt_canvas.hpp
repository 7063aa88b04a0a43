#pragma once
// The canvas on a QImage, painted with QPainter (QtGui only: runs headless).
#include "render/canvas.hpp"

#include <QImage>

namespace lrp {

class QtCanvas : public Canvas {
public:
    QtCanvas();
    ~QtCanvas() override;
    const QImage& image() const;
    // ... the Canvas operations
};

// Registers the "MS Sans Serif" clone of fonts-wine with Qt when present.
void loadBundledFonts();

} // namespace lrp
