#include "WidgetTestSupport.h"

#include "widgets/PictureFaces.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

struct PixelCase {
    QRgb source;
    QRgb pressed;
    QRgb hover;
    QRgb disabled;
};

// One row per face pixel: what each derived face makes of it.
const PixelCase kPixelCases[] = {
    {qRgb(255, 128, 1), qRgb(127, 64, 0), qRgb(255, 128, 1), qRgb(255, 255, 255)},
    {qRgb(100, 50, 0), qRgb(50, 25, 0), qRgb(120, 60, 0), qRgb(100, 100, 100)},
    {qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)},
    {qRgb(255, 255, 255), qRgb(127, 127, 127), qRgb(255, 255, 255), qRgb(255, 255, 255)},
    // Value above 1/1.2: the brightening stops at full value, hue and saturation kept.
    {qRgb(250, 100, 50), qRgb(125, 50, 25), qRgb(255, 102, 51), qRgb(250, 250, 250)},
    {qRgb(10, 200, 30), qRgb(5, 100, 15), qRgb(12, 240, 36), qRgb(200, 200, 200)},
    {qRgb(1, 1, 1), qRgb(0, 0, 0), qRgb(1, 1, 1), qRgb(1, 1, 1)},
};

// A button picture 2 * n wide and 1 high: face pixels from the table, mask `maskLevel` each.
QImage RowPicture(int maskLevel)
{
    const int n = static_cast<int>(std::size(kPixelCases));
    return MakeImage(2 * n, 1, [&](int x, int) {
        return x < n ? kPixelCases[x].source : qRgb(maskLevel, maskLevel, maskLevel);
    });
}

} // namespace

TEST(PictureFaces, EachFaceFromTheSamePixels)
{
    const QImage source = RowPicture(0);
    const QImage up = PictureFaces::WithMask(PictureFaces::FaceColour(source), PictureFaces::FaceMask(source));
    const QImage pressed = PictureFaces::Pressed(up);
    const QImage hover = PictureFaces::Hover(up);
    const QImage disabled = PictureFaces::Disabled(up);
    for (int i = 0; i < static_cast<int>(std::size(kPixelCases)); ++i) {
        SCOPED_TRACE(i);
        const PixelCase& c = kPixelCases[i];
        EXPECT_EQ(Rgb(up.pixel(i, 0)), c.source);
        EXPECT_EQ(Rgb(pressed.pixel(i, 0)), c.pressed);
        EXPECT_EQ(Rgb(hover.pixel(i, 0)), c.hover);
        EXPECT_EQ(Rgb(disabled.pixel(i, 0)), c.disabled);
        for (const QImage* face : {&up, &pressed, &hover, &disabled})
            EXPECT_EQ(qAlpha(face->pixel(i, 0)), 255); // black mask: opaque
    }
}

TEST(PictureFaces, MaskLevelsBecomeCoverInEveryFace)
{
    for (const auto& [level, alpha] : {std::pair{0, 255}, {255, 0}, {128, 127}, {64, 191}}) {
        SCOPED_TRACE(level);
        const QImage source = RowPicture(level);
        const QImage up = PictureFaces::WithMask(PictureFaces::FaceColour(source), PictureFaces::FaceMask(source));
        for (const QImage& face : {up, PictureFaces::Pressed(up), PictureFaces::Hover(up), PictureFaces::Disabled(up)})
            EXPECT_EQ(qAlpha(face.pixel(0, 0)), alpha);
        // A transparent pixel keeps its colour: only the cover changes.
        EXPECT_EQ(Rgb(up.pixel(0, 0)), kPixelCases[0].source);
    }
}

TEST(PictureFaces, HoverNeverLeavesTheChannelRangeAndKeepsTheHue)
{
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 51) {
                const QRgb in = qRgb(r, g, b);
                const QRgb out = PictureFaces::HoverPixel(in);
                const int largestIn = std::max({r, g, b});
                const int largestOut = std::max({qRed(out), qGreen(out), qBlue(out)});
                ASSERT_LE(largestOut, 255);
                ASSERT_GE(largestOut, largestIn) << r << "," << g << "," << b;
                ASSERT_EQ(largestOut, std::min(255, static_cast<int>(std::lround(largestIn * 1.2))))
                    << r << "," << g << "," << b;
                // The order of the channels (the hue's sector) is unchanged.
                ASSERT_EQ(r <= g, qRed(out) <= qGreen(out)) << r << "," << g << "," << b;
                ASSERT_EQ(g <= b, qGreen(out) <= qBlue(out)) << r << "," << g << "," << b;
            }
}

TEST(PictureFaces, OddWidthSplitsAtHalfAndDropsTheLastColumn)
{
    // Face columns 0-15 red, mask columns 16-31 black, column 32 white (unused).
    const QImage source = MakeImage(33, 4, [](int x, int) {
        if (x < 16)
            return qRgb(200, 0, 0);
        return x < 32 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    });
    EXPECT_EQ(PictureFaces::FaceWidth(source), 16);
    const QImage up = PictureFaces::WithMask(PictureFaces::FaceColour(source), PictureFaces::FaceMask(source));
    ASSERT_EQ(up.size(), QSize(16, 4));
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(Rgb(up.pixel(x, 2)), qRgb(200, 0, 0));
        EXPECT_EQ(qAlpha(up.pixel(x, 2)), 255) << x; // column 32's white is never part of the mask
    }
}

TEST(PictureFaces, TooNarrowPictureGivesNoFace)
{
    for (const QImage& source : {Filled(1, 10, qRgb(1, 2, 3)), QImage(), Filled(4, 1, 0).copy(0, 0, 4, 0)}) {
        EXPECT_TRUE(PictureFaces::FaceColour(source).isNull());
        EXPECT_TRUE(PictureFaces::FaceMask(source).isNull());
        EXPECT_TRUE(PictureFaces::WithMask(PictureFaces::FaceColour(source), PictureFaces::FaceMask(source)).isNull());
        EXPECT_TRUE(PictureFaces::Hover(QImage()).isNull());
    }
}

TEST(PictureFaces, DefaultPictureIsAWhiteRoundedFrameWithTransparentCorners)
{
    const QImage picture = PictureFaces::DefaultButtonPicture(QSize(16, 16));
    ASSERT_EQ(picture.size(), QSize(32, 16));
    const QImage face = PictureFaces::WithMask(PictureFaces::FaceColour(picture), PictureFaces::FaceMask(picture));
    EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);    // corner outside the rounded outline
    EXPECT_EQ(qAlpha(face.pixel(14, 14)), 0);  // the far corner too
    EXPECT_EQ(Rgb(face.pixel(8, 0)), qRgb(0, 0, 0));  // the outline
    EXPECT_EQ(qAlpha(face.pixel(8, 0)), 255);
    EXPECT_EQ(Rgb(face.pixel(0, 8)), qRgb(0, 0, 0));
    EXPECT_EQ(Rgb(face.pixel(8, 8)), qRgb(255, 255, 255)); // white inside
    EXPECT_EQ(qAlpha(face.pixel(8, 8)), 255);
    EXPECT_TRUE(PictureFaces::DefaultButtonPicture(QSize(0, 16)).isNull());
}

TEST(PictureFaces, DefaultFrameIsOnePixelSmallerThanTheButton)
{
    // The frame is W - 1 by H - 1 pixels: its right and bottom sides lie on column and row
    // W - 2 and H - 2, and the last column and row are outside the mask.
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(24, 16)}) {
        SCOPED_TRACE(size.width());
        const int w = size.width();
        const int h = size.height();
        const QImage picture = PictureFaces::DefaultButtonPicture(size);
        const QImage face = PictureFaces::WithMask(PictureFaces::FaceColour(picture), PictureFaces::FaceMask(picture));
        struct Pixel {
            int x, y;
            QRgb colour;
            int alpha;
        };
        const Pixel pixels[] = {
            {w - 2, h / 2, qRgb(0, 0, 0), 255},        // right side of the frame
            {w / 2, h - 2, qRgb(0, 0, 0), 255},        // bottom side
            {w - 3, h / 2, qRgb(255, 255, 255), 255},  // just inside
            {w - 1, h / 2, qRgb(255, 255, 255), 0},    // last column: outside
            {w / 2, h - 1, qRgb(255, 255, 255), 0},    // last row: outside
        };
        for (const Pixel& p : pixels) {
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
            EXPECT_EQ(Rgb(face.pixel(p.x, p.y)), p.colour);
            EXPECT_EQ(qAlpha(face.pixel(p.x, p.y)), p.alpha);
        }
    }
}

TEST(PictureFaces, MaskedPictureIsCutAtTheCanvasAndTransparentBeyondTheMask)
{
    const QImage picture = Filled(8, 8, qRgb(10, 20, 30));
    const QImage mask = MakeImage(8, 8, [](int x, int) { return x < 4 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); });
    const QImage out = PictureFaces::Masked(picture, mask, QSize(10, 6));
    ASSERT_EQ(out.size(), QSize(10, 6));
    EXPECT_EQ(out.pixel(1, 1), qRgba(10, 20, 30, 255));
    EXPECT_EQ(qAlpha(out.pixel(5, 1)), 0);   // white mask
    EXPECT_EQ(qAlpha(out.pixel(9, 1)), 0);   // beyond the mask
    EXPECT_TRUE(PictureFaces::Masked(QImage(), mask, QSize(10, 6)).isNull());
    EXPECT_TRUE(PictureFaces::Masked(picture, QImage(), QSize(10, 6)).isNull());
}
