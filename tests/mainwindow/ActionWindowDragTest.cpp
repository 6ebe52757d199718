// Limb dragging and wheel stepping: each row of the motion table with a drag and a wheel case,
// the clamp to 10..190, the body step, the camera, Option on the wheel, the wheel's signs as Qt
// gives them, and input that moves nothing.
#include "ViewPointer.h"
#include "ViewWindowFixture.h"

#include "scene3d/view/SceneViewWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <map>

using mainwindowtest::PartOf;
using mainwindowtest::PixelOf;
using mainwindowtest::SceneOf;

namespace {

// A value the motions move: a servo slider 0..23, or the pan (P) or tilt (T) slider.
constexpr int P = 100;
constexpr int T = 101;

struct Wheel {
    int deltaX;
    int deltaY;
    bool option;
};

struct MotionCase {
    int part;
    int dx, dy;                   // the drag
    std::map<int, int> drag;      // value -> change (servo changes of the other motors before
                                  // their rotation sign: see dirOf)
    Wheel wheel;
    std::map<int, int> wheeled;
};

class ActionWindowDragTest : public mainwindowtest::ViewWindowFixture {
protected:
    static int ValueOf(ActionWindow* w, int v)
    {
        if (v == P)
            return w->CameraSLD(0)->value();
        if (v == T)
            return w->CameraSLD(1)->value();
        return w->ServoSLD(v)->value();
    }
    static std::map<int, int> Snapshot(ActionWindow* w)
    {
        std::map<int, int> out;
        for (int v = 0; v < 24; ++v)
            out[v] = ValueOf(w, v);
        out[P] = ValueOf(w, P);
        out[T] = ValueOf(w, T);
        return out;
    }
    // Every servo at 100 and the camera straight: each step of 3 pixels stays inside the limits.
    static void Reset(ActionWindow* w)
    {
        for (int s = 0; s < 24; ++s)
            w->ServoSLD(s)->setValue(100);
        w->CameraSLD(0)->setValue(0);
        w->CameraSLD(1)->setValue(0);
    }
    void Turn(ActionWindow* w, const Wheel& wheel)
    {
        services.modifierKeys.modifiers = wheel.option ? Qt::AltModifier : Qt::NoModifier;
        EXPECT_TRUE(w->RoboSpace_MouseWheel(w->RoboSpace(), 0, 0, wheel.deltaX, wheel.deltaY));
        services.modifierKeys.modifiers = Qt::NoModifier;
    }
    // A press accepted at (x, y) on part n, as the press leaves it.
    static void Press(ActionWindow* w, int n, QPoint at)
    {
        w->mDownN = n;
        w->RoboSpace_MouseMove(w->RoboSpace(), at.x(), at.y()); // records the position
        w->mDownN = n;
    }
};

TEST_F(ActionWindowDragTest, EachRowOfTheMotionTableMovesItsValues)
{
    // Drags move right/down by (dx, dy); a wheel step is a one-pixel drag against its sign.
    const std::vector<MotionCase> cases = {
        {-1, 3, 2, {{P, -3}, {T, -2}}, {0, 1, false}, {{T, 1}}},
        {-1, -4, 0, {{P, 4}}, {0, 1, true}, {{P, 1}}},
        {0, 3, -2, {{0, 3}, {1, 2}}, {1, 0, false}, {{0, -1}}},
        {1, 3, 2, {{4, 3}, {1, -2}}, {0, -1, false}, {{1, -1}}},
        {2, -3, -2, {{4, -3}, {2, 2}}, {0, 5, false}, {{2, 1}}},
        {3, 3, 2, {{4, 3}, {3, -2}}, {0, -3, true}, {{4, 1}}},
        {4, 3, 2, {{3, 3}, {4, -2}}, {-1, 1, false}, {{3, 1}, {4, 1}}},
        {18, 3, -2, {{18, -3}, {19, 2}}, {1, 0, false}, {{18, 1}}},
        {19, 3, 2, {{22, -3}, {19, -2}}, {0, -1, false}, {{19, -1}}},
        {20, -3, 2, {{22, 3}, {20, -2}}, {-2, 0, false}, {{22, -1}}},
        {21, 3, 2, {{22, -3}, {21, -2}}, {0, 2, true}, {{22, 1}}},
        {22, 3, 2, {{21, -3}, {22, -2}}, {1, -1, false}, {{21, 1}, {22, -1}}},
        {6, 3, 2, {{7, 3}, {6, -2}}, {0, 1, false}, {{6, 1}}},
        {7, 3, -2, {{7, 3}, {6, 2}}, {1, 0, false}, {{7, -1}}},
        {8, -3, 2, {{8, -3}, {6, -2}}, {0, -1, true}, {{8, 1}}},
        {12, 3, 2, {{13, -3}, {12, -2}}, {0, 1, false}, {{12, 1}}},
        {13, 3, 2, {{13, -3}, {12, -2}}, {-1, 0, false}, {{13, -1}}},
        {14, -3, -2, {{14, 3}, {12, 2}}, {0, 1, true}, {{14, 1}}},
        // The other motors: no vertical drag; a vertical wheel moves them when there is no
        // horizontal part (changes before the joint's rotation sign).
        {5, 3, 2, {{5, 3}}, {0, 1, false}, {{5, -1}}},
        {9, -3, 2, {{9, -3}}, {1, 1, false}, {{9, -1}}},
        {10, 3, 0, {{10, 3}}, {0, -1, false}, {{10, 1}}},
        {11, 3, 2, {{11, 3}}, {-1, 0, false}, {{11, 1}}},
        {15, 3, 2, {{15, 3}}, {0, 1, true}, {{15, -1}}},
        {16, 3, 2, {{16, 3}}, {1, 0, false}, {{16, -1}}},
        {17, -3, 2, {{17, -3}}, {0, -1, false}, {{17, 1}}},
        {23, 3, 2, {{23, 3}}, {-1, -1, false}, {{23, 1}}},
    };
    ActionWindow* w = OpenWindow();
    std::vector<int> rowsSeen;
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part);
        rowsSeen.push_back(c.part);
        const bool other = c.drag.size() == 1 && c.drag.begin()->first == c.part;
        const int dir = other ? w->mRobo->mMotor[static_cast<size_t>(c.part)]->GetDirection() : 1;
        ASSERT_TRUE(dir == 1 || dir == -1);
        // The drag.
        Reset(w);
        auto before = Snapshot(w);
        Press(w, c.part, {200, 200});
        w->RoboSpace_MouseDrag(w->RoboSpace(), 200 + c.dx, 200 + c.dy);
        auto after = Snapshot(w);
        for (auto& [v, value] : before) {
            const auto it = c.drag.find(v);
            const int change = it == c.drag.end() ? 0 : it->second * (v == c.part ? dir : 1);
            EXPECT_EQ(after[v] - value, change) << "drag, value " << v;
        }
        // The wheel.
        Reset(w);
        before = Snapshot(w);
        w->mDownN = c.part;
        Turn(w, c.wheel);
        after = Snapshot(w);
        for (auto& [v, value] : before) {
            const auto it = c.wheeled.find(v);
            const int change = it == c.wheeled.end() ? 0 : it->second * (v == c.part && other ? dir : 1);
            EXPECT_EQ(after[v] - value, change) << "wheel, value " << v;
        }
    }
    // Every part row but the body (its own test) is in the table.
    std::sort(rowsSeen.begin(), rowsSeen.end());
    rowsSeen.erase(std::unique(rowsSeen.begin(), rowsSeen.end()), rowsSeen.end());
    EXPECT_EQ(rowsSeen.size(), 25u);
}

TEST_F(ActionWindowDragTest, AnOtherMotorFollowsItsRotationSign)
{
    ActionWindow* w = OpenWindow();
    for (bool flag : {false, true}) {
        w->mRobo->mMotor[9]->SetDirection(flag);
        const int dir = w->mRobo->mMotor[9]->GetDirection();
        w->ServoSLD(9)->setValue(100);
        Press(w, 9, {200, 200});
        w->RoboSpace_MouseDrag(w->RoboSpace(), 204, 230);
        EXPECT_EQ(w->ServoSLD(9)->value(), 100 + 4 * dir);
    }
}

TEST_F(ActionWindowDragTest, AServoIsHeldInsideTenTo190AndFollowsBackAtOnce)
{
    ActionWindow* w = OpenWindow();
    // Servo 7 (the left upper arm, dragged sideways) has the default type's full range.
    w->ServoSLD(7)->setValue(185);
    Press(w, 7, {200, 200});
    w->RoboSpace_MouseDrag(w->RoboSpace(), 210, 200);
    EXPECT_EQ(w->ServoSLD(7)->value(), 190);
    w->RoboSpace_MouseDrag(w->RoboSpace(), 209, 200);
    EXPECT_EQ(w->ServoSLD(7)->value(), 189);
    w->ServoSLD(13)->setValue(12);
    Press(w, 13, {200, 200});
    w->RoboSpace_MouseDrag(w->RoboSpace(), 260, 200);
    EXPECT_EQ(w->ServoSLD(13)->value(), 10);
}

TEST_F(ActionWindowDragTest, TheCameraStopsAtItsSliderRanges)
{
    ActionWindow* w = OpenWindow();
    Press(w, -1, {200, 200});
    w->RoboSpace_MouseDrag(w->RoboSpace(), -600, 390);
    EXPECT_EQ(w->CameraSLD(0)->value(), 360);
    EXPECT_EQ(w->CameraSLD(1)->value(), -90);
}

TEST_F(ActionWindowDragTest, ABodyDragMovesTheBodyWithOneReposeAndRedraw)
{
    ActionWindow* w = OpenWindow();
    palette.shown = true;
    const auto before = SliderValues(w);
    const double x = w->mRobo->mBodyPos->X;
    const double y = w->mRobo->mBodyPos->Y;
    const double z = w->mRobo->mBodyPos->Z;
    int turns = 0;
    w->mRobo->mJointTrace = [&](char kind, int32_t joint) { turns += kind == 'T' && joint == 2; };
    Press(w, 24, {200, 200});
    const int updates = SceneOf(w).UpdateCount();
    const int shows = palette.boundTo.size();
    w->RoboSpace_MouseDrag(w->RoboSpace(), 210, 220);
    EXPECT_DOUBLE_EQ(w->mRobo->mBodyPos->X, x - 1.0);
    EXPECT_DOUBLE_EQ(w->mRobo->mBodyPos->Y, y);
    EXPECT_DOUBLE_EQ(w->mRobo->mBodyPos->Z, z - 2.0);
    EXPECT_EQ(SceneOf(w).UpdateCount() - updates, 1);
    EXPECT_EQ(palette.boundTo.size() - shows, 1);
    EXPECT_EQ(SliderValues(w), before);
    // One re-pose: the knee turned as often as one grounding change turns it.
    const int perRepose = turns;
    EXPECT_GT(perRepose, 0);
    turns = 0;
    w->mRobo->ChangeGROUNDING(w->mRobo->mGrounding, false);
    EXPECT_EQ(turns, perRepose);
    // The same position again moves nothing; with the palette closed it is not shown.
    palette.shown = false;
    w->RoboSpace_MouseDrag(w->RoboSpace(), 210, 220);
    EXPECT_EQ(SceneOf(w).UpdateCount() - updates, 1);
    w->mDownN = 25;
    EXPECT_TRUE(w->RoboSpace_MouseWheel(w->RoboSpace(), 0, 0, 1, -1));
    EXPECT_NEAR(w->mRobo->mBodyPos->X, x - 0.9, 1e-9);
    EXPECT_NEAR(w->mRobo->mBodyPos->Z, z - 2.1, 1e-9);
    EXPECT_EQ(palette.boundTo.size() - shows, 1);
}

TEST_F(ActionWindowDragTest, InputThatMovesNothing)
{
    ActionWindow* w = OpenWindow();
    Reset(w);
    const auto before = Snapshot(w);
    const double x = w->mRobo->mBodyPos->X;
    for (int n : {-1, 3, 9, 24}) {
        w->mDownN = n;
        EXPECT_TRUE(w->RoboSpace_MouseWheel(w->RoboSpace(), 5, 5, 0, 0));
        // With Option a purely horizontal wheel is dropped.
        Turn(w, {1, 0, true});
        // A drag event at the recorded position.
        Press(w, n, {150, 150});
        w->RoboSpace_MouseDrag(w->RoboSpace(), 150, 150);
    }
    // A part number no row has.
    for (int n : {26, -2, 1000}) {
        w->mDownN = n;
        Turn(w, {1, 1, false});
        Press(w, n, {150, 150});
        w->RoboSpace_MouseDrag(w->RoboSpace(), 170, 130);
    }
    EXPECT_EQ(Snapshot(w), before);
    EXPECT_DOUBLE_EQ(w->mRobo->mBodyPos->X, x);
}

TEST_F(ActionWindowDragTest, OptionOnTheWheelIsAltOrCtrlAlt)
{
    ActionWindow* w = OpenWindow();
    const std::vector<std::pair<Qt::KeyboardModifiers, std::pair<int, int>>> cases = {
        {Qt::AltModifier, {4, -1}},
        {Qt::ControlModifier | Qt::AltModifier, {4, -1}},
        {Qt::ControlModifier, {3, 1}},
        {Qt::ShiftModifier, {3, 1}},
    };
    for (const auto& [keys, moved] : cases) {
        Reset(w);
        const auto before = Snapshot(w);
        w->mDownN = 3;
        services.modifierKeys.modifiers = keys;
        w->RoboSpace_MouseWheel(w->RoboSpace(), 0, 0, 0, 1);
        services.modifierKeys.modifiers = Qt::NoModifier;
        auto expected = before;
        expected[moved.first] += moved.second;
        EXPECT_EQ(Snapshot(w), expected) << keys.toInt();
    }
}

TEST_F(ActionWindowDragTest, AWheelBeforeThePointerMovedTiltsTheCamera)
{
    ActionWindow* w = OpenWindow();
    const auto before = SliderValues(w);
    w->RoboSpace_MouseWheel(w->RoboSpace(), 0, 0, 0, 1);
    EXPECT_EQ(SliderValues(w), before); // the left ankle (part 0) is left alone
    EXPECT_EQ(w->CameraSLD(1)->value(), 1);
}

TEST_F(ActionWindowDragTest, TheViewsEventsCarryTheDragAndTheWheelWithQtsSigns)
{
    ActionWindow* w = OpenWindow();
    scene3d::SceneViewWidget* view = w->RoboSpace();
    const QPoint at = PixelOf(w, PartOf(w, 0, 3)).value();
    ASSERT_EQ(SceneOf(w).FindObject(at.x(), at.y()), PartOf(w, 0, 3));
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(p), view->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    };
    send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(w->mDownN, 3);
    const int s3 = w->ServoSLD(3)->value();
    // Qt counts a wheel turned toward the user negative: the handler's positive deltaY.
    QWheelEvent down(QPointF(at), view->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &down);
    EXPECT_EQ(w->ServoSLD(3)->value(), s3 + 1);
    QWheelEvent up(QPointF(at), view->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 30), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &up);
    EXPECT_EQ(w->ServoSLD(3)->value(), s3);
    // Press, drag 5 pixels up and release: the hip servo 3 rises by 5.
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(view->cursor().shape(), Qt::ClosedHandCursor);
    send(QEvent::MouseMove, at + QPoint(0, -5), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w->ServoSLD(3)->value(), s3 + 5);
    send(QEvent::MouseButtonRelease, at + QPoint(0, -5), Qt::LeftButton, Qt::NoButton);
    // After the release the pointer hovers again.
    send(QEvent::MouseMove, at + QPoint(0, -9), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w->ServoSLD(3)->value(), s3 + 5);
}

} // namespace
