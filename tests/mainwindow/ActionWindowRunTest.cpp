// Starting and dropping a simulation run on the fake clock: a new run is analysed once from the
// robots' initial state, a paused run goes on, an ended one starts again from frame 1 after a
// reset, edits wait for Kill, and nothing of a run's start reaches the real robot.
#include "ViewWindowFixture.h"

#include "mainwindow/definition/MoveAnaWheel.h"
#include "mainwindow/program/RobotInfoClass.h"
#include "platform/Services.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <functional>

using mainwindowtest::ViewWindowFixture;

namespace {

// 150 frames: three moves of servo 0 at the default speed.
const QString kProgram = QStringLiteral("MOVE G6A,190\rMOVE G6A,100\rMOVE G6A,190\rEND");

// A block of two robots, robot 1 with servo 3 at 150.
QString TwoRobotBlock()
{
    QString move0 = QStringLiteral("MOVE G24"), move1 = QStringLiteral("MOVE G24");
    for (int s = 0; s < 24; ++s) {
        move0 += QStringLiteral(",100");
        move1 += s == 3 ? QStringLiteral(",150") : QStringLiteral(",100");
    }
    return QStringLiteral("'<--ROBOTINITIALSTATE-->\r'\t<--SCREEN 400-->\r'\t<--COUNT 2-->\r"
                          "'\t<--ROBOT -->\r'\t\t<--NAME R0-->\r'\t\t<--") + move0 + QStringLiteral("-->\r'\t<--/ROBOT-->\r"
                          "'\t<--ROBOT -->\r'\t\t<--NAME R1-->\r'\t\t<--") + move1 + QStringLiteral("-->\r'\t<--/ROBOT-->\r"
                          "'<--/ROBOTINITIALSTATE-->\r");
}

// A clock whose time moves on each time it is read, so that the analysis lets the event pump run.
class RunningClock : public testsupport::FakeClock {
public:
    int64_t Ticks() override
    {
        micro += 100000;
        return FakeClock::Ticks();
    }
};

class ActionWindowRunTest : public ViewWindowFixture {
protected:
    // Runs body with the running clock installed.
    static void WithRunningClock(const std::function<void()>& body)
    {
        RunningClock clock;
        platform::ClockService* old = platform::Services::Install(&clock);
        body();
        platform::Services::Install(old);
    }
    void Tick(ActionWindow* w)
    {
        services.clock.Advance(30000);
        w->Timer4()->Fire();
    }
    void TickToEnd(ActionWindow* w)
    {
        for (int i = 0; i < 2000 && w->Timer4()->GetMode() != platform::Timer::Mode::Off; ++i)
            Tick(w);
    }
    void TickTo(ActionWindow* w, int frame)
    {
        for (int i = 0; i < 2000 && w->mAction && w->mAction->mLine < frame; ++i)
            Tick(w);
    }
    static void Play(ActionWindow* w) { w->PlayPB_Action(w->PlayPB()); }
    static std::array<int, 24> InitialAngles(const roboMODEL& robot)
    {
        std::array<int, 24> v{};
        for (int s = 0; s < 24; ++s)
            v[static_cast<size_t>(s)] = static_cast<int>(robot.mMotor[static_cast<size_t>(s)]->GetInitialAngle());
        return v;
    }
};

TEST_F(ActionWindowRunTest, ANewRunIsAnalysedFromTheInitialAnglesAndPlays)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(kProgram);
    roboMODEL& robot = *w->mRobo;
    w->ServoSLD(3)->setValue(60); // the run starts from the initial angles, not from this
    ASSERT_EQ(JointAngles(robot)[3], 60);

    // The analysis shows its text and turns the busy wheel while it works.
    QString infoDuring;
    bool wheelTurning = false;
    services.pump.onPump = [&] {
        infoDuring = w->InfoST()->text();
        wheelTurning = w->MoveAnaCA()->IsTurning();
    };
    WithRunningClock([w] { Play(w); });
    services.pump.onPump = nullptr;
    EXPECT_EQ(infoDuring, QStringLiteral("     Analizing...Please wait for a while."));
    EXPECT_TRUE(wheelTurning);
    EXPECT_FALSE(w->MoveAnaCA()->IsTurning());

    ASSERT_TRUE(w->mAction);
    EXPECT_TRUE(w->mAction->Analysed());
    EXPECT_EQ(w->mAction->mTotalFrame, 150);
    EXPECT_TRUE(w->mAction->mAction);
    EXPECT_LE(w->mAction->mLine, 1);
    EXPECT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Multiple);
    EXPECT_EQ(w->InfoST()->text(), QString());
    EXPECT_EQ(SliderValues(w), InitialAngles(robot));
    EXPECT_EQ(JointAngles(robot), InitialAngles(robot));
    EXPECT_EQ(static_cast<int>(w->mAction->mMOVE[1].mRobo[3]), InitialAngles(robot)[3]);
    EXPECT_EQ(services.pump.pumpsWithUserInput, 0);

    // Play while it plays changes nothing.
    const auto run = w->mAction;
    TickTo(w, 20);
    w->DoAction();
    EXPECT_EQ(w->mAction, run);
    EXPECT_EQ(run->mLine, 20);
}

TEST_F(ActionWindowRunTest, WithABlockEveryRobotTakesItAndTheRunIsTheLastRobots)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(TwoRobotBlock() + kProgram);
    w->mInfo = std::make_shared<RobotInfoClass>(w->MoveEF()->Text());
    ASSERT_TRUE(w->mInfo->mExist);
    Play(w);
    ASSERT_EQ(w->mRobots.size(), 2u);
    EXPECT_EQ(w->mRobo, w->mRobots[1]);
    EXPECT_EQ(w->mRobots[1]->mName, QStringLiteral("R1"));
    ASSERT_TRUE(w->mAction);
    // The run starts from robot 1's pose (servo 3 at 150; the program leaves servo 3 alone).
    EXPECT_EQ(static_cast<int>(w->mAction->mMOVE[1].mRobo[3]), 150);
    EXPECT_EQ(static_cast<int>(w->mAction->mMOVE[150].mRobo[3]), 150);
    EXPECT_EQ(static_cast<int>(w->mRobots[0]->mMotor[3]->GetAngle()), 100);
}

TEST_F(ActionWindowRunTest, APausedRunGoesOnWithoutAReset)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(kProgram);
    Play(w);
    const auto run = w->mAction;
    TickTo(w, 50);
    w->PausePB_Action(w->PausePB());
    ASSERT_EQ(run->mLine, 50);
    w->ServoSLD(3)->setValue(60); // a change while paused poses the robot
    const auto pausedPose = JointAngles(*w->mRobo);
    ASSERT_EQ(pausedPose[3], 60);

    Play(w);
    EXPECT_EQ(w->mAction, run);
    EXPECT_EQ(run->mLine, 50);
    EXPECT_TRUE(run->mAction);
    EXPECT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Multiple);
    EXPECT_EQ(JointAngles(*w->mRobo), pausedPose); // not reset
    Tick(w);
    Tick(w);
    EXPECT_GE(run->mLine, 50);
    EXPECT_LE(run->mLine, 52);
}

TEST_F(ActionWindowRunTest, AnEndedRunStartsAgainAtFrameOneAfterAResetAndEditsWaitForKill)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(kProgram);
    Play(w);
    const auto run = w->mAction;
    TickToEnd(w);
    ASSERT_FALSE(run->mAction);
    ASSERT_EQ(run->mLine, 150);
    w->ServoSLD(3)->setValue(60);
    ASSERT_EQ(JointAngles(*w->mRobo)[3], 60);

    // The edited text is not analysed: the same run starts again.
    w->MoveEF()->SetText(QStringLiteral("MOVE G6A,20\rEND"));
    Play(w);
    EXPECT_EQ(w->mAction, run);
    EXPECT_EQ(run->mTotalFrame, 150);
    EXPECT_EQ(run->mLine, 1);
    EXPECT_EQ(JointAngles(*w->mRobo), InitialAngles(*w->mRobo));
    EXPECT_EQ(SliderValues(w), InitialAngles(*w->mRobo));
    EXPECT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Multiple);

    // A run moved back to frame 1 by its bar starts there after a reset too.
    for (int i = 0; i < 5; ++i)
        Tick(w);
    w->PausePB_Action(w->PausePB());
    ASSERT_GT(run->mLine, 1);
    w->PlaySLD()->setValue(1);
    ASSERT_EQ(run->mLine, 1);
    w->ServoSLD(3)->setValue(70);
    Play(w);
    EXPECT_EQ(w->mAction, run);
    EXPECT_EQ(JointAngles(*w->mRobo)[3], InitialAngles(*w->mRobo)[3]);

    // After Kill the edited text makes the next run.
    w->DoKillAction();
    Play(w);
    ASSERT_TRUE(w->mAction);
    EXPECT_NE(w->mAction, run);
    EXPECT_LT(w->mAction->mTotalFrame, 150);
}

TEST_F(ActionWindowRunTest, SpeedConversionWorksOnACopyOfTheText)
{
    const QString program = QStringLiteral("SPEED 1\rMOVE G6A,190\rMOVE G6A,100\rEND");
    int frames[2] = {0, 0};
    for (const bool max1 : {false, true}) {
        ActionWindow* w = OpenWindow();
        w->mIsMax1 = max1;
        w->MoveEF()->SetText(program);
        Play(w);
        ASSERT_TRUE(w->mAction);
        frames[max1] = w->mAction->mTotalFrame;
        EXPECT_EQ(w->MoveEF()->Text(), program);
        if (max1) {
            // The same frames as a run made from the converted text.
            RoboActionClass expected(w->mRobo.get(), nullptr);
            expected.Analize(w->ReverseSpeedValue(program));
            EXPECT_EQ(frames[1], expected.mTotalFrame);
        }
    }
    EXPECT_LT(frames[1], frames[0]);
}

TEST_F(ActionWindowRunTest, DoKillActionLeavesTheRowIdle)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(kProgram);
    Play(w);
    TickTo(w, 30);
    ASSERT_EQ(w->PlaySLD()->maximum(), 150);
    w->DoKillAction();
    EXPECT_FALSE(w->mAction);
    EXPECT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Off);
    EXPECT_FALSE(w->PlayPB()->isHidden());
    EXPECT_TRUE(w->PausePB()->isHidden());
    EXPECT_FALSE(w->KillActionPB()->isEnabled());
    EXPECT_EQ(w->PlaySLD()->value(), 1);
    EXPECT_EQ(w->PlaySLD()->maximum(), 100);
    EXPECT_FALSE(w->PlaySLD()->isEnabled());
    EXPECT_FALSE(w->mServoValueSetting);
    // The sliders pose the target robot again.
    w->ServoSLD(3)->setValue(61);
    EXPECT_EQ(JointAngles(*w->mRobo)[3], 61);
}

// A run cut by a bound keeps its reason readable for its whole life: in full in the status
// line's help tag, in short in the status line at the start, and again after Pause and at the
// end; the help tag goes with the run.
TEST_F(ActionWindowRunTest, ACutRunKeepsItsReasonReadable)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(QStringLiteral("MOVE G6A,190\rDELAY 99999999999\rMOVE G6A,100"));
    Play(w);
    ASSERT_TRUE(w->mAction);
    ASSERT_EQ(w->mAction->Cut(), RoboActionClass::CutReason::Frames);
    const QString whole = w->mAction->CutMessage();
    const QString note = w->mAction->CutNote();
    ASSERT_TRUE(whole.contains(QStringLiteral("120000"))) << whole.toStdString();
    ASSERT_TRUE(note.contains(QStringLiteral("120000"))) << note.toStdString();
    EXPECT_EQ(w->InfoST()->text(), note);
    EXPECT_EQ(w->InfoST()->toolTip(), whole);
    EXPECT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Multiple); // what was read plays

    // While it plays the status line shows the time; the help tag keeps the reason.
    TickTo(w, 40);
    EXPECT_TRUE(w->InfoST()->text().endsWith(QStringLiteral("秒"))) << w->InfoST()->text().toStdString();
    EXPECT_EQ(w->InfoST()->toolTip(), whole);

    // Pause: the stop line, then the reason.
    w->PausePB_Action(w->PausePB());
    EXPECT_TRUE(w->InfoST()->text().startsWith(w->kStopedAtLlineA())) << w->InfoST()->text().toStdString();
    EXPECT_TRUE(w->InfoST()->text().endsWith(note)) << w->InfoST()->text().toStdString();
    EXPECT_EQ(w->InfoST()->toolTip(), whole);

    // The end: the time of the last frame, then the reason.
    Play(w);
    for (int i = 0; i < 50 && w->Timer4()->GetMode() != platform::Timer::Mode::Off; ++i) {
        services.clock.Advance(600'000'000); // ten minutes a tick: past the long delay
        w->Timer4()->Fire();
    }
    ASSERT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Off);
    EXPECT_EQ(w->mAction->mLine, 120000);
    EXPECT_TRUE(w->InfoST()->text().startsWith(QStringLiteral("3599.97秒"))) << w->InfoST()->text().toStdString();
    EXPECT_TRUE(w->InfoST()->text().endsWith(note)) << w->InfoST()->text().toStdString();
    EXPECT_EQ(w->InfoST()->toolTip(), whole);

    // Kill drops the run and its reason; a run read to its end has none.
    w->KillActionPB_Action(w->KillActionPB());
    EXPECT_TRUE(w->InfoST()->toolTip().isEmpty());
    w->MoveEF()->SetText(kProgram);
    Play(w);
    EXPECT_TRUE(w->InfoST()->text().isEmpty());
    EXPECT_TRUE(w->InfoST()->toolTip().isEmpty());
}

// Every text the status line shows for a cut run fits the status line with the fonts the system
// gives, for each bound at its real size: the short reason alone, after the longest stop line
// and after the time of the last frame.
TEST_F(ActionWindowRunTest, TheCutTextsFitTheStatusLine)
{
    const struct {
        const char* name;
        QString program;
        RoboActionClass::CutReason reason;
    } cases[] = {
        {"frames", QStringLiteral("MOVE G6A,190\rDELAY 99999999999\rMOVE G6A,100"), RoboActionClass::CutReason::Frames},
        {"segments", QStringLiteral("L:\rDELAY 1\rGOTO L"), RoboActionClass::CutReason::Segments},
        {"lines", QStringLiteral("L:\rGOTO L"), RoboActionClass::CutReason::Lines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActionWindow* w = OpenWindow();
        w->MoveEF()->SetText(c.program);
        Play(w);
        ASSERT_TRUE(w->mAction);
        ASSERT_EQ(w->mAction->Cut(), c.reason);
        QLabel* status = w->InfoST();
        // The status line's width in the layout, whatever the window's width now.
        const int room = std::min(status->contentsRect().width(), 323 - 2 * status->margin());
        const QFontMetrics metrics(status->font());
        const QString note = w->mAction->CutNote();
        const QString texts[] = {
            note,
            w->kStopedAtLlineA() + QStringLiteral("99999") + w->kStopedAtLlineB() + QStringLiteral(" · ") + note,
            QStringLiteral("3599.97秒 · ") + note,
        };
        for (const QString& text : texts)
            EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString() << " in " << room << " px of "
                                                             << status->font().family().toStdString();
        CloseAllWindows();
        Settle();
    }
}

TEST_F(ActionWindowRunTest, ARunStartSendsNothingToTheRobotInLiveDrive)
{
    for (const bool block : {false, true}) {
        SCOPED_TRACE(block);
        ActionWindow* w = OpenWindow();
        w->MoveEF()->SetText(block ? TwoRobotBlock() + kProgram : kProgram);
        if (block)
            w->mInfo = std::make_shared<RobotInfoClass>(w->MoveEF()->Text());
        w->mServoDirectMove = true;
        w->ServoSLD(3)->setValue(60); // armed before the run
        w->mServosChangedSinceSend = {3, 4};
        link.tasks.clear();

        Play(w);
        EXPECT_EQ(link.tasks.size(), 0);
        EXPECT_EQ(w->ServoDirectMoveTimer()->GetMode(), platform::Timer::Mode::Off);
        EXPECT_TRUE(w->mServosChangedSinceSend.empty());
        w->ServoDirectMoveTimer()->Fire(); // even a late tick of the live drive finds nothing to send
        EXPECT_EQ(link.tasks.size(), 0);

        // The restart after the end resets the robots again, still without a send.
        TickToEnd(w);
        w->mServosChangedSinceSend = {5};
        Play(w);
        EXPECT_EQ(w->mAction->mLine, 1);
        EXPECT_EQ(link.tasks.size(), 0);
        EXPECT_EQ(w->ServoDirectMoveTimer()->GetMode(), platform::Timer::Mode::Off);
        EXPECT_TRUE(w->mServosChangedSinceSend.empty());
        w->ServoDirectMoveTimer()->Fire(); // even a late tick of the live drive finds nothing to send
        EXPECT_EQ(link.tasks.size(), 0);
        CloseAllWindows();
        Settle();
    }
}

TEST_F(ActionWindowRunTest, ClosingTheWindowDuringTheAnalysisLeavesTheRunWithoutItsWheel)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(kProgram);
    w->mPrevSave = kProgram; // saved: the close asks nothing
    std::shared_ptr<RoboActionClass> run;
    services.pump.onPump = [&] {
        if (run)
            return;
        run = w->mAction;
        w->close();
        EXPECT_TRUE(w->IsClosed());
        EXPECT_EQ(run->mChasing, nullptr);
    };
    WithRunningClock([w] { Play(w); });
    services.pump.onPump = nullptr;
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->Analysed());
    EXPECT_EQ(run->mTotalFrame, 150);
    EXPECT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Off); // a closed window plays nothing
    Settle();
}

} // namespace
