// Playback of a run in a window with two robots: Play, ticks on the fake clock, Pause, the
// position bar, the end of the run, Play again, Kill, and the row's controls in each state.
#include "ViewWindowFixture.h"

#include "platform/BevelButton.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>

using mainwindowtest::ViewWindowFixture;

namespace {

// Line 1 moves (frames 1 to 50), line 11 moves back (frames 51 to 100), then a camera key and a
// grounding marker before a last move (frames 101 to 150); comment lines pad the text so that the
// editor can scroll.
QString Program()
{
    QStringList lines = {QStringLiteral("MOVE G6A,190")};
    for (int i = 2; i <= 10; ++i)
        lines << QStringLiteral("' line %1").arg(i);
    lines << QStringLiteral("MOVE G6A,100") << QStringLiteral("'<--CAMERA 40,10,70-->")
          << QStringLiteral("'<--FOOTGROUNDING LEFT-->") << QStringLiteral("MOVE G6A,190");
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("' padding");
    lines << QStringLiteral("END");
    return lines.join(QLatin1Char('\r'));
}

class ActionWindowPlaybackTest : public ViewWindowFixture {
protected:
    enum class Row { Idle, Playing, Paused, Finished };

    // The controls of the playback row as the state table gives them.
    void ExpectRow(ActionWindow* w, Row row)
    {
        SCOPED_TRACE(static_cast<int>(row));
        const bool playing = row == Row::Playing;
        EXPECT_EQ(w->PlayPB()->isHidden(), playing);
        EXPECT_EQ(w->PausePB()->isHidden(), !playing);
        EXPECT_EQ(w->KillActionPB()->isEnabled(), row != Row::Idle);
        EXPECT_EQ(w->PlaySLD()->isEnabled(), row == Row::Paused || row == Row::Finished);
        EXPECT_EQ(w->mServoValueSetting, playing);
        EXPECT_EQ(w->Timer4()->GetMode(), playing ? platform::Timer::Mode::Multiple : platform::Timer::Mode::Off);
        if (row == Row::Idle) {
            EXPECT_EQ(w->PlaySLD()->maximum(), 100);
            EXPECT_EQ(w->PlaySLD()->value(), 1);
            EXPECT_FALSE(w->mAction);
        } else {
            ASSERT_TRUE(w->mAction);
            EXPECT_EQ(w->PlaySLD()->maximum(), w->mAction->mTotalFrame);
            EXPECT_EQ(w->mAction->mAction, playing);
        }
        if (row == Row::Finished) {
            EXPECT_EQ(w->PlaySLD()->value(), w->PlaySLD()->maximum());
        }
    }
    // One tick 30 ms later.
    void Tick(ActionWindow* w)
    {
        services.clock.Advance(30000);
        w->Timer4()->Fire();
    }
    void TickTo(ActionWindow* w, int frame)
    {
        for (int i = 0; i < 1000 && w->mAction && w->mAction->mLine < frame && w->Timer4()->GetMode() != platform::Timer::Mode::Off; ++i)
            Tick(w);
    }
    static std::array<int, 3> CameraSliders(ActionWindow* w)
    {
        return {w->CameraSLD(0)->value(), w->CameraSLD(1)->value(), w->CameraSLD(2)->value()};
    }
    static std::array<int, 3> CameraOf(const roboMODEL& robot)
    {
        return {static_cast<int>(robot.mCameraPan), static_cast<int>(robot.mCameraTilt), static_cast<int>(robot.mCameraPos + 110)};
    }
};

TEST_F(ActionWindowPlaybackTest, AWalkThroughARun)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(Program());
    w->DoAddRobot(false);
    ASSERT_EQ(w->mRobots.size(), 2u);
    roboMODEL& robot0 = *w->mRobots[0];
    roboMODEL& robot1 = *w->mRobots[1];
    const double robot1Camera = robot1.mCameraPos;
    ExpectRow(w, Row::Idle);

    // Play analyses the text and plays; the sliders stay while it plays.
    w->MoveReadBB()->SetValue(true);
    const auto slidersBefore = SliderValues(w);
    w->PlayPB_Action(w->PlayPB());
    EXPECT_FALSE(w->MoveReadBB()->Value);
    ASSERT_TRUE(w->mAction);
    auto run = w->mAction;
    ASSERT_EQ(run->mTotalFrame, 150);
    ASSERT_EQ(run->mMOVE[51].mLine, 11);
    ASSERT_EQ(run->mMOVE[140].mGrounding, 2);
    ExpectRow(w, Row::Playing);

    TickTo(w, 60);
    ASSERT_EQ(run->mLine, 60);
    EXPECT_EQ(w->PlaySLD()->value(), 60);
    EXPECT_EQ(w->InfoST()->text(), QStringLiteral("1.77秒"));
    EXPECT_EQ(SliderValues(w), slidersBefore);
    EXPECT_EQ(JointAngles(robot0), JointAngles(robot1)); // both robots take the frame
    EXPECT_EQ(static_cast<int>(robot0.mMotor[0]->GetAngle()), static_cast<int>(run->mMOVE[60].mRobo[0]));
    const int caretWhilePlaying = w->MoveEF()->SelStart();

    // Pause at a frame of line 11 (index 11: the twelfth line, as the status says).
    w->PausePB_Action(w->PausePB());
    EXPECT_EQ(w->InfoST()->text(), QStringLiteral("Stoped at line #12"));
    EXPECT_EQ(w->MoveEF()->SelStart(), w->MoveEF()->CharPosAtLineNum(11));
    EXPECT_EQ(w->MoveEF()->ScrollPosition(), 7);
    EXPECT_EQ(SliderValues(w), JointAngles(*w->mRobo));
    EXPECT_EQ(w->ServoSLD(0)->value(), static_cast<int>(run->mMOVE[60].mRobo[0]));
    EXPECT_EQ(CameraSliders(w), CameraOf(robot0));
    ExpectRow(w, Row::Paused);
    EXPECT_NE(caretWhilePlaying, w->MoveEF()->SelStart());

    // The user moves the bar to frame 51.
    w->MoveReadBB()->SetValue(true);
    w->PlaySLD()->setValue(51);
    EXPECT_FALSE(w->MoveReadBB()->Value);
    EXPECT_EQ(w->InfoST()->text(), QStringLiteral("12行 / 1.50秒"));
    EXPECT_EQ(w->MoveEF()->SelStart(), w->MoveEF()->CharPosAtLineNum(11));
    EXPECT_EQ(run->mLine, 51);
    EXPECT_EQ(w->ServoSLD(0)->value(), static_cast<int>(run->mMOVE[51].mRobo[0]));
    ExpectRow(w, Row::Paused);

    // Play on to the end: every robot takes the grounding of the last frames; only robot 0's
    // camera follows the run.
    w->PlayPB_Action(w->PlayPB());
    ExpectRow(w, Row::Playing);
    TickTo(w, 1000);
    EXPECT_EQ(robot0.mGrounding, 2);
    EXPECT_EQ(robot1.mGrounding, 2);
    EXPECT_DOUBLE_EQ(robot1.mCameraPos, robot1Camera);
    EXPECT_DOUBLE_EQ(robot0.mCameraPan, run->mMOVE[150].mCamera[0]);
    EXPECT_EQ(w->InfoST()->text(), QStringLiteral("4.47秒"));
    EXPECT_EQ(w->ServoSLD(0)->value(), 190);
    EXPECT_EQ(CameraSliders(w), CameraOf(robot0));
    ExpectRow(w, Row::Finished);

    // Play again starts the same run from frame 1; an edit in between changes nothing.
    w->MoveEF()->SetText(QStringLiteral("MOVE G6A,20\rEND"));
    w->PlayPB_Action(w->PlayPB());
    EXPECT_EQ(w->mAction, run);
    EXPECT_EQ(run->mTotalFrame, 150);
    Tick(w);
    EXPECT_LE(run->mLine, 2);
    ExpectRow(w, Row::Playing);

    // A robot-bar change during play clears the flag; the next tick still moves only the bar.
    const int caret = w->MoveEF()->SelStart();
    w->RoboBB()->ChooseRow(1);
    EXPECT_EQ(w->mRobo, w->mRobots[1]);
    Tick(w);
    Tick(w);
    EXPECT_EQ(w->MoveEF()->SelStart(), caret);
    EXPECT_TRUE(w->InfoST()->text().endsWith(QStringLiteral("秒")));
    EXPECT_FALSE(w->InfoST()->text().contains(QStringLiteral("行")));
    EXPECT_TRUE(w->mServoValueSetting);

    // A camera reset dot works during play, though the slider only shows its label.
    robot0.mCameraPan = 33;
    w->CameraDV_MouseDown(w->CameraDV(0), 0, 0, 0);
    EXPECT_DOUBLE_EQ(robot0.mCameraPan, 0);
    robot0.mCameraPos = -50;
    w->CameraDEFAULT_MouseDown(w->CameraDEFAULT(), 0, 0, 0);
    EXPECT_DOUBLE_EQ(robot0.mCameraPos, -30);

    // Kill drops the run.
    w->KillActionPB_Action(w->KillActionPB());
    ExpectRow(w, Row::Idle);
}

// Kill during play leaves the robots where the run put them; the sliders, their labels and the
// camera sliders then show that pose, as after Pause, without a send in live drive.
TEST_F(ActionWindowPlaybackTest, AfterKillTheSlidersShowThePoseOnScreen)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(Program());
    const auto slidersBefore = SliderValues(w);
    const auto cameraBefore = CameraSliders(w);
    w->mServoDirectMove = true;
    w->PlayPB_Action(w->PlayPB());
    TickTo(w, 120); // past the camera key, in the middle of the last move
    const int atKill = static_cast<int>(w->mAction->mMOVE[static_cast<size_t>(w->mAction->mLine)].mRobo[0]);
    ASSERT_NE(atKill, slidersBefore[0]);
    link.tasks.clear();

    w->KillActionPB_Action(w->KillActionPB());
    ExpectRow(w, Row::Idle);
    EXPECT_EQ(static_cast<int>(w->mRobo->mMotor[0]->GetAngle()), atKill); // the robot stays
    EXPECT_EQ(SliderValues(w), JointAngles(*w->mRobo));
    EXPECT_EQ(w->ServoSLD(0)->value(), atKill);
    EXPECT_EQ(w->ServoST(0)->text(), QString::number(atKill));
    EXPECT_EQ(CameraSliders(w), CameraOf(*w->mRobots[0]));
    EXPECT_NE(CameraSliders(w), cameraBefore);
    EXPECT_EQ(w->ServoDirectMoveTimer()->GetMode(), platform::Timer::Mode::Off);
    EXPECT_TRUE(link.tasks.isEmpty());

    // The sliders pose the robot again from the pose on screen.
    w->ServoSLD(0)->setValue(atKill + 1);
    EXPECT_EQ(static_cast<int>(w->mRobo->mMotor[0]->GetAngle()), atKill + 1);
}

// The line the editor's caret stands on, counted from 1 as the status line counts.
int CaretLine(ActionWindow* w)
{
    return w->MoveEF()->textCursor().blockNumber() + 1;
}

// The number in the status line: "Stoped at line #N" after Pause, "N行 / t秒" after a move of
// the bar; 0 when there is none.
int StatusLine(ActionWindow* w)
{
    static const QRegularExpression number(QStringLiteral("^(?:Stoped at line #)?([0-9]+)"));
    const QRegularExpressionMatch match = number.match(w->InfoST()->text());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Pause, and a move of the bar while paused, put the caret at the start of the program line the
// status line names (the frame's recorded line, from 1 as the status counts: its mLine + 1), and
// scroll that line to 4 lines below the top (as far as the text scrolls). The cases pause and
// move the bar in the first segment and in later ones, and far enough down to scroll.
TEST_F(ActionWindowPlaybackTest, PauseAndTheBarPutTheCaretOnTheLineTheStatusNames)
{
    struct Case {
        const char* what;
        QStringList lines;
        int pauseFrame; // playback runs to this frame, then Pause
        int barFrame;   // then the bar is moved to this frame
    };
    QStringList padded = {QStringLiteral("' walk")};
    for (int i = 0; i < 12; ++i)
        padded << QStringLiteral("' padding");
    padded << QStringLiteral("MOVE G6A,190") << QStringLiteral("MOVE G6A,100") << QStringLiteral("MOVE G6A,190")
           << QStringLiteral("END");
    for (int i = 0; i < 40; ++i)
        padded << QStringLiteral("' more padding");
    const std::vector<Case> cases = {
        {"one move on the first line", {QStringLiteral("MOVE G6A,190"), QStringLiteral("END")}, 20, 40},
        {"comments before two moves",
         {QStringLiteral("' a"), QStringLiteral("' b"), QStringLiteral("MOVE G6A,190"), QStringLiteral("MOVE G6A,100"),
          QStringLiteral("END")},
         70, 20},
        {"three moves, no END", {QStringLiteral("MOVE G6A,190"), QStringLiteral("MOVE G6A,100"),
                                 QStringLiteral("MOVE G6A,150"), QStringLiteral("' end")}, 80, 120},
        {"lines far down, the editor scrolled", padded, 70, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionWindow* w = OpenWindow();
        w->MoveEF()->SetText(c.lines.join(QLatin1Char('\r')));
        w->MoveEF()->SetSelStart(0);
        w->PlayPB_Action(w->PlayPB());
        ASSERT_TRUE(w->mAction);
        const auto run = w->mAction;
        ASSERT_GE(run->mTotalFrame, std::max(c.pauseFrame, c.barFrame));
        const auto lineOf = [&run](int frame) { return run->mMOVE[static_cast<size_t>(frame)].mLine + 1; };
        TickTo(w, c.pauseFrame);

        w->PausePB_Action(w->PausePB());
        const int paused = lineOf(run->mLine);
        EXPECT_EQ(StatusLine(w), paused) << w->InfoST()->text().toStdString();
        EXPECT_EQ(CaretLine(w), paused);
        EXPECT_EQ(w->MoveEF()->SelStart(), w->MoveEF()->CharPosAtLineNum(paused - 1)); // at its start
        EXPECT_EQ(w->MoveEF()->SelLength(), 0);
        EXPECT_EQ(w->MoveEF()->ScrollPosition(), std::max(0, paused - 1 - 4));

        w->PlaySLD()->setValue(c.barFrame);
        const int moved = lineOf(c.barFrame);
        EXPECT_EQ(StatusLine(w), moved) << w->InfoST()->text().toStdString();
        EXPECT_EQ(CaretLine(w), moved);
        EXPECT_EQ(w->MoveEF()->SelStart(), w->MoveEF()->CharPosAtLineNum(moved - 1));
        EXPECT_EQ(w->MoveEF()->ScrollPosition(), std::max(0, moved - 1 - 4));
        CloseAllWindows();
        Settle();
    }
}

TEST_F(ActionWindowPlaybackTest, PauseAndTheBarLeaveARunWithoutFramesAlone)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(QStringLiteral("END"));
    w->PlayPB_Action(w->PlayPB());
    ASSERT_TRUE(w->mAction);
    EXPECT_EQ(w->mAction->mTotalFrame, 0);
    w->PausePB_Action(w->PausePB());
    EXPECT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Multiple);
    Tick(w); // the end of a run without frames
    EXPECT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Off);
    EXPECT_FALSE(w->PlaySLD()->isEnabled());
    EXPECT_TRUE(w->PausePB()->isHidden());
    EXPECT_FALSE(w->mServoValueSetting);
}

// Play of a program that makes no frames says so in the status line, in a text that fits it,
// at the first press and at the next; a program with frames never hears it.
TEST_F(ActionWindowPlaybackTest, PlayOfAProgramWithoutFramesSaysSoInTheStatusLine)
{
    const QStringList programs = {QStringLiteral("END"), QStringLiteral("' nothing but a comment"),
                                  QStringLiteral("A = 1\rB = A + 1\rEND")};
    for (const QString& program : programs) {
        SCOPED_TRACE(program.toStdString());
        ActionWindow* w = OpenWindow();
        w->MoveEF()->SetText(program);
        QLabel* status = w->InfoST();
        for (int press = 0; press < 2; ++press) {
            w->PlayPB_Action(w->PlayPB());
            ASSERT_TRUE(w->mAction);
            EXPECT_EQ(w->mAction->mTotalFrame, 0);
            EXPECT_EQ(status->text(), ActionWindow::kNoFramesToPlay());
            Tick(w); // the end of the run keeps the text
            EXPECT_EQ(status->text(), ActionWindow::kNoFramesToPlay());
            EXPECT_FALSE(w->PlayPB()->isHidden());
            EXPECT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Off);
        }
        EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->contentsRect().width());
        CloseAllWindows();
        Settle();
    }

    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(QStringLiteral("MOVE G6A,190\rEND"));
    w->PlayPB_Action(w->PlayPB());
    TickTo(w, 1000);
    EXPECT_NE(w->InfoST()->text(), ActionWindow::kNoFramesToPlay());
    EXPECT_TRUE(w->InfoST()->text().endsWith(QStringLiteral("秒")));
}

TEST_F(ActionWindowPlaybackTest, AFailingAnalysisLeavesTheRowIdle)
{
    ActionWindow* w = OpenWindow();
    w->mRobo.reset(); // a run needs a robot: its creation fails
    EXPECT_ANY_THROW(w->PlayPB_Action(w->PlayPB()));
    ExpectRow(w, Row::Idle);
}

} // namespace
