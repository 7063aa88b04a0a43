/*
 * Checks the real canvas by counting and reading the pixels it leaves in its image. The tests
 * cover blank pictures, filled and hatched octagons, text with and without a background, line
 * ends, pen widths and dots, and the change from point sizes to pixel sizes. Many counts are
 * exact, which holds only because nothing is smoothed: a blended edge pixel would match neither
 * colour.
 */
#include "model/errors.hpp"
#include "render/drawings.hpp"
#include "render/qt_canvas.hpp"

#include <QFontInfo>
#include <QPainter>
#include <gtest/gtest.h>

namespace lrp {
namespace {

// Drops the alpha byte so that colours compare as plain 0xRRGGBB.
QRgb pixel(const QtCanvas& canvas, int x, int y) {
    return canvas.image().pixel(x, y) & 0xffffff;
}
constexpr QRgb kWhitePixel = 0xffffff;
constexpr QRgb kBlackPixel = 0x000000;

int countPixels(const QtCanvas& canvas, QRect area, QRgb color) {
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += pixel(canvas, x, y) == color;
    return n;
}

TEST(QtCanvas, NewPictureIsBlankWhiteOfTheAskedSize) {
    QtCanvas canvas;
    canvas.newPicture(30, 20);
    EXPECT_EQ(canvas.width(), 30);
    EXPECT_EQ(canvas.height(), 20);
    EXPECT_EQ(countPixels(canvas, {0, 0, 30, 20}, kWhitePixel), 600);
    EXPECT_THROW(canvas.newPicture(0, 10), Error);
    EXPECT_THROW(canvas.newPicture(70000, 70000), Error);
}

TEST(QtCanvas, OctagonIsFilledWithTheBrushAndOutlinedWithThePen) {
    QtCanvas canvas;
    canvas.newPicture(200, 200);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColor(Rgb{0, 200, 0});
    canvas.setPenColor(kRed);
    DrawOctagon(canvas, 100, 100, 20);
    EXPECT_EQ(pixel(canvas, 100, 100), 0x00c800u);
    EXPECT_EQ(pixel(canvas, 118, 100), 0xff0000u); // on the right-hand edge
    EXPECT_EQ(pixel(canvas, 100, 82), 0xff0000u);  // on the top edge
    EXPECT_EQ(pixel(canvas, 125, 100), kWhitePixel);
    // The corner is cut along x + y = 174, and 84 + 84 = 168 lies outside it.
    EXPECT_EQ(pixel(canvas, 82 + 2, 82 + 2), kWhitePixel); // the cut corner
}

TEST(QtCanvas, DepotHatchingLeavesTheBackgroundBetweenItsLines) {
    QtCanvas canvas;
    canvas.newPicture(200, 200);
    canvas.setBrushStyle(BrushStyle::DiagCross);
    canvas.setBrushColor(kBlack);
    DrawOctagon(canvas, 100, 100, 20);
    // This 20 x 20 square lies wholly inside the outline, so its 400 pixels hold only hatching and
    // background.
    const QRect inside{90, 90, 20, 20};
    const int black = countPixels(canvas, inside, kBlackPixel);
    const int white = countPixels(canvas, inside, kWhitePixel);
    EXPECT_GT(black, 40);
    EXPECT_GT(white, 150);
    EXPECT_EQ(black + white, 400);
}

TEST(QtCanvas, TextCellIsOpaqueOnASolidBrushOnly) {
    QtCanvas canvas;
    canvas.newPicture(200, 100);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColor(kBlack);
    canvas.setPenColor(kBlack);
    // Blackens the whole picture first, so that a white text background can be told from untouched
    // pixels.
    canvas.polygon({{0, 0}, {199, 0}, {199, 99}, {0, 99}});
    const int w = canvas.textWidth("88");
    const int h = canvas.textHeight("88");

    canvas.setBrushColor(kWhite);
    canvas.textOut(10, 10, "88");
    const QRect cell{10, 10, w, h};
    EXPECT_GT(countPixels(canvas, cell, kWhitePixel), w * h / 2);
    EXPECT_EQ(countPixels(canvas, cell, kWhitePixel) + countPixels(canvas, cell, kBlackPixel),
              w * h); // black digits on white, nothing smoothed
    // The first column to the right of the cell is untouched: the background is exactly as wide as
    // textWidth says.
    EXPECT_EQ(pixel(canvas, 10 + w, 10), kBlackPixel);

    canvas.setFontColor(kWhite);
    canvas.setBrushStyle(BrushStyle::DiagCross);
    canvas.textOut(100, 10, "88");
    const int lit = countPixels(canvas, {100, 10, w, h}, kWhitePixel);
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, w * h / 2); // only the glyphs, the background stays black
}

TEST(QtCanvas, ANewPictureDrawsTextInTheSameFaceAsTheFirst) {
    QtCanvas canvas;
    const auto drawNumber = [&canvas] {
        canvas.newPicture(60, 20);
        canvas.setFont(FontChoice{});
        canvas.textOut(2, 2, "1234");
        // A copy of its own, since the canvas goes on to draw the next picture.
        return canvas.image().copy();
    };
    const QImage first = drawNumber();
    EXPECT_EQ(drawNumber(), first);
    canvas.newPicture(80, 20); // another size: a new image altogether
    // No setFont this time: the font a new picture starts with must give the same pixels as
    // FontChoice{}.
    canvas.textOut(2, 2, "1234");
    EXPECT_EQ(canvas.image().copy(0, 0, 60, 20), first);
}

TEST(QtCanvas, LinesLeaveOutTheirEndPointSoJoinedLinesMeetOnce) {
    QtCanvas canvas;
    canvas.newPicture(40, 40);
    canvas.moveTo(10, 10);
    canvas.lineTo(20, 10);
    // From x = 10 up to and including 19.
    EXPECT_EQ(countPixels(canvas, {0, 0, 40, 40}, kBlackPixel), 10);
    EXPECT_EQ(pixel(canvas, 10, 10), kBlackPixel);
    EXPECT_EQ(pixel(canvas, 20, 10), kWhitePixel);
    canvas.lineTo(20, 30); // a corner: 20 more, the corner pixel drawn by this one
    EXPECT_EQ(pixel(canvas, 20, 10), kBlackPixel);
    EXPECT_EQ(countPixels(canvas, {0, 0, 40, 40}, kBlackPixel), 30);
    canvas.lineTo(0, 10); // a diagonal: one pixel per step of its major axis
    // From (20, 30) to (0, 10) is 20 steps, so 30 + 20 = 50; no pixel is shared with the earlier
    // lines.
    EXPECT_EQ(countPixels(canvas, {0, 0, 40, 40}, kBlackPixel), 50);
    EXPECT_EQ(pixel(canvas, 10, 20), kBlackPixel);
}

TEST(QtCanvas, WidePenAddsARowAndLinesOffThePictureAreClipped) {
    QtCanvas canvas;
    canvas.newPicture(40, 40);
    canvas.setPenWidth(2);
    canvas.setPenColor(kRed);
    canvas.moveTo(-10, 5);
    canvas.lineTo(60, 5);
    // A width of 2 at y = 5 covers rows 4 and 5. Of the line from -10 to 60, the 40 columns inside
    // the picture remain: 2 * 40 = 80.
    EXPECT_EQ(countPixels(canvas, {0, 4, 40, 2}, 0xff0000u), 80);
    EXPECT_EQ(countPixels(canvas, {0, 0, 40, 40}, kWhitePixel), 40 * 40 - 80);
}

TEST(QtCanvas, TextPixelsAreTheFontEnginesOwn) {
    QtCanvas canvas;
    canvas.newPicture(120, 30);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFontColor(kBlue);
    canvas.textOut(5, 7, "123-45");
    QImage expected(120, 30, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        const QFont font = toQFont(FontChoice{});
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 255));
        // textOut takes the top of the text cell but drawText the baseline, so the ascent is added
        // to y.
        painter.drawText(QPoint(5, 7 + QFontMetrics(font).ascent()), "123-45");
    }
    EXPECT_EQ(canvas.image(), expected);
}

TEST(QtCanvas, DottedPenLeavesGaps) {
    QtCanvas canvas;
    canvas.newPicture(100, 20);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setPenWidth(2);
    canvas.moveTo(10, 10);
    canvas.lineTo(90, 10);
    // An unbroken line would fill 80 * 2 = 160 pixels; the limits are a quarter and three quarters
    // of that, leaving the exact dot pattern open.
    const int drawn = countPixels(canvas, {10, 9, 80, 2}, kBlackPixel);
    EXPECT_GT(drawn, 40);
    EXPECT_LT(drawn, 120);
}

TEST(QtCanvas, BundledFaceMeasuresLikeTheEightPointWindowsFont) {
    // Qt silently puts another family in place of a missing one, and its measures would say
    // nothing about this face.
    if (QFontInfo(toQFont(FontChoice{})).family() != "MS Sans Serif")
        GTEST_SKIP() << "fonts-wine is not installed";
    QtCanvas canvas;
    canvas.setFont(FontChoice{});
    // 13 pixels high and 18 / 3 = 6 per digit is also the fixed rule by which RecordingCanvas
    // measures text. An empty text keeps the full height.
    EXPECT_EQ(canvas.textHeight("123"), 13);
    EXPECT_EQ(canvas.textHeight(""), 13);
    EXPECT_EQ(canvas.textWidth("123"), 18);
    EXPECT_EQ(canvas.textWidth(""), 0);
}

TEST(Fonts, PointSizesBecomeCharacterHeightsAtNinetySixDots) {
    // Points times 96 / 72, rounded: 8 gives 10.67 and so 11, 5 gives 6.67 and so 7, 10 gives
    // 13.33 and so 13.
    EXPECT_EQ(characterHeightForPoints(8), 11);
    EXPECT_EQ(characterHeightForPoints(5), 7);
    EXPECT_EQ(characterHeightForPoints(10), 13);
    FontChoice fontChoice;
    fontChoice.pointSize = 5;
    EXPECT_EQ(toQFont(fontChoice).pixelSize(), 7);
    QFont chosen("DejaVu Sans");
    chosen.setPointSize(12);
    chosen.setBold(true);
    const FontChoice back = fontChoiceFrom(chosen, kRed);
    // 12 points are 16 pixels; the height is kept as a negative number.
    EXPECT_EQ(back.height, -16);
    EXPECT_TRUE(back.bold);
    EXPECT_EQ(back.color, kRed);
}

} // namespace
} // namespace lrp
