// The 3D view of a shown main window draws once for a burst of servo changes made before its
// next frame: the changes ask for a redraw each, and the view coalesces them.
#include "../ViewWindowFixture.h"

#include "scene3d/view/SceneCanvas.h"
#include "scene3d/view/SceneViewWidget.h"

#include <QElapsedTimer>
#include <QSlider>
#include <QTest>

using mainwindowtest::ViewWindowFixture;

namespace {

class ViewPaintTest : public ViewWindowFixture {
protected:
    // Runs the event loop until done() holds or ms have passed; answers done().
    static bool RunUntil(const std::function<bool()>& done, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QTest::qWait(5);
        return done();
    }
};

TEST_F(ViewPaintTest, ABurstOfServoChangesBeforeTheNextFrameDrawsOnce)
{
    ActionWindow* w = OpenWindow();
    auto* canvas = qobject_cast<scene3d::SceneCanvas*>(w->RoboSpace()->Canvas());
    if (!canvas)
        GTEST_SKIP() << "OpenGL is not available here: " << w->RoboSpace()->UnavailableMessage().toStdString();
    int paints = 0;
    QObject::connect(canvas, &scene3d::SceneCanvas::Painted, [&paints] { ++paints; });
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(RunUntil([&] { return paints > 0; }, 5000)) << "the view never drew";
    QTest::qWait(200); // let the first frames settle
    paints = 0;

    const roboMODEL& robot = *w->mRobots[0];
    const auto before = JointAngles(robot);
    for (int s : {0, 1, 2, 3, 4, 6, 7, 8})
        w->ServoSLD(s)->setValue(w->ServoSLD(s)->value() + 5);
    EXPECT_NE(JointAngles(robot), before); // every change posed the robot at once
    EXPECT_EQ(paints, 0);                  // ...but nothing drew inside the burst

    ASSERT_TRUE(RunUntil([&] { return paints > 0; }, 5000)) << "the burst never drew";
    QTest::qWait(300);
    EXPECT_EQ(paints, 1);
}

} // namespace
