// The servo panel: group resets, limb copies, grounding and the servo sliders' change handler.
#include "ViewWindowFixture.h"

#include "widgets/MyPicBtnClass.h"

#include <QObject>

#include <vector>

using mainwindowtest::ViewWindowFixture;

namespace {

// These tests drive the panel's entry points directly: DoResetMotor, DoCopyAngle,
// DoChangeGrounding and the slider handler reached through setValue. Results are read from three
// places: the sliders, the robot model in mRobo, and the fake link's task list. Two window flags
// steer what happens: mServoValueSetting stops a slider write from posing the robot, and
// mServoDirectMove decides whether a change leads to a send.
class ActionWindowServoPanelTest : public ViewWindowFixture {
protected:
    // Records the index of every servo slider write that changed a value.
    void Record(ActionWindow* w)
    {
        // Qt emits valueChanged only when the value really differs, so a write of the present
        // value leaves no entry. That is why an order check must first move the sliders elsewhere.
        // With w as context object, the connections end with the window.
        for (int s = 0; s < 24; ++s)
            QObject::connect(w->ServoSLD(s), &QSlider::valueChanged, w, [this, s] { writes.push_back(s); });
    }
    // Puts every slider off the value a reset gives it, without posing the robot.
    static void MoveAllOff(ActionWindow* w)
    {
        ActionWindow::ServoValueSettingGuard setting(*w);
        for (int s = 0; s < 24; ++s) {
            // The cast drops any fraction, as the later comparisons do. A servo with initial angle
            // 150 goes to 151 and the others go to 150, so a following reset has a real change to
            // make on each slider.
            const int initial = static_cast<int>(w->mRobo->mMotor[s]->GetInitialAngle());
            w->ServoSLD(s)->setValue(initial == 150 ? 151 : 150);
        }
    }
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> out;
        // Both ends are included and the direction follows from their order: Range(12, 14) gives
        // 12, 13, 14, while Range(5, 3) gives 5, 4, 3. Equal ends give a single entry.
        for (int s = from; from <= to ? s <= to : s >= to; s += from <= to ? 1 : -1)
            out.push_back(s);
        return out;
    }
    static std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
    {
        // The first list is taken by value, so appending to it leaves the caller's list as it was
        // and calls can be nested.
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    static bool IsRed(QLabel* label) { return label->palette().color(QPalette::WindowText) == QColor(0xFF, 0, 0); }

    // In write order, not sorted. Setting up the sliders after Record fills it too, so it has to
    // be cleared just before the call under test.
    std::vector<int> writes;
};

TEST_F(ActionWindowServoPanelTest, EachResetWritesItsServosInOrderAndMovesItsGroupInLiveDrive)
{
    struct Case {
        int kind;
        std::vector<int> order;
        int group;
        QString labelAtCall;
    };
    const QString other = QStringLiteral("READ_SERVO_WRITE_G6A");
    // Arms are written upwards and legs downwards, the right side before the left. Kinds 1 and 3
    // both send group 3, and kinds 2 and 4 both send group 2, so only the comm label tells a whole
    // side from its arm. Kinds without a label of their own must send the one already set, here
    // other.
    const std::vector<Case> cases = {
        {0, Join(Join(Range(12, 17), Range(6, 11)), Join(Range(23, 18), Range(5, 0))), 0, other},
        {1, Join(Range(12, 17), Range(23, 18)), 3, QStringLiteral("RESET_RIGHT_LIVE_MOVE")},
        {2, Join(Range(6, 11), Range(5, 0)), 2, QStringLiteral("RESET_LEFT_LIVE_MOVE")},
        {3, Range(12, 17), 3, other},
        {4, Range(6, 11), 2, other},
        {5, Range(23, 18), 4, other},
        {6, Range(5, 0), 1, other},
    };
    ActionWindow* w = OpenWindow();
    Record(w);
    w->mServoDirectMove = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The order matters: the sliders are moved first, then the two records are emptied,
        // because the recorder also sees these preparing writes.
        MoveAllOff(w);
        writes.clear();
        link.tasks.clear();
        w->mCommMode = other;
        w->DoResetMotor(c.kind);
        EXPECT_EQ(writes, c.order);
        for (int s : c.order)
            EXPECT_EQ(w->ServoSLD(s)->value(), static_cast<int>(w->mRobo->mMotor[s]->GetInitialAngle()));
        ASSERT_EQ(link.tasks.size(), 1);
        EXPECT_EQ(link.tasks[0].mode, 5);
        EXPECT_EQ(link.tasks[0].value, c.group);
        EXPECT_EQ(link.tasks[0].commMode, c.labelAtCall);
        // The task carries the positions of all 24 servos, not just those of the group. Servos
        // outside it must therefore appear with the off values they still hold.
        for (int s = 0; s < 24; ++s)
            EXPECT_EQ(link.tasks[0].positions[static_cast<size_t>(s)], w->ServoSLD(s)->value());
        // A side's label is for the move just started only.
        EXPECT_EQ(w->mCommMode, c.labelAtCall.startsWith(QLatin1String("RESET")) ? QString() : other);
        EXPECT_FALSE(w->mServoValueSetting);
    }

    // Under the caller's flag the robot and the sliders are reset, nothing goes to the board, and
    // the flag is left set.
    MoveAllOff(w);
    link.tasks.clear();
    // The flag is raised by hand, not through the guard, to stand for a caller that is already in
    // the middle of setting values. A reset that cleared it on return would end the caller's
    // protection early.
    w->mServoValueSetting = true;
    w->DoResetMotor(1);
    EXPECT_TRUE(w->mServoValueSetting);
    EXPECT_TRUE(link.tasks.isEmpty());
    EXPECT_EQ(w->ServoSLD(12)->value(), static_cast<int>(w->mRobo->mMotor[12]->GetInitialAngle()));
    w->mServoValueSetting = false;

    // Without live drive nothing is sent.
    w->mServoDirectMove = false;
    // The sliders are still at mixed values from the last reset, so they are moved off again to
    // give kind 0 something to do. The task list is already empty here, as checked above.
    MoveAllOff(w);
    w->DoResetMotor(0);
    EXPECT_TRUE(link.tasks.isEmpty());
}

TEST_F(ActionWindowServoPanelTest, CopiesWriteTheOtherSidesValuesInTheirOrder)
{
    struct Case {
        int kind;
        bool hipYaw;
        std::vector<int> order;
    };
    // The order column lists the targets, not the sources. With the leg maximum at 4 or 22 the leg
    // copy starts one servo lower and leaves servo 5 or 23 alone; at 5 or 23 that servo is written
    // first. Kinds 1 and 2 are the arm copy followed by the leg copy.
    const std::vector<Case> cases = {
        {3, false, {6, 7, 8}},
        {4, false, {12, 13, 14}},
        {5, false, {4, 3, 2, 1, 0}},
        {5, true, {5, 4, 3, 2, 1, 0}},
        {6, false, {22, 21, 20, 19, 18}},
        {6, true, {23, 22, 21, 20, 19, 18}},
        {1, false, {6, 7, 8, 4, 3, 2, 1, 0}},
        {2, false, {12, 13, 14, 22, 21, 20, 19, 18}},
    };
    ActionWindow* w = OpenWindow();
    Record(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.hipYaw ? " with hip yaw" : ""));
        w->mRobo->mLeftLegMax = c.hipYaw ? 5 : 4;
        w->mRobo->mRightLegMax = c.hipYaw ? 23 : 22;
        std::array<int, 24> before{};
        {
            // Under the guard the robot does not follow these starting values. The joint angles
            // checked at the end of the loop can thus only come from the copy itself.
            ActionWindow::ServoValueSettingGuard setting(*w);
            for (int s = 0; s < 24; ++s) {
                // Each servo gets a value of its own, from 20 for servo 0 to 135 for servo 23, so
                // a copy from the wrong servo shows up.
                before[static_cast<size_t>(s)] = 20 + 5 * s;
                w->ServoSLD(s)->setValue(20 + 5 * s);
            }
        }
        writes.clear();
        w->DoCopyAngle(c.kind);
        EXPECT_EQ(writes, c.order);
        for (int s = 0; s < 24; ++s) {
            const bool copied = std::find(c.order.begin(), c.order.end(), s) != c.order.end();
            // The opposite servo lies 18 away for legs and 6 away for arms: 4 takes from 22, 7
            // from 13, 14 from 8 and 20 from 2. In kind 3, servo 7 changes from 55 to the 85 of
            // servo 13.
            const int from = s < 6 ? s + 18 : s < 12 ? s + 6 : s < 18 ? s - 6 : s - 18;
            EXPECT_EQ(w->ServoSLD(s)->value(), copied ? before[static_cast<size_t>(from)] : before[static_cast<size_t>(s)])
                << "servo " << s;
        }
        // Each copy is a full slider change: the robot follows.
        for (int s : c.order)
            EXPECT_EQ(JointAngles(*w->mRobo)[static_cast<size_t>(s)], w->ServoSLD(s)->value()) << "servo " << s;
    }
}

TEST_F(ActionWindowServoPanelTest, ExactlyOneGroundingButtonIsPressedAndThePressedOneChangesNothing)
{
    ActionWindow* w = OpenWindow();
    auto pressed = [w] {
        return std::array<bool, 3>{w->GroundingBB(0)->Value, w->GroundingBB(1)->Value, w->GroundingBB(2)->Value};
    };
    EXPECT_EQ(pressed(), (std::array<bool, 3>{true, false, false}));
    w->DoChangeGrounding(1, true);
    EXPECT_EQ(pressed(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(w->mRobo->mGrounding, 1);

    // Playback changed the robot's grounding behind the buttons: the pressed one does nothing,
    // another one applies.
    w->mRobo->ChangeGROUNDING(2, false);
    // Button 1 is still down while the robot is at 2, so the handler must decide by the button's
    // state. Deciding by the robot's grounding would set it back to 1 here.
    w->DoChangeGrounding(1, true);
    EXPECT_EQ(w->mRobo->mGrounding, 2);
    EXPECT_EQ(pressed(), (std::array<bool, 3>{false, true, false}));
    w->DoChangeGrounding(0, true);
    EXPECT_EQ(w->mRobo->mGrounding, 0);
    EXPECT_EQ(pressed(), (std::array<bool, 3>{true, false, false}));
}

TEST_F(ActionWindowServoPanelTest, TheSliderHandlerAppliesTheLimits)
{
    // The table below is built on these two limits. Should the defaults change, the test stops
    // here instead of failing in rows that no longer mean what they say.
    ASSERT_EQ(robo3D::gDefaultLimitMin[0][0], 52);
    ASSERT_EQ(robo3D::gDefaultLimitMax[0][0], 120);
    struct Case {
        int value;
        bool beep, fix, setting;
        bool red;
        int final;
        int beeps;
        bool posed;
    };
    // Both limits count as inside, so 120 and 52 stay black and silent. Outside, fix decides
    // between pinning and red text: 121 becomes 120 with fix, or stays 121 in red without it. The
    // beep needs a value left outside, so a pinned 121 gives none. The setting flag stops the
    // posing but neither the pinning nor the colour.
    const std::vector<Case> cases = {
        {120, false, false, false, false, 120, 0, true},
        {121, false, false, false, true, 121, 0, true},
        {121, false, true, false, false, 120, 0, true},
        {40, false, true, false, false, 52, 0, true},
        {121, true, false, false, true, 121, 1, true},
        {121, true, true, false, false, 120, 0, true}, // pinned silently
        {52, true, false, false, false, 52, 0, true},
        {121, false, true, true, false, 120, 0, false}, // under the flag: pinned, not posed
        {30, false, false, true, true, 30, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " beep " << c.beep << " fix " << c.fix << " setting " << c.setting);
        ActionWindow* w = OpenWindow();
        robo3D::gLimitBeep[0] = c.beep;
        robo3D::gLimitFixValue[0] = c.fix;
        // Pressed beforehand so that its release can be seen: a change that poses the robot lets
        // the button go, while one under the flag leaves it down.
        w->MoveReadBB()->SetValue(true);
        const int angleBefore = static_cast<int>(w->mRobo->mMotor[0]->GetAngle());
        // The sound service is shared by the rows of this loop, so the beeps are counted as a
        // difference.
        const int beepsBefore = services.sound.beeps;
        w->mServoValueSetting = c.setting;
        w->ServoSLD(0)->setValue(c.value);
        w->mServoValueSetting = false;
        EXPECT_EQ(w->ServoSLD(0)->value(), c.final);
        EXPECT_EQ(w->ServoST(0)->text(), QString::number(c.final));
        EXPECT_EQ(IsRed(w->ServoST(0)), c.red);
        // The slider handler only arms the timer, and the sound comes when it fires. Firing it by
        // hand avoids waiting, and the check on the mode keeps an unarmed timer from being run.
        if (w->LimitBeepTimer()->GetMode() != platform::Timer::Mode::Off)
            w->LimitBeepTimer()->Fire();
        EXPECT_EQ(services.sound.beeps - beepsBefore, c.beeps);
        EXPECT_EQ(static_cast<int>(w->mRobo->mMotor[0]->GetAngle()), c.posed ? c.final : angleBefore);
        EXPECT_EQ(w->MoveReadBB()->Value, !c.posed);
        delete w;
    }
}

TEST_F(ActionWindowServoPanelTest, BackInsideBeforeTheBeepGivesNoBeep)
{
    ActionWindow* w = OpenWindow();
    robo3D::gLimitBeep[0] = true;
    w->ServoSLD(0)->setValue(121);
    // The beep is delayed, which gives the slider time to come back. Returning to 100 must switch
    // the timer off, or the beep would still sound for a value that is inside again.
    EXPECT_EQ(w->LimitBeepTimer()->GetMode(), platform::Timer::Mode::Single);
    w->ServoSLD(0)->setValue(100);
    EXPECT_EQ(w->LimitBeepTimer()->GetMode(), platform::Timer::Mode::Off);
    EXPECT_EQ(services.sound.beeps, 0);
}

TEST_F(ActionWindowServoPanelTest, AMinimumAboveTheMaximumPinsOnceWithoutRecursing)
{
    ActionWindow* w = OpenWindow();
    robo3D::gLimitFixValue[0] = true;
    robo3D::gDefaultLimitMin[0][3] = 150;
    // With crossed limits no value satisfies both. If the pinned 150 were checked again it would
    // go to 60, then back to 150, and so on without end.
    robo3D::gDefaultLimitMax[0][3] = 60;
    w->ServoSLD(3)->setValue(100); // below the minimum: pinned to 150, which is above the maximum
    EXPECT_EQ(w->ServoSLD(3)->value(), 150);
}

TEST_F(ActionWindowServoPanelTest, ASliderChangeInLiveDriveArmsTheSendOfThatServo)
{
    ActionWindow* w = OpenWindow();
    w->mServoDirectMove = true;
    w->ServoSLD(3)->setValue(w->ServoSLD(3)->value() + 1);
    w->ServoSLD(7)->setValue(w->ServoSLD(7)->value() + 1);
    // There is one number and one single-shot timer for the whole panel, so the later change of
    // servo 7 replaces that of servo 3.
    EXPECT_EQ(w->mServoNumber, 7);
    EXPECT_EQ(w->ServoDirectMoveTimer()->GetMode(), platform::Timer::Mode::Single);

    w->mServoDirectMove = false;
    // The changes above left the timer armed. It is put out by hand so that the last check shows
    // that servo 9 did not arm it.
    w->ServoDirectMoveTimer()->SetMode(platform::Timer::Mode::Off);
    w->ServoSLD(9)->setValue(w->ServoSLD(9)->value() + 1);
    EXPECT_EQ(w->mServoNumber, 7);
    EXPECT_EQ(w->ServoDirectMoveTimer()->GetMode(), platform::Timer::Mode::Off);
}

TEST_F(ActionWindowServoPanelTest, WheelArrowsAndHelpTag)
{
    ActionWindow* w = OpenWindow();
    QSlider* s = w->ServoSLD(12);
    s->setValue(100);
    // The last argument is the vertical movement. Its size does not matter: 120 moves the slider
    // by one, and a vertical part of 0 counts as down.
    EXPECT_TRUE(w->ServoSLD_MouseWheel(s, 0, 0, 0, 120));
    EXPECT_EQ(s->value(), 101);
    w->ServoSLD_MouseWheel(s, 0, 0, 120, 0); // horizontal only: down
    EXPECT_EQ(s->value(), 100);
    s->setValue(190);
    // At 190 neither the wheel nor the up arrow goes further, and below, the down arrow stops at
    // 10 in the same way.
    w->ServoSLD_MouseWheel(s, 0, 0, 0, 1);
    w->ServoLA_Up(w->ServoLA(12));
    EXPECT_EQ(s->value(), 190);
    s->setValue(10);
    w->ServoLA_Down(w->ServoLA(12));
    EXPECT_EQ(s->value(), 10);
    w->ServoLA_Up(w->ServoLA(12));
    EXPECT_EQ(s->value(), 11);
    EXPECT_EQ(w->ServoSLD(5)->toolTip(), QStringLiteral("Angle of No.5 servo motor..."));
}

} // namespace
