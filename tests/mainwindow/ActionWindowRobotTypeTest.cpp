// The robot type menu (one robot of the chosen type, the default of new windows, written to the
// settings) and the servo direction presets.
#include "ViewWindowFixture.h"
#include "ViewPointer.h"

#include "platform/BevelButton.h"
#include "scene3d/view/SceneViewWidget.h"
#include "shared/ZylAction.h"
#include "shared/ZylActionPrefer.h"
#include "widgets/MyPicBtnClass.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QDir>

#include <utility>

using mainwindowtest::ViewWindowFixture;

namespace {

class ActionWindowRobotTypeTest : public ViewWindowFixture {
protected:
    void SetUp() override
    {
        ViewWindowFixture::SetUp();
        robo3D::gDefaultRoboType = 0; // the tables' start does not reset the default type
        robo3D::InstallPreferHooks();
    }
    void TearDown() override
    {
        ZylAction::SetModel3DPreferHandlers({}, {});
        robo3D::gDefaultRoboType = 0;
        ViewWindowFixture::TearDown();
    }
    static QString SettingsFile() { return QDir(robo3D::Model3DFolder()).filePath(robo3D::kPreferFileName); }
};

TEST_F(ActionWindowRobotTypeTest, TheTypeMenuListsTheTypeNames)
{
    robo3D::gRoboName[2] = QStringLiteral("Walker");
    ActionWindow* w = OpenWindow();
    platform::BevelButton* button = w->DirectionBB();
    ASSERT_EQ(button->RowCount(), 4);
    EXPECT_EQ(button->List(0), QStringLiteral("Default Type"));
    EXPECT_EQ(button->List(1), QStringLiteral("Custom Type 1"));
    EXPECT_EQ(button->List(2), QStringLiteral("Walker"));
    EXPECT_EQ(button->List(3), QStringLiteral("Custom Type 3"));
    EXPECT_EQ(button->text(), QStringLiteral("Type"));
    EXPECT_TRUE(button->toolTip().isEmpty());
}

// The rows of the type menu as the button shows it, each with whether it is ticked.
QList<std::pair<QString, bool>> ShownTypeMenu(platform::BevelButton* button)
{
    QList<std::pair<QString, bool>> rows;
    button->click();
    QMenu* menu = button->ShownMenu();
    EXPECT_TRUE(menu) << "the type menu did not show";
    if (!menu)
        return rows;
    for (QAction* row : menu->actions())
        rows.append({row->text(), row->isChecked()});
    menu->close();
    return rows;
}

// The type menu is a menu of commands: it marks no type, neither in a new window (whatever the
// type new windows take) nor after a choice.
TEST_F(ActionWindowRobotTypeTest, TheTypeMenuMarksNoType)
{
    ActionWindow* w = OpenWindow();
    for (const auto& [text, ticked] : ShownTypeMenu(w->DirectionBB()))
        EXPECT_FALSE(ticked) << text.toStdString() << " is ticked in a new window";

    w->DirectionBB()->ChooseRow(2);
    ASSERT_EQ(w->mRoboType, 2);
    for (const auto& [text, ticked] : ShownTypeMenu(w->DirectionBB()))
        EXPECT_FALSE(ticked) << text.toStdString() << " is ticked after a choice";

    ActionWindow* other = OpenWindow(); // a new window takes type 2
    ASSERT_EQ(other->mRoboType, 2);
    const auto rows = ShownTypeMenu(other->DirectionBB());
    ASSERT_EQ(rows.size(), 4);
    for (const auto& [text, ticked] : rows)
        EXPECT_FALSE(ticked) << text.toStdString() << " is ticked in a window of type 2";
    EXPECT_EQ(other->DirectionBB()->text(), QStringLiteral("Type"));
}

TEST_F(ActionWindowRobotTypeTest, ATypeChangeLeavesOneRobotOfTheTypeAndWritesTheSettings)
{
    ActionWindow* w = OpenWindow();
    w->AddRoboBtn_Action(w->AddRoboBtn());
    w->AddRoboBtn_Action(w->AddRoboBtn());
    ASSERT_EQ(w->mRobots.size(), 3u);
    w->mDownN = 5; // a part and a robot under the pointer before the change
    w->mOverN = 2;
    QFile::remove(SettingsFile());

    w->DirectionBB()->ChooseRow(1);

    EXPECT_EQ(w->mRoboType, 1);
    EXPECT_EQ(robo3D::gDefaultRoboType, 1);
    EXPECT_EQ(w->DirectionBB()->toolTip(), QStringLiteral("Custom Type 1"));
    EXPECT_EQ(w->DirectionBB()->text(), QStringLiteral("Type"));
    ASSERT_EQ(w->mRobots.size(), 1u);
    const roboMODEL& robot = *w->mRobots[0];
    EXPECT_EQ(w->mRobo, w->mRobots[0]);
    EXPECT_EQ(w->mSelectN, 0);
    EXPECT_EQ(w->mCntR, 0);
    EXPECT_EQ(w->mDownN, -1);
    EXPECT_EQ(w->mOverN, -1);
    EXPECT_EQ(w->mHeadMotorNum, robot.mHeadMotor);
    EXPECT_EQ(robot.mHeadMotor, robo3D::gHeadMotorUse[1] ? robo3D::gHeadMotorNum[1] : -1);
    EXPECT_EQ(robot.mHipYawUse, robo3D::gHipYawUse[1]);
    ASSERT_EQ(w->RoboBB()->RowCount(), 1);
    EXPECT_EQ(w->RoboBB()->List(0), QStringLiteral("ROBOT#1"));
    EXPECT_EQ(w->RoboBB()->text(), QStringLiteral("ROBOT#1"));
    EXPECT_EQ(robot.mName, QStringLiteral("ROBOT#1"));
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    ASSERT_EQ(scene->Objects()->Count(), 2); // the floor and the new robot
    EXPECT_EQ(scene->Objects()->Item(0), robot.mFloor);
    EXPECT_DOUBLE_EQ(robot.mCameraPos, -27);
    // The new robot keeps its type's standard pose (no servo reset), and the sliders show it.
    for (int s = 0; s < 24; ++s)
        EXPECT_EQ(w->ServoSLD(s)->value(), robo3D::gDefaultPose[1][s]) << "servo " << s;
    EXPECT_EQ(SliderValues(w), JointAngles(robot));

    // The settings file holds the type.
    const QByteArray written = testsupport::ReadAll(SettingsFile());
    ASSERT_FALSE(written.isEmpty());
    robo3D::gDefaultRoboType = 0;
    robo3D::ReadModel3DPrefer();
    EXPECT_EQ(robo3D::gDefaultRoboType, 1);

    // The next window takes the type; the first one keeps its robot.
    ActionWindow* next = OpenWindow();
    EXPECT_EQ(next->mRoboType, 1);
    EXPECT_EQ(next->mRobo->mHipYawUse, robo3D::gHipYawUse[1]);
    EXPECT_EQ(w->mRobots.size(), 1u);
}

TEST_F(ActionWindowRobotTypeTest, TheRebuiltRobotIsPickedAndAddedToAsInAFreshWindow)
{
    ActionWindow* w = OpenWindow();
    w->AddRoboBtn_Action(w->AddRoboBtn());
    w->DirectionBB()->ChooseRow(0);
    w->AddRoboBtn_Action(w->AddRoboBtn());
    ASSERT_EQ(w->mRobots.size(), 2u);
    EXPECT_EQ(w->mRobots[1]->mName, QStringLiteral("ROBOT#2"));
    EXPECT_EQ(w->RoboBB()->List(1), QStringLiteral("ROBOT#2"));
    EXPECT_EQ(*w->mRobots[1]->mBodyPos, scene3d::Vector3D(0, 0, 10));
    EXPECT_EQ(w->RoboSpace()->Scene()->Objects()->Count(), 3);
    w->RoboBB()->ChooseRow(0);
    EXPECT_EQ(w->mRobo, w->mRobots[0]);
}

TEST_F(ActionWindowRobotTypeTest, NoPointerStateOutlivesTheRebuild)
{
    ActionWindow* w = OpenWindow();
    w->AddRoboBtn_Action(w->AddRoboBtn());
    w->AddRoboBtn_Action(w->AddRoboBtn());
    // The pointer rests on robot 3's knee (the target's) when the type changes.
    w->CameraSLD(0)->setValue(90); // from the side: the robots stand side by side
    const QPoint knee = mainwindowtest::PixelOfJoint(w, 2, 3).value();
    w->RoboSpace_MouseMove(w->RoboSpace(), knee.x(), knee.y());
    ASSERT_EQ(w->mOverN, 2);
    ASSERT_EQ(w->mDownN, 3);
    w->DirectionBB()->ChooseRow(0);

    // A wheel before the pointer moves again tilts the camera and bends no joint.
    const std::array<int, 24> pose = SliderValues(w);
    const int tilt = w->CameraSLD(1)->value();
    w->RoboSpace_MouseWheel(w->RoboSpace(), knee.x(), knee.y(), 0, 120);
    EXPECT_EQ(SliderValues(w), pose);
    EXPECT_NE(w->CameraSLD(1)->value(), tilt);

    // A press there finds no robot 3 to make the target.
    w->RoboSpace_MouseDown(w->RoboSpace(), knee.x(), knee.y());
    EXPECT_EQ(w->mSelectN, 0);
    EXPECT_EQ(w->mRobo, w->mRobots[0]);

    // Hovering picks the new robot.
    w->CameraSLD(0)->setValue(0);
    const QPoint newKnee = mainwindowtest::PixelOfJoint(w, 0, 3).value();
    w->RoboSpace_MouseMove(w->RoboSpace(), newKnee.x(), newKnee.y());
    EXPECT_EQ(w->mOverN, 0);
    EXPECT_EQ(w->mDownN, 3);
}

TEST_F(ActionWindowRobotTypeTest, TheNewFloorFollowsTheFloorBox)
{
    ActionWindow* w = OpenWindow();
    w->FloorCB()->setChecked(false);
    w->DirectionBB()->ChooseRow(2);
    const roboMODEL& robot = *w->mRobots[0];
    ASSERT_TRUE(robot.mFloor);
    EXPECT_FALSE(robot.mFloor->Visible());
    EXPECT_FALSE(robot.mFloorVisible);
    EXPECT_FALSE(w->FloorCB()->isChecked());
    w->FloorCB()->setChecked(true);
    EXPECT_TRUE(robot.mFloor->Visible());
}

TEST_F(ActionWindowRobotTypeTest, DirectionPresets)
{
    // Flags of the presets 0 and 1 before their changes, from the table of the robot types.
    const std::array<int, 24> rizu = {1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0};
    struct Case {
        int preset;
        std::function<bool(int)> flag;  // by servo
        std::function<int(int)> reverse; // by servo (the head motor aside)
    };
    const std::vector<Case> cases = {
        {0, [&](int s) { return rizu[static_cast<size_t>(s)] == 1; }, [](int) { return 1; }},
        {1, [&](int s) { return s == 4 ? true : s == 22 ? false : rizu[static_cast<size_t>(s)] == 1; },
         [](int s) { return s == 4 || s == 22 ? -1 : 1; }},
        {2, [](int) { return true; }, [](int) { return 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        ActionWindow* w = OpenWindow();
        ASSERT_EQ(w->mRoboType, 0);
        // Start from the opposite of the expected flags, so every box has to change.
        for (int s = 0; s < 24; ++s) {
            w->mRobo->mMotor[s]->SetDirection(!c.flag(s));
            w->ServoCB(s)->setChecked(!c.flag(s));
            w->mRobo->mMotor[s]->SetReverse(-7.0);
        }
        w->SimulationDirSettingX(c.preset);
        const int head = w->mHeadMotorNum;
        for (int s = 0; s < 24; ++s) {
            const MotorInfoClass& joint = *w->mRobo->mMotor[s];
            EXPECT_EQ(joint.GetDirCmd(), c.flag(s)) << "servo " << s;
            EXPECT_EQ(w->ServoCB(s)->isChecked(), c.flag(s)) << "servo " << s;
            if (s == head)
                EXPECT_EQ(joint.GetReverse(), robo3D::gHeadMotorReverse[0] ? -1 : 1);
            else
                EXPECT_EQ(joint.GetReverse(), c.reverse(s)) << "servo " << s;
        }
    }
}

TEST_F(ActionWindowRobotTypeTest, AnUnknownPresetRefreshesOnlyTheHeadMotorAndTheBoxes)
{
    robo3D::gHeadMotorUse[0] = true;
    robo3D::gHeadMotorNum[0] = 10;
    robo3D::gHeadMotorReverse[0] = true;
    ActionWindow* w = OpenWindow();
    w->mRobo->mMotor[3]->SetDirection(false);
    w->mRobo->mMotor[3]->SetReverse(-1.0);
    w->mRobo->mMotor[10]->SetReverse(1.0);
    w->SimulationDirSettingX(5);
    EXPECT_FALSE(w->mRobo->mMotor[3]->GetDirCmd());
    EXPECT_EQ(w->mRobo->mMotor[3]->GetReverse(), -1);
    EXPECT_FALSE(w->ServoCB(3)->isChecked());
    EXPECT_EQ(w->mRobo->mMotor[10]->GetReverse(), -1);
}

} // namespace
