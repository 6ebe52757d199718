// Where a window the app places itself goes: the first place offered whose whole frame lies in
// the areas given (the monitor of the window it belongs to), else the first moved the least into
// the area it overlaps most; which monitor a window belongs on.
#include "platform/FramesOnScreen.h"

#include <gtest/gtest.h>

namespace {

using platform::FramesOnScreen;

TEST(FramesOnScreenChooseTest, TheFirstPlaceWhoseWholeFrameFitsElseTheFirstMovedIn)
{
    const QSize content(160, 80);
    const QMargins frame(2, 20, 2, 2); // the frame: 164 x 102, the content 2 in and 20 down
    const QList<QRect> oneScreen = {QRect(0, 40, 1280, 984)}; // a 40-pixel panel along the top
    const QList<QRect> twoMonitors = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)};
    const QList<QRect> unequal = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 600)};
    struct Case {
        const char* what;
        QList<QPoint> places;
        QList<QRect> areas;
        QPoint expected;
    };
    const Case cases[] = {
        {"fits where asked", {{100, 100}}, oneScreen, {100, 100}},
        {"the title bar under the panel", {{100, 50}}, oneScreen, {100, 60}},
        {"off the right edge, the other side fits", {{1200, 300}, {900, 300}}, oneScreen, {900, 300}},
        {"no place fits: the first is moved in", {{1200, 300}, {-100, 300}}, oneScreen, {1280 - 2 - 160, 300}},
        {"the frame exactly at the edges stays", {{1280 - 2 - 160, 1024 - 2 - 80}}, oneScreen,
         {1280 - 2 - 160, 1024 - 2 - 80}},
        {"one pixel past the bottom", {{100, 1024 - 2 - 80 + 1}}, oneScreen, {100, 1024 - 2 - 80}},
        {"across two monitors side by side stays", {{1200, 100}}, twoMonitors, {1200, 100}},
        {"above the top of the right monitor", {{1500, 5}}, twoMonitors, {1500, 20}},
        {"below the lower monitor's bottom: into the one it overlaps most", {{1300, 550}}, unequal,
         {1300, 600 - 2 - 80}},
        {"on no monitor: into the nearest", {{3000, 100}}, twoMonitors, {2560 - 2 - 160, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FramesOnScreen::Choose(c.places, content, frame, c.areas), c.expected);
    }
}

TEST(FramesOnScreenChooseTest, AFrameLargerThanTheAreaShowsItsTopLeft)
{
    const QList<QRect> small = {QRect(0, 24, 1024, 576)}; // 1024 x 600 less a panel
    // The main window: 800 x 668 of content in a frame of 802 x 689.
    const QMargins frame(1, 20, 1, 1);
    EXPECT_EQ(FramesOnScreen::Choose({{300, 200}}, QSize(800, 668), frame, small), QPoint(1024 - 802 + 1, 44));
    EXPECT_EQ(FramesOnScreen::Choose({{-50, -50}}, QSize(2000, 2000), frame, small), QPoint(1, 44));
}

// A frame read while the window manager's extents are still on their way can be smaller than
// the content (a frame of one pixel): it never lets a window pass the monitor's edge.
TEST(FramesOnScreenChooseTest, AFrameSmallerThanItsContentStillKeepsTheContentInside)
{
    const QList<QRect> monitor = {QRect(0, 0, 1280, 1024)};
    const QMargins shrunk(0, 0, -159, -63); // a 1 x 17 frame around 160 x 80 of content
    EXPECT_EQ(FramesOnScreen::Choose({{1270, 320}, {938, 320}}, QSize(160, 80), shrunk, monitor), QPoint(938, 320));
    EXPECT_EQ(FramesOnScreen::Choose({{1270, 320}}, QSize(160, 80), shrunk, monitor), QPoint(1280 - 160, 320));
}

// The monitor a window belongs on: the one its window's frame overlaps most, the nearest when it
// overlaps none; a window is placed whole inside it, never across into the next.
TEST(FramesOnScreenChooseTest, TheMonitorOfTheWindowItBelongsTo)
{
    const QRect left(0, 0, 1280, 1024);
    const QRect right(1280, 0, 1024, 768);
    const QRect below(0, 1024, 1280, 1024);
    const QList<QRect> monitors = {left, right, below};
    struct Case {
        const char* what;
        QRect window;
        QRect expected;
    };
    const Case cases[] = {
        {"wholly on the second", QRect(1400, 100, 600, 400), right},
        {"across the boundary, mostly on the first", QRect(900, 100, 600, 400), left},
        {"across the boundary, mostly on the second", QRect(1200, 100, 600, 400), right},
        {"mostly on the lower one", QRect(100, 900, 600, 400), below},
        {"on none: the nearest", QRect(2600, 100, 100, 100), right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FramesOnScreen::AreaFor(c.window, monitors), c.expected);
    }
    // Beside a window at the first monitor's right edge: the place across the boundary is not
    // taken, the other side is.
    EXPECT_EQ(FramesOnScreen::Choose({{1270, 100}, {900, 100}}, QSize(160, 80), QMargins(), {left}), QPoint(900, 100));
}

TEST(FramesOnScreenChooseTest, NoAreaOrNoPlace)
{
    EXPECT_EQ(FramesOnScreen::Choose({{-5000, 7}}, QSize(10, 10), QMargins(), {}), QPoint(-5000, 7));
    EXPECT_EQ(FramesOnScreen::Choose({}, QSize(10, 10), QMargins(), {QRect(0, 0, 100, 100)}), QPoint());
}

} // namespace
