// The annotations drawn through the Qt painter into images on the offscreen
// platform, compared pixel by pixel (the images are kept as artefacts).
#include "indicators/annotation.h"
#include "ui/qtannotpainter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>

#include <cstring>

namespace lltest {
namespace {

// The format has no transparency, so a pixel reads back as exactly the qRgb value drawn and can be
// compared without tolerance.
QImage Canvas(int w = 120, int h = 80) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void Keep(const QImage& image, const char* name) {
    QDir().mkpath(LL_ARTEFACT_DIR);
    image.save(QString(LL_ARTEFACT_DIR) + "/annot-" + name + ".png");
}

// The screen's dots per inch, across and down. Pictures are scaled by the target's resolution over
// this one, so an image at 192 doubles them.
constexpr POINT kScreen{96, 96};

TEST(AnnotPainter, ATrendLinesPixelsAndExtents) {
    QImage image = Canvas();
    TrendLine line;
    line.Point(0) = {10, 20};
    line.Point(1) = {100, 20};
    {
        // The block ends the painter before the image is saved or read. The adapter holds a
        // pointer to the painter, so it is declared second and goes first.
        QPainter p(&image);
        p.setPen(Qt::black);
        ll::QtAnnotPainter dc(&p, kScreen);
        line.Draw(&dc, nullptr, 0, 0, 0);
    }
    Keep(image, "line");
    // Both end points are drawn, 91 pixels in all, and the extents' right edge is the end point
    // itself, not one past it.
    for (int x = 10; x <= 100; ++x) EXPECT_EQ(image.pixel(x, 20), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(image.pixel(50, 21), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(101, 20), qRgb(255, 255, 255));
    const RECT e = line.Extents();
    EXPECT_EQ(e.left, 10);
    EXPECT_EQ(e.right, 100);
    EXPECT_EQ(e.top, 20);
}

TEST(AnnotPainter, TwoInvertingDrawsGiveTheImageBack) {
    QImage image = Canvas();
    // Red and green stay in range, at most 238 and 237, and blue wraps at 256. The varied
    // background shows that each pixel is inverted by its own colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
    const QImage before = image.copy();
    TrendLine line;
    line.Point(0) = {5, 70};
    line.Point(1) = {110, 3};
    Text text;
    text.Point(0) = {20, 30};
    text.SetText("Note");
    {
        QPainter p(&image);
        ll::QtAnnotPainter dc(&p, kScreen);
        line.DrawROP2(&dc);
        text.DrawROP2(&dc);
        EXPECT_EQ(dc.SetInverting(0), 0);  // each draw put the mode back
    }
    Keep(image, "inverted");
    // Draws that did nothing would also give the image back, so the first pair must have changed
    // it.
    EXPECT_NE(image, before);
    // At (5, 70) the pattern is red 10, green 210 and blue 350 % 256 = 94, so the inverted pixel
    // is (245, 45, 161).
    EXPECT_EQ(image.pixel(5, 70), qRgb(255 - 10, 255 - 210, 255 - 94));
    {
        QPainter p(&image);
        ll::QtAnnotPainter dc(&p, kScreen);
        line.DrawROP2(&dc);
        text.DrawROP2(&dc);
    }
    EXPECT_EQ(image, before);
}

TEST(AnnotPainter, ATextsExtentsAreTheFontsMetrics) {
    QImage image = Canvas();
    Text text;
    text.Point(0) = {15, 25};
    text.SetText("Breakout");
    QFont font;
    font.setPixelSize(14);
    int width = 0, height = 0, ascent = 0;
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        ll::QtAnnotPainter dc(&p, kScreen);
        text.Draw(&dc, nullptr, 0, 0, 0);
        // Measured with the painter's font on the same image, so the expected size depends on the
        // same resolution as the drawing.
        const QFontMetrics metrics(p.font(), &image);
        width = metrics.horizontalAdvance("Breakout");
        height = metrics.height();
        ascent = metrics.ascent();
    }
    Keep(image, "text");
    const RECT e = text.Extents();
    EXPECT_EQ(e.left, 15);
    EXPECT_EQ(e.top, 25);
    // Unlike the line's, a text's right and bottom are one past the cell: left plus width and top
    // plus height.
    EXPECT_EQ(e.right, 15 + width);
    EXPECT_EQ(e.bottom, 25 + height);
    // Ink lies inside the cell, below its top.
    bool ink = false;
    for (int y = 25; y < 25 + ascent; ++y)
        for (int x = e.left; x < e.right; ++x) ink |= image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(ink);
    for (int x = 0; x < image.width(); ++x) EXPECT_EQ(image.pixel(x, 24), qRgb(255, 255, 255));
}

// The painter's font changed between two texts: each is measured in its own.
TEST(AnnotPainter, EachTextIsMeasuredInTheFontOfItsDraw) {
    QImage image = Canvas(200, 80);
    // One painter and one adapter serve all three draws, and size 10 comes back after 24, so
    // measurements kept from an earlier font would show up.
    QPainter p(&image);
    ll::QtAnnotPainter dc(&p, kScreen);
    for (int size : {10, 24, 10}) {
        QFont font;
        font.setPixelSize(size);
        p.setFont(font);
        Text text;
        text.SetText("Breakout");
        text.Draw(&dc, nullptr, 0, 0, 0);
        const QFontMetrics metrics(font, &image);
        // The text's point is left unset and the cell is expected to start at 0, so right and
        // bottom are the width and height themselves.
        EXPECT_EQ(text.Extents().right, metrics.horizontalAdvance("Breakout")) << size;
        EXPECT_EQ(text.Extents().bottom, metrics.height()) << size;
    }
}

// A 6 x 4 picture made by code: red, with a grey (192, 192, 192) column.
QImage Picture() {
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 4; ++y) picture.setPixel(2, y, qRgb(192, 192, 192));
    return picture;
}

TEST(AnnotPainter, APictureLetsTheBackgroundShowThroughItsGrey) {
    QImage image = Canvas(40, 30);
    image.fill(qRgb(0, 0, 255));
    ll::QtPictureSource source;
    source.Add(7, Picture());
    Bitmap bitmap;
    bitmap.Point(0) = {20, 10};
    // The hot spot lands on the point: (20, 10) less (1, 1) puts the top left at (19, 9), and 6 x
    // 4 pixels end before (25, 13). The grey column, third in the picture, falls on x = 21.
    bitmap.SetHotSpot({1, 1});
    {
        QPainter p(&image);
        ll::QtAnnotPainter dc(&p, kScreen);
        bitmap.Draw(&dc, &source, 7, 0, 0);
    }
    Keep(image, "picture");
    const RECT e = bitmap.Extents();
    EXPECT_EQ(e.left, 19);
    EXPECT_EQ(e.top, 9);
    EXPECT_EQ(e.right, 25);
    EXPECT_EQ(e.bottom, 13);
    EXPECT_EQ(image.pixel(19, 9), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(21, 10), qRgb(0, 0, 255));  // the grey column
    EXPECT_EQ(image.pixel(22, 12), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(25, 9), qRgb(0, 0, 255));
    EXPECT_EQ(bitmap.Point(0).x, 20);  // the point is back in logical units
    // x = 25 is the exclusive right edge and misses, while (24, 12) is the last pixel of the
    // picture and hits.
    POINT edge{25, 10}, inside{24, 12};
    EXPECT_EQ(bitmap.HitTest(0, edge), 0);
    EXPECT_EQ(bitmap.HitTest(0, inside), 1);
}

TEST(AnnotPainter, AtTwiceTheScreensResolutionPictureAndHotSpotDouble) {
    QImage image = Canvas(60, 40);
    // 192 dots per inch come to 7559 whole dots per metre, which has to read back as 192; the
    // ASSERT below checks this before anything is drawn.
    const int dotsPerMeter = static_cast<int>(192 / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    ll::QtPictureSource source;
    source.Add(7, Picture());
    Bitmap bitmap;
    bitmap.Point(0) = {30, 20};
    // The hot spot doubles with the picture, to (2, 4), which is why the corner lies at (30 - 2,
    // 20 - 4).
    bitmap.SetHotSpot({1, 2});
    {
        QPainter p(&image);
        ll::QtAnnotPainter dc(&p, kScreen);
        ASSERT_EQ(dc.TargetDpi().x, 192);
        bitmap.Draw(&dc, &source, 7, 1, 0);
    }
    Keep(image, "stretched");
    // 12 x 8 from (28, 16); the grey column copied as it is, two wide.
    EXPECT_EQ(image.pixel(28, 16), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(39, 23), qRgb(255, 0, 0));
    // Column 2 doubled starts 4 pixels in, at 28 + 4 = 32, and covers 33 as well.
    EXPECT_EQ(image.pixel(32, 18), qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(33, 18), qRgb(192, 192, 192));
    // These three lie just outside the right, left and top edges, so a picture one pixel too large
    // or out of place is noticed.
    EXPECT_EQ(image.pixel(40, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(27, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 15), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace lltest
