#pragma once
// The canvas on a vector page (SVG or PDF): the same calls as the raster
// canvas, painted as shapes and text. Texts are measured with the raster
// canvas's font metrics, so everything sits where it sits on the window's
// picture; lines run along the centres of the pixels they cover there.
#include "render/canvas.hpp"
#include "render/text_faces.hpp"
#include "render/vector_document.hpp"

#include <QPainter>
#include <QPointF>

namespace lrp {

class PainterCanvas : public Canvas {
public:
    // Pages are begun on `document`, one per newPicture, in pixels.
    explicit PainterCanvas(VectorDocument& document);

    void newPicture(int width, int height) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    void setPenColor(Rgb color) override { pen_.color = color; }
    void setPenWidth(int width) override { pen_.width = width; }
    void setPenStyle(PenStyle style) override { pen_.style = style; }
    void setPenMode(PenMode) override {} // copy is the only mode
    void setBrushColor(Rgb color) override { brush_.color = color; }
    void setBrushStyle(BrushStyle style) override { brush_.style = style; }
    void setFont(const FontChoice& font) override;
    void setFontColor(Rgb color) override { font_.color = color; }
    void setFontSize(int points) override;

    void moveTo(int x, int y) override { position_ = {x, y}; }
    void lineTo(int x, int y) override;
    void polygon(const std::vector<CanvasPoint>& points) override;
    int textWidth(const std::string& text) override { return face_->width(text); }
    int textHeight(const std::string&) override { return face_->height(); }
    void textOut(int x, int y, const std::string& text) override;

private:
    struct Pen {
        Rgb color = kBlack;
        int width = 1;
        PenStyle style = PenStyle::Solid;
    };
    struct Brush {
        Rgb color = kWhite;
        BrushStyle style = BrushStyle::Solid;
    };

    QPen qpen() const;
    void hatch(const std::vector<QPointF>& shape);
    void selectFace();

    VectorDocument& document_;
    QPainter* painter_ = nullptr;
    int width_ = 0, height_ = 0;
    Pen pen_;
    Brush brush_;
    FontChoice font_;
    TextFaces faces_;
    TextFace* face_ = nullptr;
    CanvasPoint position_;
};

// The 45-degree lines of a cross-hatch brush inside a convex shape, as
// segments: one family x + y = c, one x - y = c, c stepping by `spacing`
// from the origin so neighbouring shapes share one pattern.
struct HatchSegment {
    QPointF from, to;
};
std::vector<HatchSegment> crossHatch(const std::vector<QPointF>& convexShape, double spacing);

} // namespace lrp
