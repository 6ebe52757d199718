// Poses in and out of the servo sliders: Paste and Copy of MOVE data (clipboard faked), the read
// toggle reading the editor's MOVE lines, SetMotorAngle and the end of a controller read.
#include "ViewWindowFixture.h"

#include "menus/MenuBar1.h"
#include "menus/MenuItem.h"
#include "menus/MenuRouter.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QApplication>
#include <QComboBox>
#include <QObject>
#include <QStringList>
#include <QTextCursor>

#include <map>
#include <vector>

using mainwindowtest::ViewWindowFixture;

namespace {

// Servo poses go into the window as text, by a paste, by the caret while the read toggle is on, or
// by SetMotorAngle, and come back out as one copied line or as MOVE lines in the editor when a
// controller read ends. Tests that need a known pose start from PosedWindow, where all 24 sliders
// stand at kStart, so a servo left alone can be told from one that was set. Expected arrays are
// built from the same baseline, and several tests also compare the target robot's joint angles
// with the sliders.
constexpr int kStart = 120; // every slider's value before a paste: no pasted value is 120

// The commas stand only between values, so Repeat("90", 3) gives "90,90,90"; the caller's head
// must bring its own comma, as "MOVE G24," does.
QString Repeat(const QString& value, int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << value;
    return values.join(',');
}

class ActionWindowPosesTest : public ViewWindowFixture {
protected:
    // A window whose sliders and target robot all stand at kStart.
    ActionWindow* PosedWindow()
    {
        ActionWindow* w = OpenWindow();
        w->SetMotorAngle(QStringLiteral("MOVE G24,") + Repeat(QString::number(kStart), 24));
        // The setup itself goes through SetMotorAngle, so a failure there shows here first and not
        // as a puzzling difference later in the test.
        EXPECT_EQ(SliderValues(w), Filled(kStart));
        return w;
    }
    static std::array<int, 24> Filled(int value)
    {
        std::array<int, 24> v{};
        v.fill(value);
        return v;
    }
    // The sliders expected after a paste that set these servos.
    static std::array<int, 24> With(const std::map<int, int>& changed)
    {
        // Keys are zero-based servo numbers and must stay within 0 to 23, since the array's
        // operator[] checks nothing. With({{1, 100}}) gives 120, 100, 120 and so on.
        std::array<int, 24> v = Filled(kStart);
        for (const auto& [servo, value] : changed)
            v[static_cast<size_t>(servo)] = value;
        return v;
    }
    static void PlaceCaret(ActionWindow* w, int position, int length = 0)
    {
        // With the default length of 0 this is a bare caret; otherwise the selection runs length
        // characters on from position.
        w->MoveEF()->SetSelStart(position);
        w->MoveEF()->SetSelLength(length);
    }
};

TEST_F(ActionWindowPosesTest, PasteSetsOnlyTheServosItsFirstPoseGivesInRange)
{
    struct Case {
        const char* what;
        QString clipboard;
        std::array<int, 24> sliders;
    };
    const QString g24of90 = QStringLiteral("MOVE G24,") + Repeat("90", 24);
    // "MOVE24 100,,145" names only servos 0 and 2, yet its empty field gives servo 1 the value 100
    // and not kStart, unlike an empty field in a G24 line.
    std::map<int, int> move24 = {{0, 100}, {1, 100}, {2, 145}};
    for (int s = 3; s < 24; ++s)
        move24[s] = 100; // each converted MOVE24 line starts from 100
    // Values from 10 to 190 are taken. A field that can't be used still uses up its servo: in the
    // second row 9, 191, -100, abc and the empty field skip servos 1, 3, 4, 5 and 6, so 150 lands
    // on servo 7. Lines after the pose that counts are ignored, which is why the row with two G24
    // lines ends at 90 and not 80.
    const std::vector<Case> cases = {
        {"5, 100, 200: servo 1 only", "MOVE G24,5,100,200", With({{1, 100}})},
        {"the range's ends", "MOVE G24,10,9,190,191,-100,abc,,150", With({{0, 10}, {2, 190}, {7, 150}})},
        {"G6B: servos 6 to 11 only", "move g6b,60,61,62,63,64,65", With({{6, 60}, {7, 61}, {8, 62}, {9, 63}, {10, 64}, {11, 65}})},
        {"a G8A line first: nothing", "MOVE G8A,90,90,90,90,90,90,90,90\r" + g24of90, Filled(kStart)},
        {"G24, then G8A: the G24 line", g24of90 + "\r\nMOVE G8A,80,80,80,80,80,80,80,80", Filled(90)},
        {"MOVE24 100,,145", "MOVE24 100,,145", With(move24)},
        {"the first G24 line ends the scan", "SPEED 5\nMOVE G6A,70,70\n" + g24of90 + "\nMOVE G24,80,80",
         Filled(90)},
        {"no MOVE line", "SPEED 5\rWAIT\r", Filled(kStart)},
        {"only out-of-range values", "MOVE G24," + Repeat("0", 12) + "," + Repeat("255", 12), Filled(kStart)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own window, so neither the sliders nor a released toggle carry over
        // from the case before.
        ActionWindow* w = PosedWindow();
        w->MoveReadBB()->SetValue(true);
        services.clipboard.text = c.clipboard;
        EXPECT_TRUE(w->_EditPaste_Action());
        EXPECT_EQ(SliderValues(w), c.sliders);
        // Each changed slider posed the model; a paste that changed something let go of the
        // read toggle.
        EXPECT_EQ(JointAngles(*w->mRobo), c.sliders);
        // The first case moves servo 1 and so expects the toggle off; "SPEED 5\rWAIT\r" moves
        // nothing and expects it still on.
        EXPECT_EQ(w->MoveReadBB()->Value, c.sliders == Filled(kStart));
        EXPECT_EQ(services.clipboard.text, c.clipboard);
        w->mPrevSave = w->MoveEF()->Text();
        w->close();
    }
}

TEST_F(ActionWindowPosesTest, PasteWithoutClipboardTextChangesNothing)
{
    ActionWindow* w = PosedWindow();
    services.clipboard.text.clear();
    // True is expected with nothing to paste as well, so the return value does not tell whether a
    // pose was applied.
    EXPECT_TRUE(w->_EditPaste_Action());
    EXPECT_EQ(SliderValues(w), Filled(kStart));
}

TEST_F(ActionWindowPosesTest, CopyPutsTheSlidersAsOneMoveG24LineAndPastingItBackChangesNothing)
{
    ActionWindow* w = PosedWindow();
    {
        // The braces end the guard's life before the copy. The values run from 40 to 155, all
        // different and all within the range a paste takes, so a swapped servo would show and the
        // line can be pasted back whole.
        ActionWindow::ServoValueSettingGuard setting(*w);
        for (int s = 0; s < 24; ++s)
            w->ServoSLD(s)->setValue(40 + 5 * s);
    }
    // A known text goes in first, so a copy that wrote nothing could not pass.
    services.clipboard.text = QStringLiteral("before");
    EXPECT_TRUE(w->_EditCopy_Action());
    EXPECT_EQ(services.clipboard.text,
              "MOVE G24,40,45,50,55,60,65,70,75,80,85,90,95,100,105,110,115,120,125,130,135,140,145,150,155");

    // Through the Edit menu with the focus off the editor, back in.
    const std::array<int, 24> copied = SliderValues(w);
    // QSlider emits valueChanged only when the value really changes, so a count of 0 shows more
    // than equal end values would: no slider went elsewhere and came back. The connections are
    // made after the setup, whose changes must not count.
    int writes = 0;
    for (int s = 0; s < 24; ++s)
        QObject::connect(w->ServoSLD(s), &QSlider::valueChanged, w, [&writes] { ++writes; });
    QApplication::setActiveWindow(w);
    w->ServoSLD(3)->setFocus();
    menus::MenuItem* paste = MenuBar1::Instance().FindItem("EditPaste");
    // The refresh comes after the focus has moved to a slider, so the enabled state checked next
    // belongs to that situation.
    menus::MenuRouter::Refresh(w);
    ASSERT_TRUE(paste->Enabled());
    EXPECT_TRUE(menus::MenuRouter::Dispatch(w, *paste));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(SliderValues(w), copied);
}

TEST_F(ActionWindowPosesTest, TheReadToggleReadsTheMoveLinesUnderTheCaretAndSelection)
{
    ActionWindow* w = PosedWindow();
    MyActionFieldClass* editor = w->MoveEF();
    //                 line 0     line 1                             line 2     line 3
    editor->SetText("SPEED 5\r\tMOVE G6A,90,90,90,90,90,90\r' comment\rMOVE G6B,80,0,80,80,80,80\r"
                    "MOVE G6A,70,70,70\r");
    // Offsets are taken from the text the editor gives back, not from the literal, so they fit
    // what the caret calls work on. The last search includes ",70" because "MOVE G6A" alone would
    // find the earlier line.
    const QString text = editor->Text();
    const int line1 = static_cast<int>(text.indexOf("\tMOVE G6A"));
    const int line2 = static_cast<int>(text.indexOf("' comment"));
    const int line3 = static_cast<int>(text.indexOf("MOVE G6B"));
    const int line4 = static_cast<int>(text.indexOf("MOVE G6A,70"));

    // Off: moving the caret reads nothing.
    PlaceCaret(w, line1 + 3);
    EXPECT_EQ(SliderValues(w), Filled(kStart));

    // Pressing it on (a click released inside it) reads the caret's line at once.
    w->MoveReadBB()->Event_MouseUp(5, 5);
    ASSERT_TRUE(w->MoveReadBB()->Value);
    // G6A covers servos 0 to 5.
    const auto leftLeg = With({{0, 90}, {1, 90}, {2, 90}, {3, 90}, {4, 90}, {5, 90}});
    EXPECT_EQ(SliderValues(w), leftLeg);
    EXPECT_EQ(JointAngles(*w->mRobo), leftLeg);
    EXPECT_TRUE(w->MoveReadBB()->Value);

    // A comment or a SPEED line changes nothing.
    PlaceCaret(w, line2 + 2);
    EXPECT_EQ(SliderValues(w), leftLeg);
    PlaceCaret(w, 0);
    EXPECT_EQ(SliderValues(w), leftLeg);

    // A selection from the G6B line into the next applies both, in order; a 0 leaves its joint.
    PlaceCaret(w, line3 + 4, line4 + 2 - (line3 + 4));
    // Both lines count though each is only partly selected. G6B sets 6 and 8 to 11, its 0 leaves
    // servo 7 at 120, and the short G6A line then replaces the 90s of servos 0 to 2 while 3 to 5
    // keep theirs.
    auto both = With({{0, 70}, {1, 70}, {2, 70}, {3, 90}, {4, 90}, {5, 90}, {6, 80}, {8, 80}, {9, 80}, {10, 80}, {11, 80}});
    EXPECT_EQ(SliderValues(w), both);
    EXPECT_EQ(JointAngles(*w->mRobo), both);
    EXPECT_TRUE(w->MoveReadBB()->Value);

    // A selection that ends right after a line end takes in the next line too.
    w->SetMotorAngle("MOVE G24," + Repeat(QString::number(kStart), 24));
    // The sliders went back to kStart first, so the 80s of the earlier selection can't pass for a
    // new read. The selection holds just the comment line and its line end, yet the G6B values
    // must appear.
    PlaceCaret(w, line2, line3 - line2);
    EXPECT_EQ(SliderValues(w), With({{6, 80}, {8, 80}, {9, 80}, {10, 80}, {11, 80}}));

    // Released: nothing more is read.
    w->MoveReadBB()->Event_MouseUp(5, 5);
    ASSERT_FALSE(w->MoveReadBB()->Value);
    PlaceCaret(w, line1 + 1);
    // The caret now stands in the G6A line of 90s; a read would have turned servos 0 to 5 to 90.
    EXPECT_EQ(SliderValues(w), With({{6, 80}, {8, 80}, {9, 80}, {10, 80}, {11, 80}}));
}

TEST_F(ActionWindowPosesTest, SetMotorAngleShowsTheWholePoseWithoutDrivingTheBoardOrDroppingTheToggle)
{
    ActionWindow* w = PosedWindow();
    // Direct move is switched on so that slider changes have a way to reach the board, and the
    // task list is emptied below so that only tasks from this call would show.
    w->mServoDirectMove = true;
    w->MoveReadBB()->SetValue(true);
    link.tasks.clear();
    w->SetMotorAngle(QStringLiteral("MOVE G6C,50,50,50,50,50,50\rMOVE G6D,0,150"));
    // Both lines are applied: G6C fills servos 12 to 17, and in G6D the 0 leaves servo 18 alone
    // while 150 goes to servo 19. Servos 20 to 23 have no value and stay.
    const auto expected = With({{12, 50}, {13, 50}, {14, 50}, {15, 50}, {16, 50}, {17, 50}, {19, 150}});
    EXPECT_EQ(SliderValues(w), expected);
    EXPECT_EQ(JointAngles(*w->mRobo), expected);
    EXPECT_TRUE(w->MoveReadBB()->Value);
    EXPECT_FALSE(w->mServoValueSetting);
    EXPECT_EQ(w->ServoDirectMoveTimer()->GetMode(), platform::Timer::Mode::Off);
    EXPECT_TRUE(link.tasks.isEmpty());

    // A caller that holds the flag (a playing run) keeps it.
    w->mServoValueSetting = true;
    w->SetMotorAngle(QStringLiteral("MOVE G6A,60"));
    // The flag must return to what it was before the call, not simply to false, or a run in
    // progress would lose it halfway.
    EXPECT_TRUE(w->mServoValueSetting);
    EXPECT_EQ(w->ServoSLD(0)->value(), 60);
    w->mServoValueSetting = false;
}

TEST_F(ActionWindowPosesTest, TheEndOfAReadWritesTheReadPoseOnlyInWriteDataMode)
{
    struct Case {
        const char* mode;
        bool writeData;
        const char* row; // the MOVE writer row's choice
        std::vector<QString> heads;
    };
    // The row's choice matters only for a G24 read: "G24" gives one line, "G6A" or "G6" the four
    // group lines. A single-group read writes its own group whatever the row says, and the mode's
    // letter case does not matter.
    const std::vector<Case> cases = {
        {"READ_SERVO_WRITE_G24", true, "G24", {"MOVE G24"}},
        {"READ_SERVO_WRITE_G24", true, "G6A", {"MOVE G6A", "MOVE G6B", "MOVE G6C", "MOVE G6D"}},
        {"READ_SERVO_WRITE_G24", true, "G6", {"MOVE G6A", "MOVE G6B", "MOVE G6C", "MOVE G6D"}},
        {"READ_SERVO_WRITE_G6B", true, "G24", {"MOVE G6B"}},
        {"READ_SERVO_WRITE_G6D", true, "G6A", {"MOVE G6D"}},
        {"read_servo_write_g6c", true, "G24", {"MOVE G6C"}},
        {"READ_SERVO_WRITE_G24", false, "G24", {}},
        {"READ_SERVO_WRITE_G6A", false, "G24", {}},
        {"RESET_RIGHT_LIVE_MOVE", true, "G24", {}},
        {"RESET_LEFT_LIVE_MOVE", true, "G24", {}},
        {"", true, "G24", {}},
        {"READ_SERVO_WRITE_G8A", true, "G24", {}},
    };
    ActionWindow* w = PosedWindow();
    {
        // Sliders hold 30 to 53, one value per servo, so a group line filled from the wrong servos
        // would differ.
        ActionWindow::ServoValueSettingGuard setting(*w);
        for (int s = 0; s < 24; ++s)
            w->ServoSLD(s)->setValue(30 + s);
    }
    // The lines as read: each group's values are its six sliders.
    auto expectedLine = [](const QString& head) {
        QStringList values;
        // The head's last letter picks the group: for "MOVE G6C", 'C' - 'A' is 2, so first is 12
        // and the line reads "MOVE G6C,42,43,44,45,46,47".
        const int first = head == "MOVE G24" ? 0 : (head.back().unicode() - 'A') * 6;
        const int count = head == "MOVE G24" ? 24 : 6;
        for (int s = first; s < first + count; ++s)
            values << QString::number(30 + s);
        return head + "," + values.join(',');
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.writeData ? " write " : " no write ") + c.row);
        // One window serves all the cases, so the lines of the case before have to go first.
        w->MoveEF()->SetText(QString());
        w->WriteCmdPM(0)->setCurrentText(QString::fromLatin1(c.row));
        // setCurrentText on a combo box that isn't editable does nothing when no item matches, so
        // this stops a case that would otherwise run with the old choice.
        ASSERT_EQ(w->WriteCmdPM(0)->currentText(), QString::fromLatin1(c.row));
        w->mReadMotorWrite = c.writeData;
        w->mCommMode = QString::fromLatin1(c.mode);
        w->DoFinishComm();
        QStringList expected;
        for (const QString& head : c.heads)
            expected << expectedLine(head);
        // Every written line ends in '\r', the last one too; a case without heads must leave the
        // editor empty.
        EXPECT_EQ(w->MoveEF()->Text(), expected.isEmpty() ? QString() : expected.join('\r') + '\r');
        // The mode is cleared in each case, also when nothing was written, which is why the loop
        // sets it anew before every call.
        EXPECT_EQ(w->mCommMode, QString());
    }
}

TEST_F(ActionWindowPosesTest, TheReadToggleOpensWithThePauseButtonOnThePlayButton)
{
    ActionWindow* w = OpenWindow();
    // The button is moved away first, so that matching positions can only come from the call
    // below.
    w->PausePB()->move(0, -100);
    w->MoveReadBB_Open(w->MoveReadBB());
    EXPECT_EQ(w->PausePB()->pos(), w->PlayPB()->pos());
    EXPECT_FALSE(w->MoveReadBB()->Value);
}

} // namespace
