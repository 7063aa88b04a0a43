#pragma once
// A canvas that draws nothing and remembers every call, with the pen, brush
// and font in force, so tests can check points, texts and styles. Text is
// measured by a fixed rule: 6 pixels per character, 13 pixels high.
#include "render/canvas.hpp"

#include <string>
#include <vector>

namespace lrp::test {

inline constexpr int kCharWidth = 6;
inline constexpr int kCellHeight = 13;

struct PenState {
    Rgb color = kBlack;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    bool operator==(const PenState&) const = default;
};

struct BrushState {
    Rgb color = kWhite;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const BrushState&) const = default;
};

struct RecordedLine {
    CanvasPoint from, to;
    PenState pen;
};

struct RecordedPolygon {
    std::vector<CanvasPoint> points;
    PenState pen;
    BrushState brush;
};

struct RecordedText {
    CanvasPoint at;
    std::string text;
    FontChoice font; // with the font colour in force
    BrushState brush;
};

class RecordingCanvas : public Canvas {
public:
    void newPicture(int width, int height) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    void setPenColor(Rgb color) override;
    void setPenWidth(int width) override;
    void setPenStyle(PenStyle style) override;
    void setPenMode(PenMode mode) override;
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

    // Every call in order, by name ("newPicture", "lineTo", "textOut", ...).
    std::vector<std::string> calls;
    std::vector<CanvasPoint> pictures; // width, height of each newPicture
    std::vector<RecordedLine> lines;
    std::vector<RecordedPolygon> polygons;
    std::vector<RecordedText> texts;

    PenState pen;
    BrushState brush;
    FontChoice font;
    PenMode penMode = PenMode::Copy;

private:
    int width_ = 0, height_ = 0;
    CanvasPoint position_;
};

} // namespace lrp::test
