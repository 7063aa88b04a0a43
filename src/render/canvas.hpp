#pragma once
// The raster canvas the drawings paint on: exactly the operations they use.
// QtCanvas paints a QImage; the tests use a canvas that records every call.
#include <cstdint>
#include <string>
#include <vector>

namespace lrp {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};

enum class PenStyle { Solid, Dot, InsideFrame };
enum class PenMode { Copy };
enum class BrushStyle { Solid, DiagCross, Clear };

// A font as the font dialogs describe it. The height follows the Windows
// rule: negative is the character height in pixels, positive the cell height.
struct FontChoice {
    std::string family = "MS Sans Serif";
    int height = -11;
    int pointSize = 0; // when set (> 0) it wins over height
    bool bold = false;
    bool italic = false;
    Rgb color = kBlack;
    bool operator==(const FontChoice&) const = default;
};

// Points to a character height at the screen's 96 pixels per inch, rounded
// as Windows does (MulDiv).
inline int characterHeightForPoints(int points) {
    const int scaled = points * 96;
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

// The pixel size to ask the font engine for. A positive (cell) height is
// taken as the character height too: the engines size fonts by character.
inline int characterHeightOf(const FontChoice& font) {
    if (font.pointSize > 0) return characterHeightForPoints(font.pointSize);
    return font.height < 0 ? -font.height : font.height;
}

struct CanvasPoint {
    int32_t x = 0, y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // A new blank white picture of width x height; pen, brush and font back
    // at their defaults (black solid pen of width 1, white solid brush,
    // default font in black).
    virtual void newPicture(int width, int height) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void setPenColor(Rgb color) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    virtual void setPenMode(PenMode mode) = 0;
    virtual void setBrushColor(Rgb color) = 0;
    virtual void setBrushStyle(BrushStyle style) = 0;
    virtual void setFont(const FontChoice& font) = 0; // a copy
    virtual void setFontColor(Rgb color) = 0;
    virtual void setFontSize(int points) = 0;

    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    // Filled with the brush, outlined with the pen.
    virtual void polygon(const std::vector<CanvasPoint>& points) = 0;
    // Measured in the current font; the height is the font's cell height,
    // whatever the text (the empty text included).
    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;
    // Top-left at (x, y). A solid brush paints the text cell in the brush
    // colour first; any other brush style leaves the background.
    virtual void textOut(int x, int y, const std::string& text) = 0;
};

} // namespace lrp
