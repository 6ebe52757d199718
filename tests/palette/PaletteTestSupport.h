#pragma once
// The fixture of the palette tests: the part models of the source tree, the robot settings at
// their start values, the real palette link, fresh fake main windows, and everything closed
// again after each test.

#include "FakeMainWindow.h"

#include "palette/PositionWindow.h"
#include "platform/UpDownArrows.h"
#include "platform/ShapeControl.h"
#include "widgets/MyPicBtnClass.h"
#include "support/FakeServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new main window with robots, placed at left, top with the given width.
    FakeMainWindow* NewWindow(int robots = 1, QRect geometry = QRect(100, 50, 600, 400));
    // Opens the palette from the window's body button; the palette it opened.
    PositionWindow* Open(FakeMainWindow* window);
    static PositionWindow* Palette();
    // Runs what was queued (checks after a window's close, deferred deletes).
    static void Settle();

    testsupport::ScopedServices mServices;
    std::vector<std::unique_ptr<FakeMainWindow>> mWindows;
};
