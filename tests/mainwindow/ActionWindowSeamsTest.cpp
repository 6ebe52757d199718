// What the window offers the palette and the controller link, what it does with the robots it
// holds, and which drops it takes.
#include "MainWindowFixture.h"
#include "ViewWindowFixture.h"

#include "menus/ControllerSeam.h"
#include "menus/MenuBar1.h"
#include "menus/MenuRouter.h"
#include "menus/PaletteSeam.h"
#include "menus/SnapshotSeam.h"
#include "menus/ZylRobo.h"
#include "model/roboMODEL.h"
#include "platform/ResourcesFolder.h"
#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

using mainwindowtest::MainWindowFixture;

namespace {

// A controller link that records the tasks it is asked for.
class RecordingLink : public ControllerLink {
public:
    // All three overloads record the mode and the value only. The angles and the text are dropped,
    // so a test can compare the tasks as plain pairs.
    void DoComm(int32_t mode, int32_t value) override { tasks.append({mode, value}); }
    void DoComm(int32_t mode, int32_t value, const std::array<int32_t, 24>&) override { tasks.append({mode, value}); }
    void DoComm(int32_t mode, int32_t value, const QString&) override { tasks.append({mode, value}); }
    // Kept in call order, so that comparing the whole list also checks the sequence and that
    // nothing else was asked for.
    QList<std::pair<int32_t, int32_t>> tasks;
};

class ActionWindowSeamsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first; the recorders are in place before a test opens its first
        // window.
        MainWindowFixture::SetUp();
        PaletteLink::Install(&palette);
        ControllerLink::Install(&link);
    }
    void TearDown() override
    {
        // The base tear-down runs while the recorders are still installed. They are members of
        // this fixture and are destroyed with it, so both links are set to null before that; a
        // pointer left installed would dangle into the next test.
        MainWindowFixture::TearDown();
        PaletteLink::Install(nullptr);
        ControllerLink::Install(nullptr);
    }
    mainwindowtest::ViewRecordingPalette palette;
    RecordingLink link;
};

TEST_F(ActionWindowSeamsTest, TheWindowIsFoundThroughEverySeam)
{
    ActionWindow* w = NewWindow();
    // Each Of() gets the window as a plain argument and must return its matching base part. The
    // casts give the expected address, which for a class with several bases can differ from the
    // address of the window itself.
    EXPECT_EQ(LinkWindowSide::Of(w), static_cast<LinkWindowSide*>(w));
    EXPECT_EQ(PaletteWindowSide::Of(w), static_cast<PaletteWindowSide*>(w));
    EXPECT_EQ(SnapshotWindowSide::Of(w), static_cast<SnapshotWindowSide*>(w));
    EXPECT_EQ(MainWindowHost::Of(w), static_cast<MainWindowHost*>(w));
    EXPECT_EQ(PaletteWindowSide::Of(w)->Window(), w);
    EXPECT_EQ(LinkWindowSide::Of(w)->CommMode(), "");
    w->mCommMode = "READ_SERVO_WRITE_G6A";
    // The mode is read from the window at the time of the call: the same seam gave an empty mode
    // two lines earlier.
    EXPECT_EQ(LinkWindowSide::Of(w)->CommMode(), "READ_SERVO_WRITE_G6A");
    EXPECT_EQ(PaletteWindowSide::Of(w)->Robots().size(), 1u); // robot 0 of the view's set-up
    EXPECT_EQ(PaletteWindowSide::Of(w)->TargetRobot(), w->mRobo);
}

TEST_F(ActionWindowSeamsTest, ThePaletteClosesWithTheLastWindowOnly)
{
    ActionWindow* one = NewWindow();
    ActionWindow* two = NewWindow();
    // The recorder's flag is set by hand, so the test needs no body button to get a shown palette.
    palette.shown = true;
    one->close();
    Settle();
    EXPECT_EQ(palette.closes, 0);
    EXPECT_TRUE(palette.shown);
    two->close();
    Settle();
    EXPECT_EQ(palette.closes, 1);
    EXPECT_FALSE(palette.shown);
}

TEST_F(ActionWindowSeamsTest, AnActivatedWindowTakesAShownPalette)
{
    ActionWindow* one = NewWindow();
    ActionWindow* two = NewWindow();
    // The handler is called directly, so the test does not depend on the platform really
    // activating a window. The active window is recorded in either case; only the binding of the
    // palette depends on whether it is shown.
    one->Event_Activate();
    EXPECT_TRUE(palette.boundTo.isEmpty()); // no palette shown: none is opened
    EXPECT_EQ(ZylRobo::gActiveWindow[0], one);
    palette.shown = true;
    two->Event_Activate();
    ASSERT_EQ(palette.boundTo.size(), 1);
    EXPECT_EQ(palette.boundTo[0], two);
    EXPECT_EQ(ZylRobo::gActiveWindow[0], two);
}

TEST_F(ActionWindowSeamsTest, TheControllerMenuAsksTheLinkForTheDirections)
{
    ActionWindow* w = NewWindow();
    menus::MenuRouter::Refresh(w);
    EXPECT_FALSE(*w->Handlers().Invoke("ControlWriteDirection", -1));
    EXPECT_FALSE(*w->Handlers().Invoke("ControlReadDirection", -1));
    // The write direction asks for mode 6 and the read direction for mode 7, both with value 0.
    // The pairs stand in the order of the two calls above.
    const QList<std::pair<int32_t, int32_t>> expected = {{6, 0}, {7, 0}};
    EXPECT_EQ(link.tasks, expected);
}

// These tests look into the robots themselves, so the fixture points the resources folder at the
// source tree and runs robo3D::Init() before a window is opened. The override has to come before
// Init(), and it is taken back only after the base tear-down.
class RobotWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        platform::ResourcesFolder::SetOverride(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
        robo3D::Init();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        platform::ResourcesFolder::SetOverride(QString());
    }
    // The window's first robot, built by its view when it opens.
    std::shared_ptr<roboMODEL> AddRobot(ActionWindow* w)
    {
        // A gtest ASSERT can't be used in a function that returns a value, so an empty list is
        // recorded as a failure and null is returned. Nothing is added here; the caller shares the
        // robot the window already has.
        EXPECT_FALSE(w->mRobots.empty());
        return w->mRobots.empty() ? nullptr : w->mRobots[0];
    }
};

TEST_F(RobotWindowTest, ChangedPreferencesReachTheFirstRobot)
{
    ActionWindow* w = NewWindow();
    auto robot = AddRobot(w);
    scene3d::SceneView* scene = w->RoboSpace()->Scene();
    ASSERT_GT(scene->Objects()->Count(), 0);
    const auto oldFloor = scene->Objects()->Item(0);
    robo3D::gHasBracketColor = true;
    robo3D::gBracketColor = QColor(0x12, 0x34, 0x56);
    // Read after the globals are set, so the rise checked below comes from
    // ApplyPreferenceChanges() and not from the assignments.
    const int before = scene->UpdateCount();

    w->ApplyPreferenceChanges(true, true);
    EXPECT_NE(scene->Objects()->Item(0), oldFloor); // a new floor in the floor's place
    EXPECT_TRUE(robot->mHasBracketColor);            // the changed bracket setting, before the rebuild
    EXPECT_EQ(robot->mBracketColor, QColor(0x12, 0x34, 0x56));
    EXPECT_GT(scene->UpdateCount(), before);

    // Nothing changed: the robot keeps what it has.
    robo3D::gBracketColor = QColor(0x65, 0x43, 0x21);
    const auto floor = scene->Objects()->Item(0);
    // The global colour already differs from the robot's. With both flags false the robot must
    // still have 0x12, 0x34, 0x56, which shows that the robot holds a copy and does not read the
    // global.
    w->ApplyPreferenceChanges(false, false);
    EXPECT_EQ(scene->Objects()->Item(0), floor);
    EXPECT_EQ(robot->mBracketColor, QColor(0x12, 0x34, 0x56));
}

TEST_F(RobotWindowTest, ARobotOnlyTheWindowHoldsGoesWithIt)
{
    ActionWindow* w = NewWindow();
    // Only a weak pointer is kept: the shared pointer that AddRobot() returns ends with this
    // statement, so the test itself does not keep the robot alive.
    std::weak_ptr<roboMODEL> robot = AddRobot(w);
    ASSERT_FALSE(robot.expired());
    EXPECT_EQ(w->GetTargetRoboNumber(), 0);
    // lock() makes a shared owner for this one comparison, and it is gone before the window is
    // deleted.
    EXPECT_EQ(PaletteWindowSide::Of(w)->TargetRobot(), robot.lock());
    // Deleted directly, so the destructor has finished when the next line runs. An expired pointer
    // then means that no other owner, such as a global list or the palette, has kept the robot.
    delete w;
    EXPECT_TRUE(robot.expired());
}

TEST_F(ActionWindowSeamsTest, TheWindowAndItsEditorTakeTheirOwnDrops)
{
    ActionWindow* w = NewWindow();
    const QString bas = MakeFile("walk.bas");
    const QString jpeg = MakeFile("pose.jpg", "\xff\xd8\xff\xd9");
    struct Case {
        const char* what;
        QWidget* target;
        std::function<void(QMimeData&)> fill;
        bool accepted;
    };
    auto text = [](QMimeData& d) { d.setText("MOVE G24,100"); };
    // The inner lambda captures the path by copy, because it is called later in the loop, when
    // file() has long returned.
    auto file = [](const QString& path) { return [path](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(path)}); }; };
    const std::vector<Case> cases = {
        {"text onto the window", w, text, true},
        {"a JPEG file onto the window", w, file(jpeg), true},
        {"a program file onto the window", w, file(bas), false},
        {"a program file onto the editor", w->MoveEF()->viewport(), file(bas), true},
        // The editor leaves it to the window, which takes pictures.
        {"a JPEG file onto the editor", w->MoveEF()->viewport(), file(jpeg), true},
        {"a JPEG file onto the view", w->RoboSpace(), file(jpeg), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QMimeData data;
        test.fill(data);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event starts unaccepted, so an accepted result can only come from a widget that took
        // it. For the program file onto the window it must stay that way.
        enter.setAccepted(false);
        // sendEvent() delivers at once and the event does not own its data, so the local QMimeData
        // only has to outlive this call. Qt offers a drag that a widget leaves unaccepted to its
        // parents up to the window.
        QCoreApplication::sendEvent(test.target, &enter);
        EXPECT_EQ(enter.isAccepted(), test.accepted);
    }
    // A picture dropped onto the editor never lands in the text as its name.
    const QString before = w->MoveEF()->Text();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(jpeg)});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->MoveEF()->viewport(), &drop);
    // The whole text is compared, so a path or a URL inserted at any place would be noticed.
    EXPECT_EQ(w->MoveEF()->Text(), before);
}

} // namespace
