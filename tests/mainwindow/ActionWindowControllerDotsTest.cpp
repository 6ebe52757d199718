// The controller dots and live drive: which exchange each press hands the controller link, the
// two Option modes with the borders that show them, the read labels, and the live-drive send of
// every servo changed since the last send.
#include "ViewWindowFixture.h"

#include "menus/ControllerSeam.h"
#include "platform/ShapeControl.h"
#include "widgets/MyActionFieldClass.h"

#include <QTest>

#include <optional>
#include <vector>

using mainwindowtest::ViewWindowFixture;

namespace {

enum class Family { Move, On, Off, Read, Status };
enum class Keys { None, Alt, CtrlAlt };

const char* NameOf(Family f)
{
    switch (f) {
    case Family::Move: return "ServoMoveOV";
    case Family::On: return "ServoOnOV";
    case Family::Off: return "ServoOffOV";
    case Family::Read: return "ReadServoOV";
    case Family::Status: return "ServoStatusOV";
    }
    return "";
}

class ActionWindowControllerDotsTest : public ViewWindowFixture {
protected:
    static platform::ShapeControl* Dot(ActionWindow* w, Family f, int i)
    {
        switch (f) {
        case Family::Move: return w->ServoMoveOV(i);
        case Family::On: return w->ServoOnOV(i);
        case Family::Off: return w->ServoOffOV(i);
        case Family::Read: return w->ReadServoOV(i);
        case Family::Status: return w->ServoStatusOV();
        }
        return nullptr;
    }
    static bool Press(ActionWindow* w, Family f, int i)
    {
        platform::ShapeControl* d = Dot(w, f, i);
        switch (f) {
        case Family::Move: return w->ServoMoveOV_MouseDown(d, 5, 5, 0);
        case Family::On: return w->ServoOnOV_MouseDown(d, 5, 5, 0);
        case Family::Off: return w->ServoOffOV_MouseDown(d, 5, 5, 0);
        case Family::Read: return w->ReadServoOV_MouseDown(d, 5, 5, 0);
        case Family::Status: return w->ServoStatusOV_MouseDown(d, 5, 5, 0);
        }
        return false;
    }
    void HoldKeys(Keys k)
    {
        services.modifierKeys.modifiers = k == Keys::None  ? Qt::NoModifier
                                          : k == Keys::Alt ? Qt::AltModifier
                                                           : (Qt::ControlModifier | Qt::AltModifier);
    }
    // The look of a dot that shows its family's mode, or the plain look.
    static void ExpectBorder(platform::ShapeControl* dot, bool modeOn)
    {
        EXPECT_EQ(dot->BorderColor(), modeOn ? QColor(0xFF, 0xFF, 0x00) : QColor(0, 0, 0)) << dot->objectName().toStdString();
        EXPECT_EQ(dot->BorderWidth(), modeOn ? 2 : 1) << dot->objectName().toStdString();
    }
    // Sets every slider to a value of its own, inside every servo's limits, under the window's
    // flag (no live drive).
    static std::array<int32_t, 24> DistinctSliders(ActionWindow* w)
    {
        std::array<int32_t, 24> values{};
        ActionWindow::ServoValueSettingGuard setting(*w);
        for (int s = 0; s < 24; ++s) {
            values[static_cast<size_t>(s)] = 90 + s;
            w->ServoSLD(s)->setValue(90 + s);
        }
        return values;
    }
    QStringList Sent() const
    {
        QStringList out;
        for (const auto& t : link.tasks)
            out << QStringLiteral("%1,%2,%3").arg(t.mode).arg(t.value).arg(t.text);
        return out;
    }
};

TEST_F(ActionWindowControllerDotsTest, EachPressStartsItsExchangeOrSwitchesItsMode)
{
    struct Call {
        int mode;
        int group;
        bool positions; // the 24-value form with the slider values
    };
    struct Row {
        Family family;
        int index;
        Keys keys;
        std::optional<Call> call;
        bool result;
        bool liveDrive; // the modes after the press
        bool writeData;
        const char* commMode; // after the press; "PENDING" stands for the value before it
    };
    const char* kept = "PENDING";
    const std::vector<Row> rows = {
        // Move: a plain press sends the sliders with the dot's group, in either mode.
        {Family::Move, 0, Keys::None, Call{5, 0, true}, false, false, false, kept},
        {Family::Move, 4, Keys::None, Call{5, 4, true}, false, false, false, kept},
        {Family::Move, 3, Keys::Alt, std::nullopt, true, true, false, kept},
        {Family::Move, 1, Keys::None, Call{5, 1, true}, false, true, false, kept},
        {Family::Move, 2, Keys::CtrlAlt, std::nullopt, true, false, false, kept},
        {Family::Move, 0, Keys::CtrlAlt, std::nullopt, true, true, false, kept},
        // On, off and status: the Option key makes no difference.
        {Family::On, 0, Keys::None, Call{2, 0, false}, false, true, false, kept},
        {Family::On, 2, Keys::Alt, Call{2, 2, false}, false, true, false, kept},
        {Family::On, 4, Keys::CtrlAlt, Call{2, 4, false}, false, true, false, kept},
        {Family::Off, 1, Keys::None, Call{3, 1, false}, false, true, false, kept},
        {Family::Off, 3, Keys::Alt, Call{3, 3, false}, false, true, false, kept},
        {Family::Status, -1, Keys::None, Call{4, 0, false}, false, true, false, kept},
        {Family::Status, -1, Keys::Alt, Call{4, 0, false}, false, true, false, kept},
        // Read: without write-data mode the pending label stays.
        {Family::Read, 2, Keys::None, Call{1, 2, false}, false, true, false, kept},
        {Family::Read, 1, Keys::Alt, std::nullopt, true, true, true, kept},
        {Family::Read, 2, Keys::None, Call{1, 2, false}, false, true, true, "READ_SERVO_WRITE_G6B"},
        {Family::Read, 0, Keys::None, Call{1, 0, false}, false, true, true, "READ_SERVO_WRITE_G24"},
        {Family::Read, 1, Keys::None, Call{1, 1, false}, false, true, true, "READ_SERVO_WRITE_G6A"},
        {Family::Read, 3, Keys::None, Call{1, 3, false}, false, true, true, "READ_SERVO_WRITE_G6C"},
        {Family::Read, 4, Keys::None, Call{1, 4, false}, false, true, true, "READ_SERVO_WRITE_G6D"},
        {Family::Read, 4, Keys::CtrlAlt, std::nullopt, true, true, false, kept},
        {Family::Read, 3, Keys::None, Call{1, 3, false}, false, true, false, kept},
        {Family::Move, 4, Keys::Alt, std::nullopt, true, false, false, kept},
    };
    ActionWindow* w = OpenWindow();
    const std::array<int32_t, 24> sliders = DistinctSliders(w);
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE(testing::Message() << "row " << r << ": " << NameOf(row.family) << "(" << row.index << ")");
        link.tasks.clear();
        w->mCommMode = kept;
        HoldKeys(row.keys);
        EXPECT_EQ(Press(w, row.family, row.index), row.result);
        if (row.call) {
            ASSERT_EQ(link.tasks.size(), 1);
            EXPECT_EQ(link.tasks[0].mode, row.call->mode);
            EXPECT_EQ(link.tasks[0].value, row.call->group);
            const std::array<int32_t, 24> none{};
            EXPECT_EQ(link.tasks[0].positions, row.call->positions ? sliders : none);
            EXPECT_EQ(link.tasks[0].text, QString());
        } else {
            EXPECT_TRUE(link.tasks.isEmpty());
        }
        EXPECT_EQ(w->mServoDirectMove, row.liveDrive);
        EXPECT_EQ(w->mReadMotorWrite, row.writeData);
        EXPECT_EQ(w->mCommMode, QString::fromLatin1(row.commMode));
        for (int i = 0; i < 5; ++i) {
            ExpectBorder(w->ServoMoveOV(i), row.liveDrive);
            ExpectBorder(w->ReadServoOV(i), row.writeData);
            ExpectBorder(w->ServoOnOV(i), false);
            ExpectBorder(w->ServoOffOV(i), false);
        }
        ExpectBorder(w->ServoStatusOV(), false);
    }
}

TEST_F(ActionWindowControllerDotsTest, AnAltClickOnADotSwitchesTheModeAndAPlainClickStartsTheExchange)
{
    ActionWindow* w = OpenWindow();
    w->show();
    HoldKeys(Keys::Alt); // the key's state when the handler runs decides, as the press reports it
    QTest::mouseClick(w->ServoMoveOV(2), Qt::LeftButton, Qt::AltModifier, QPoint(5, 5));
    EXPECT_TRUE(w->mServoDirectMove);
    EXPECT_TRUE(link.tasks.isEmpty());
    HoldKeys(Keys::None);
    QTest::mouseClick(w->ServoOffOV(4), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(w->ServoOffOV(4), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // A press while an exchange runs goes to the link as well; the link decides.
    ASSERT_EQ(link.tasks.size(), 2);
    EXPECT_EQ(link.tasks[1].mode, 3);
    EXPECT_EQ(link.tasks[1].value, 4);
}

TEST_F(ActionWindowControllerDotsTest, EveryDotShowsThePointingFingerAndItsHelpTag)
{
    ActionWindow* w = OpenWindow();
    struct Tag {
        Family family;
        QString text;
    };
    const std::vector<Tag> tags = {
        {Family::Move, "Move the Moters (Need turn on the motors).\nTurn on/off \"Motor live-drive mode\" by Option(ALT)+click..."},
        {Family::On, "Turn on the Motors..."},
        {Family::Off, "Turn off the Motors..."},
        {Family::Read, "Read the Motors...\nTurn on/off \"Write data mode\" by Option(ALT)+click..."},
    };
    QList<platform::ShapeControl*> dots{w->ServoStatusOV()};
    for (const Tag& t : tags)
        for (int i = 0; i < 5; ++i) {
            dots << Dot(w, t.family, i);
            EXPECT_EQ(Dot(w, t.family, i)->toolTip(), t.text) << NameOf(t.family) << i;
        }
    EXPECT_EQ(w->ServoStatusOV()->toolTip(), "Analize the Motor Data for Read/Write...");
    EXPECT_EQ(dots.size(), 21);
    for (int i = 0; i <= 6; ++i)
        dots << w->DefaultOV(i);
    for (int s = 0; s < 24; ++s)
        dots << w->ServoDV(s);
    for (platform::ShapeControl* dot : dots) {
        emit dot->mouseEntered();
        EXPECT_EQ(dot->cursor().shape(), Qt::PointingHandCursor) << dot->objectName().toStdString();
        emit dot->mouseExited();
        EXPECT_EQ(dot->cursor().shape(), Qt::ArrowCursor) << dot->objectName().toStdString();
    }
}

TEST_F(ActionWindowControllerDotsTest, AReadInWriteDataModeEndsWithItsGroupLineInTheProgram)
{
    struct Case {
        bool writeData;
        int index;
        QString added; // the start of the text the end of the read adds to the program
    };
    const std::vector<Case> cases = {
        {true, 2, "MOVE G6B,"},
        {false, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writeData);
        ActionWindow* w = OpenWindow();
        w->MoveEF()->setPlainText("");
        if (c.writeData) {
            HoldKeys(Keys::Alt);
            w->ReadServoOV_MouseDown(w->ReadServoOV(0), 0, 0, 0);
            HoldKeys(Keys::None);
        }
        w->mCommMode.clear();
        w->ReadServoOV_MouseDown(w->ReadServoOV(c.index), 0, 0, 0);
        EXPECT_EQ(w->mCommMode, c.writeData ? "READ_SERVO_WRITE_G6B" : "");
        // The link's end of the read: the positions into the sliders, then the finish.
        LinkWindowSide* side = LinkWindowSide::Of(w);
        ASSERT_NE(side, nullptr);
        side->SetServoSlider(6, 111);
        side->DoFinishComm();
        EXPECT_EQ(w->ServoSLD(6)->value(), 111);
        EXPECT_EQ(w->mRobo->mMotor[6]->GetAngle(), 111);
        EXPECT_EQ(w->mCommMode, "");
        const QString text = w->MoveEF()->toPlainText();
        if (c.added.isEmpty())
            EXPECT_EQ(text, "");
        else
            EXPECT_TRUE(text.startsWith(c.added)) << text.toStdString();
        EXPECT_EQ(text.count("MOVE"), c.added.isEmpty() ? 0 : 1);
    }
}

// ---- live drive ---------------------------------------------------------------------------------

TEST_F(ActionWindowControllerDotsTest, AnOtherMotorSliderIsSentWithItsValueWhenTheTimerFires)
{
    ActionWindow* w = OpenWindow();
    w->mServoDirectMove = true;
    w->ServoSLD(9)->setValue(120);
    platform::Timer* timer = w->ServoDirectMoveTimer();
    EXPECT_EQ(timer->GetMode(), platform::Timer::Mode::Single);
    EXPECT_EQ(timer->Period(), 50);
    EXPECT_TRUE(link.tasks.isEmpty()); // nothing before the timer
    timer->Fire();
    EXPECT_EQ(Sent(), QStringList{"5,14,120"});

    // A burst of changes of one slider costs one exchange, with the value the slider has when
    // the timer fires.
    link.tasks.clear();
    w->ServoSLD(9)->setValue(121);
    w->ServoSLD(9)->setValue(122);
    {
        ActionWindow::ServoValueSettingGuard setting(*w);
        w->ServoSLD(9)->setValue(131);
    }
    timer->Fire();
    EXPECT_EQ(Sent(), QStringList{"5,14,131"});

    // Nothing changed since: a stray tick sends nothing.
    link.tasks.clear();
    timer->Fire();
    EXPECT_TRUE(link.tasks.isEmpty());
}

TEST_F(ActionWindowControllerDotsTest, TurningLiveDriveOffBeforeTheTimerFiresSendsNothingAndKeepsNothing)
{
    ActionWindow* w = OpenWindow();
    HoldKeys(Keys::Alt);
    w->ServoMoveOV_MouseDown(w->ServoMoveOV(0), 0, 0, 0); // on
    w->ServoSLD(3)->setValue(w->ServoSLD(3)->value() + 5);
    w->ServoMoveOV_MouseDown(w->ServoMoveOV(0), 0, 0, 0); // off
    w->ServoDirectMoveTimer()->Fire();
    EXPECT_TRUE(link.tasks.isEmpty());
    // Back on: the change made before is not sent later.
    w->ServoMoveOV_MouseDown(w->ServoMoveOV(0), 0, 0, 0);
    w->ServoDirectMoveTimer()->Fire();
    EXPECT_TRUE(link.tasks.isEmpty());

    // Off while the timer runs, then the tick: nothing either.
    w->ServoSLD(4)->setValue(w->ServoSLD(4)->value() + 5);
    w->mServoDirectMove = false;
    w->ServoDirectMoveTimer()->Fire();
    w->mServoDirectMove = true;
    w->ServoDirectMoveTimer()->Fire();
    EXPECT_TRUE(link.tasks.isEmpty());
}

TEST_F(ActionWindowControllerDotsTest, EveryServoChangedSinceTheLastSendGoesOutTheLastChangedLast)
{
    struct Case {
        const char* name;
        std::function<void(ActionWindow*)> change;
        QStringList sent;
    };
    const std::vector<Case> cases = {
        {"a drag that moved S0 and S1",
         [](ActionWindow* w) {
             w->ServoSLD(0)->setValue(110);
             w->ServoSLD(1)->setValue(90);
         },
         {"5,5,110", "5,6,90"}},
        {"S0 changed again after S1",
         [](ActionWindow* w) {
             w->ServoSLD(0)->setValue(111);
             w->ServoSLD(1)->setValue(91);
             w->ServoSLD(0)->setValue(112);
         },
         {"5,6,91", "5,5,112"}},
        {"the right arm copied to the left",
         [](ActionWindow* w) {
             {
                 ActionWindow::ServoValueSettingGuard setting(*w);
                 w->ServoSLD(12)->setValue(120);
                 w->ServoSLD(13)->setValue(40);
                 w->ServoSLD(14)->setValue(130);
             }
             w->DoCopyAngle(3);
         },
         {"5,11,120", "5,12,40", "5,13,130"}},
    };
    ActionWindow* w = OpenWindow();
    w->mServoDirectMove = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.tasks.clear();
        c.change(w);
        w->ServoDirectMoveTimer()->Fire();
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(ActionWindowControllerDotsTest, AReadThatWritesSlidersInLiveDriveIsShownNeverSent)
{
    // What the board reported goes into the sliders (pinned to the limits where they pin) and
    // poses the model, but never back to the board: a position damaged on the wire into another
    // valid one would drive the servo there. The user's own change afterwards is sent.
    ActionWindow* w = OpenWindow();
    w->mServoDirectMove = true;
    // Servo 0's values above 150 are pinned to 150.
    robo3D::gLimitFixValue[0] = true;
    robo3D::gDefaultLimitMax[0][0] = 150;
    {
        ActionWindow::ServoValueSettingGuard setting(*w);
        for (int s = 0; s <= 5; ++s)
            w->ServoSLD(s)->setValue(100);
    }
    w->ReadServoOV_MouseDown(w->ReadServoOV(1), 0, 0, 0);
    ASSERT_EQ(Sent(), QStringList{"1,1,"});
    link.tasks.clear();
    // The end of the read as the link plays it: positions in 10 to 190 into the sliders of the
    // active window (servo 2 reads the value it has, servo 4 a value out of range), then the
    // window's finish.
    LinkWindowSide* side = LinkWindowSide::Of(w);
    ASSERT_NE(side, nullptr);
    const std::array<int32_t, 6> read = {170, 80, 100, 95, 250, 60};
    for (int c = 0; c < 6; ++c)
        if (read[static_cast<size_t>(c)] >= 10 && read[static_cast<size_t>(c)] <= 190)
            side->SetServoSlider(c, read[static_cast<size_t>(c)]);
    side->DoFinishComm();
    const std::array<int32_t, 6> shown = {150, 80, 100, 95, 100, 60};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(w->ServoSLD(c)->value(), shown[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(w->mRobo->mMotor[1]->GetAngle(), 80); // the model takes the pose
    EXPECT_EQ(w->ServoDirectMoveTimer()->GetMode(), platform::Timer::Mode::Off);
    w->ServoDirectMoveTimer()->Fire();
    EXPECT_TRUE(link.tasks.isEmpty()) << Sent().join(QLatin1Char(' ')).toStdString();

    w->ServoSLD(3)->setValue(97);
    w->ServoDirectMoveTimer()->Fire();
    EXPECT_EQ(Sent(), QStringList{"5,8,97"});
}

} // namespace
