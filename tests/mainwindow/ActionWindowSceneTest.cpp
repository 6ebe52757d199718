// The scene settings of a window: the floor and debug-cube boxes, the sky colour, the ambient
// light and the camera timer.
#include "ViewWindowFixture.h"

#include "platform/ShapeControl.h"
#include "scene3d/view/SceneViewWidget.h"

#include <QCheckBox>

using mainwindowtest::ViewWindowFixture;

namespace {

// Each test opens windows of its own, changes a control through its setter or calls the handler
// directly, and then reads the result back from that window's scene, robot 0 or the control
// itself. The scene's update count is read just before a change, so that a higher count afterwards
// shows that this change asked for a redraw.
class ActionWindowSceneTest : public ViewWindowFixture {};

TEST_F(ActionWindowSceneTest, TheFloorBoxHidesAndShowsTheSameFloor)
{
    ActionWindow* w = OpenWindow();
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    const scene3d::ElementPtr floor = scene->Objects()->Item(0);
    // The floor is item 0 of the scene's objects and the same object robot 0 holds. It is kept
    // here so that the later checks can tell a floor shown again from a floor built again.
    ASSERT_EQ(floor, w->mRobots[0]->mFloor);
    const scene3d::Vector3D body = *w->mRobo->mBodyPos;
    ASSERT_TRUE(w->FloorCB()->isChecked());
    ASSERT_TRUE(floor->Visible());

    int updates = scene->UpdateCount();
    w->FloorCB()->setChecked(false); // the box's handler runs as on a click
    EXPECT_FALSE(floor->Visible());
    EXPECT_FALSE(w->mRobots[0]->mFloorVisible);
    EXPECT_GT(scene->UpdateCount(), updates);

    updates = scene->UpdateCount();
    w->FloorCB()->setChecked(true);
    EXPECT_EQ(scene->Objects()->Item(0), floor);
    EXPECT_TRUE(floor->Visible());
    EXPECT_TRUE(w->mRobots[0]->mFloorVisible);
    EXPECT_GT(scene->UpdateCount(), updates);
    // Hiding works on the floor's visible flag and not on the list: the count is still 2, the
    // floor and robot 0.
    EXPECT_EQ(scene->Objects()->Count(), 2);
    EXPECT_EQ(*w->mRobo->mBodyPos, body);
}

TEST_F(ActionWindowSceneTest, AFloorBuiltAnewFollowsTheBox)
{
    ActionWindow* w = OpenWindow();
    w->FloorCB()->setChecked(false);
    w->mRobots[0]->SetFloor(true); // as after a floor change in the preferences
    // Item 0 is looked up after the rebuild, so the check sees the floor that is in the scene now.
    EXPECT_FALSE(w->RoboSpace()->Scene()->Objects()->Item(0)->Visible());
}

TEST_F(ActionWindowSceneTest, TheDebugCubeIsPerWindow)
{
    ActionWindow* first = OpenWindow();
    first->CubeCB()->setChecked(true);
    EXPECT_TRUE(first->RoboSpace()->Scene()->DebugCube());
    // The second window opens while the first one's cube is on; a setting shared between windows
    // would show up here.
    ActionWindow* second = OpenWindow();
    EXPECT_FALSE(second->CubeCB()->isChecked());
    EXPECT_FALSE(second->RoboSpace()->Scene()->DebugCube());
    first->CubeCB()->setChecked(false);
    EXPECT_FALSE(first->RoboSpace()->Scene()->DebugCube());
}

TEST_F(ActionWindowSceneTest, TheSkySwatchPicksTheSkyColour)
{
    const QColor start(0xC8, 0xC8, 0xFF);
    struct Case {
        const char* name;
        QColor picked; // invalid: cancelled
        QColor sky;
    };
    // A default QColor is invalid, which is how the faked colour dialog reports a cancel. The sky
    // and the swatch must then both keep the start colour.
    const std::vector<Case> cases = {{"confirmed", QColor(0x10, 0x20, 0x30), QColor(0x10, 0x20, 0x30)},
                                     {"cancelled", QColor(), start}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionWindow* w = OpenWindow();
        scene3d::SceneView* scene = w->RoboSpace()->Scene();
        ASSERT_EQ(scene->SkyColor(), start);
        ASSERT_EQ(w->SkyRT()->FillColor(), start);
        const int updates = scene->UpdateCount();
        services.desktop.pickedColour = c.picked;
        EXPECT_FALSE(w->SkyRT_MouseDown(w->SkyRT(), 3, 4, 0)); // no drag follows
        EXPECT_EQ(scene->SkyColor(), c.sky);
        EXPECT_EQ(w->SkyRT()->FillColor(), c.sky);
        // One line covers both cases: a valid pick must raise the update count, and a cancelled
        // one must leave it where it was.
        EXPECT_EQ(scene->UpdateCount() > updates, c.picked.isValid());
        EXPECT_TRUE(services.messages.shown.isEmpty());
    }
    // A new window starts with the default sky.
    EXPECT_EQ(OpenWindow()->RoboSpace()->Scene()->SkyColor(), start);
}

TEST_F(ActionWindowSceneTest, TheSkySwatchShowsThePointingFingerWhileThePointerIsOverIt)
{
    ActionWindow* w = OpenWindow();
    w->SkyRT_MouseEnter(w->SkyRT());
    EXPECT_EQ(w->SkyRT()->cursor().shape(), Qt::PointingHandCursor);
    w->SkyRT_MouseExit(w->SkyRT());
    EXPECT_EQ(w->SkyRT()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ActionWindowSceneTest, TheAmbientLightStaysAtFiftyUntilTheSliderMoves)
{
    ActionWindow* w = OpenWindow();
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    // The slider and its label start at 60 while the scene has 50: the slider's starting value
    // does not reach the scene. The first move, to 35, brings all three together.
    EXPECT_EQ(scene->AmbientLight(), 50);
    EXPECT_EQ(w->AmbientSlider()->value(), 60);
    EXPECT_EQ(w->StaticText2()->text(), QStringLiteral("60"));

    w->AmbientSlider()->setValue(35);
    EXPECT_EQ(scene->AmbientLight(), 35);
    EXPECT_EQ(w->StaticText2()->text(), QStringLiteral("35"));
}

TEST_F(ActionWindowSceneTest, TheCameraTimerIsNeverStartedAndPutsTheCameraBack)
{
    ActionWindow* w = OpenWindow();
    EXPECT_EQ(w->Timer3()->GetMode(), platform::Timer::Mode::Off);
    // The sliders are moved away from their rest values 0, 0 and 80 first, otherwise the handler's
    // reset could not be seen.
    w->CameraSLD(0)->setValue(40);
    w->CameraSLD(1)->setValue(-20);
    w->CameraSLD(2)->setValue(60);
    w->Timer3_Action(w->Timer3());
    EXPECT_EQ(w->CameraSLD(0)->value(), 0);
    EXPECT_EQ(w->CameraSLD(1)->value(), 0);
    EXPECT_EQ(w->CameraSLD(2)->value(), 80);
    const roboMODEL& zero = *w->mRobots[0];
    EXPECT_DOUBLE_EQ(zero.mCameraPan, 0);
    EXPECT_DOUBLE_EQ(zero.mCameraTilt, 0);
    // The zoom slider goes from 60 (distance -50) back to 80, and that change sets -30. It is not
    // the -27 a new window starts with, although the slider shows 80 there too.
    EXPECT_DOUBLE_EQ(zero.mCameraPos, -30); // zoom 80 stands for distance 80 - 110
}

} // namespace
