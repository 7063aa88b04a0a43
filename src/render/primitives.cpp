// The node octagon and the arrow head.
#include "model/errors.hpp"
#include "render/drawings.hpp"
#include "render/pixel_math.hpp"

#include <cmath>

namespace lrp {
namespace {

inline constexpr const char* kInvalidFloatOperationText =
    "Opération en virgule flottante incorrecte";
inline constexpr int kBarbLength = 20;

// Direction of travel from (x1, y1) to (x2, y2) in [0, 2 pi), measured from
// +x toward +y (clockwise on the screen); kept in double precision.
double travelAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const long double dx = x2 - x1, dy = y2 - y1;
    const long double length = std::sqrt(dx * dx + dy * dy);
    // Equal end points make 0 / 0: the invalid operation, reported as such.
    if (length == 0)
        throw withEnglish(Error(kInvalidFloatOperationText),
                          "an arrow joins a point to itself (an invalid floating-point operation)");
    // Using |dx| gives the angle within the first quadrant; the cases below unfold it by the signs
    // of dx and dy. From (10, 10) to (4, 18) the length is 10, acos(0.6) is about 0.927, and the
    // second quadrant makes it pi - 0.927, about 2.214.
    double theta = static_cast<double>(std::acos(std::fabs(dx) / length));
    const double theta0 = theta;
    if (y1 < y2 && x1 > x2) theta = static_cast<double>(kPi - theta0);
    if (y1 > y2 && x1 < x2) theta = static_cast<double>(2 * kPi - theta0);
    if (y1 > y2 && x1 > x2) theta = static_cast<double>(kPi + theta0);
    // Horizontal and vertical travel take fixed angles, as the strict comparisons above leave them
    // out.
    if (y1 == y2) theta = x1 > x2 ? static_cast<double>(kPi) : 0.0;
    if (x1 == x2) theta = static_cast<double>(y1 > y2 ? 3 * kPi / 2 : kPi / 2);
    return theta;
}

// Steps back from the tip against phi, cutting each offset toward zero. With the tip at (100, 100)
// and phi = pi / 8, the offsets 18.48 and 7.65 become 18 and 7, so the barb ends at (82, 93). An
// end outside 0..65535 throws RangeError.
CanvasPoint barbEnd(uint16_t tipX, uint16_t tipY, long double phi) {
    const int64_t offX = static_cast<int64_t>(std::trunc(kBarbLength * std::cos(phi)));
    const int64_t offY = static_cast<int64_t>(std::trunc(kBarbLength * std::sin(phi)));
    return {pixelCoordinate(tipX - offX), pixelCoordinate(tipY - offY)};
}

} // namespace

void DrawOctagon(Canvas& canvas, uint16_t x, uint16_t y, uint16_t radius) {
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenMode(PenMode::Copy);
    const auto [C, S] = vertexOffsets(radius);
    const int32_t X = x, Y = y;
    // The ninth point repeats the first to close the outline. The caller's brush and pen colour
    // and width apply.
    canvas.polygon({{X + C, Y + S},
                    {X + C, Y - S},
                    {X + S, Y - C},
                    {X - S, Y - C},
                    {X - C, Y - S},
                    {X - C, Y + S},
                    {X - S, Y + C},
                    {X + S, Y + C},
                    {X + C, Y + S}});
}

void DrawArrowHead(Canvas& canvas, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    const long double theta = travelAngle(x1, y1, x2, y2);
    // Both ends are computed before drawing, so a RangeError leaves no half-drawn head.
    const CanvasPoint left = barbEnd(x2, y2, theta + kEighthPi);
    const CanvasPoint right = barbEnd(x2, y2, theta - kEighthPi);
    // One stroke from barb to tip to barb: if the canvas leaves out a line's end point, the second
    // line still draws the tip.
    canvas.moveTo(left.x, left.y);
    canvas.lineTo(x2, y2);
    canvas.lineTo(right.x, right.y);
}

} // namespace lrp
