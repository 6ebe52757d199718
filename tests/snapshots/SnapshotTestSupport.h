#pragma once
// A recording fake of the main window's snapshot side, and a fixture with temporary settings,
// fake services and the snapshot defaults in place.
#include "menus/SnapshotSeam.h"
#include "menus/ZylRobo.h"
#include "model/roboMODEL.h"
#include "snapshots/PoseShotNameWindow.h"
#include "snapshots/files/SnapPoseModule.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace snaptest {

class FakeMainWindow : public QWidget, public SnapshotWindowSide {
public:
    std::shared_ptr<roboMODEL> TargetRobot() override { return robo; }
    QImage ViewPicture(int32_t width, int32_t height) override
    {
        pictureSizes.append(QSize(width, height));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(viewColour);
        return image;
    }
    void DoChangeTargetRobo(int32_t index) override { changedTo.append(index); }
    int32_t GetTargetRoboNumber() override { return number; }

    std::shared_ptr<roboMODEL> robo;
    QColor viewColour = QColor(0, 200, 0);
    QList<QSize> pictureSizes;
    QList<int32_t> changedTo;
    int32_t number = 3;
};

class SnapshotFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SnapPoseModule::ReleaseGlobals();
        SnapPoseModule::InitSnapPose();
        PoseShotNameWindow::SetMoveArranger({});
    }
    void TearDown() override
    {
        if (PoseShotNameWindow* w = PoseShotNameWindow::Existing())
            delete w;
        PoseShotNameWindow::SetMoveArranger({});
        SnapPoseModule::ReleaseGlobals();
    }
    QString PreferPath() const
    {
        return settings.Preferences() + QStringLiteral("/Brenmoor Utilities/ZylSnap/ZylSnap.prf");
    }
    QString SnapFolder() const { return settings.Pictures() + QStringLiteral("/ZylSnap"); }

    static QImage Picture(int width = 200, int height = 200, QColor colour = QColor(0, 0, 255))
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    // Runs `act` on the dialog as soon as its modal loop has started.
    static void WhenDialogOpens(std::function<void(PoseShotNameWindow*)> act)
    {
        QTimer::singleShot(0, [act] {
            if (PoseShotNameWindow* w = PoseShotNameWindow::Existing())
                act(w);
        });
    }

    testsupport::TempSettings settings;
    testsupport::ScopedServices services;
};

// Red enough to be the stamp's red on a blue picture.
inline bool IsRed(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 120;
}

// Red pixels in the rectangle.
inline int RedPixels(const QImage& image, QRect area)
{
    int n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += IsRed(image.pixel(x, y)) ? 1 : 0;
    return n;
}

} // namespace snaptest
