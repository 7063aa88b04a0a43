/*
 * Keeps a log of drawing calls in place of a picture. The setters change the current pen, brush
 * and font, and each line, polygon or text stores a copy of the styles it uses, so later changes
 * do not alter earlier records.
 */
#include "recording_canvas.hpp"

namespace lrp::test {

// Styles go back to their defaults, but penMode, the position and the recorded lists stay, so
// records add up over several pictures.
void RecordingCanvas::newPicture(int width, int height) {
    calls.push_back("newPicture");
    pictures.push_back({width, height});
    width_ = width;
    height_ = height;
    pen = {};
    brush = {};
    font = {};
}

void RecordingCanvas::setPenColor(Rgb color) {
    calls.push_back("setPenColor");
    pen.color = color;
}
void RecordingCanvas::setPenWidth(int width) {
    calls.push_back("setPenWidth");
    pen.width = width;
}
void RecordingCanvas::setPenStyle(PenStyle style) {
    calls.push_back("setPenStyle");
    pen.style = style;
}
void RecordingCanvas::setPenMode(PenMode mode) {
    calls.push_back("setPenMode");
    penMode = mode;
}
void RecordingCanvas::setBrushColor(Rgb color) {
    calls.push_back("setBrushColor");
    brush.color = color;
}
void RecordingCanvas::setBrushStyle(BrushStyle style) {
    calls.push_back("setBrushStyle");
    brush.style = style;
}
// Replaces the colour and size too, so setFontColor and setFontSize have to come after it.
void RecordingCanvas::setFont(const FontChoice& f) {
    calls.push_back("setFont");
    font = f;
}
void RecordingCanvas::setFontColor(Rgb color) {
    calls.push_back("setFontColor");
    font.color = color;
}
void RecordingCanvas::setFontSize(int points) {
    calls.push_back("setFontSize");
    font.pointSize = points;
}

void RecordingCanvas::moveTo(int x, int y) {
    calls.push_back("moveTo");
    position_ = {x, y};
}
void RecordingCanvas::lineTo(int x, int y) {
    calls.push_back("lineTo");
    lines.push_back({position_, {x, y}, pen});
    // The end becomes the next start, so calls in a row give joined lines.
    position_ = {x, y};
}
void RecordingCanvas::polygon(const std::vector<CanvasPoint>& points) {
    calls.push_back("polygon");
    polygons.push_back({points, pen, brush});
}
// Counts bytes, so an accented letter in UTF-8 is wider than 6 pixels. Measuring is not logged in
// calls.
int RecordingCanvas::textWidth(const std::string& text) {
    return kCharWidth * static_cast<int>(text.size());
}
int RecordingCanvas::textHeight(const std::string&) {
    return kCellHeight;
}
void RecordingCanvas::textOut(int x, int y, const std::string& text) {
    calls.push_back("textOut");
    texts.push_back({{x, y}, text, font, brush});
}

} // namespace lrp::test
