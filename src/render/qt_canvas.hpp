#pragma once
// The canvas on a QImage, painted with QPainter (QtGui only: runs headless).
// Aliased drawing with cosmetic pens, as the raster canvas of the window did.
#include "render/canvas.hpp"
#include "render/pixel_raster.hpp"
#include "render/text_faces.hpp"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>

namespace lrp {

class QtCanvas : public Canvas {
public:
    QtCanvas();
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    // The picture as drawn so far (Format_RGB32). A copy shares its pixels
    // with the canvas until the next newPicture, so later overlays show in it
    // too; QImage::copy() freezes one.
    const QImage& image() const { return image_; }

    // Throws Error when a picture of that size cannot be had.
    void newPicture(int width, int height) override;
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }

    void setPenColor(Rgb color) override;
    void setPenWidth(int width) override;
    void setPenStyle(PenStyle style) override;
    void setPenMode(PenMode) override {} // copy is the only mode
    void setBrushColor(Rgb color) override;
    void setBrushStyle(BrushStyle style) override;
    void setFont(const FontChoice& font) override;
    void setFontColor(Rgb color) override;
    void setFontSize(int points) override;

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void polygon(const std::vector<CanvasPoint>& points) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    void textOut(int x, int y, const std::string& text) override;

private:
    void allocate(int width, int height);
    // Thin solid lines go straight to the pixels; dotted or wider ones
    // through the painter.
    bool penIsRaster() const;
    QRgb penRgb() const;
    void applyPen();
    void applyBrush();
    void selectFace();
    void resetState();

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    PixelRaster raster_;
    Rgb penColor_;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    Rgb brushColor_;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    FontChoice font_;
    TextFaces faces_;
    TextFace* face_ = nullptr;
    bool penDirty_ = true, brushDirty_ = true;
    QPoint position_;
};

// Registers the bundled "MS Sans Serif" (fonts-wine) with Qt when it is
// installed; without it that family falls back to a sans-serif face.
void loadBundledFonts();

// The font a FontChoice names, sized in pixels and drawn without smoothing;
// and back, for fonts chosen in a font dialog.
QFont toQFont(const FontChoice& fontChoice);
FontChoice fontChoiceFrom(const QFont& font, Rgb color);

} // namespace lrp
