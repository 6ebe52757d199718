// The servo rows' direction boxes, reset dots and copy buttons, and the rows of the other motors
// that the direction boxes lay over the main rows.
#include "ViewWindowFixture.h"

#include "menus/ControllerSeam.h"
#include "platform/ShapeControl.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

#include <vector>

using mainwindowtest::ViewWindowFixture;

namespace {

// These tests work the row controls as a user would, through setChecked, the mouse-down handlers
// and the copy buttons' action, and then compare sliders, robot and sent tasks. A live-drive
// change only arms a timer, so those tests call Fire on it before looking for a task. The helpers
// below give positions in one common frame and treat a row as a list, so that two rows can be
// compared control by control.
class ActionWindowServoRowsTest : public ViewWindowFixture {
protected:
    // Takes the model's angles and not the servo values, since a direction change alters the
    // latter. The results are compared as exact doubles, so even a rounding difference would count
    // as a moved robot.
    static std::array<double, 24> ModelAngles(const roboMODEL& robot)
    {
        std::array<double, 24> a{};
        for (int s = 0; s < 24; ++s)
            a[static_cast<size_t>(s)] = robot.mMotor[static_cast<size_t>(s)]->ModelAngle();
        return a;
    }
    static QRect InContent(ActionWindow* w, QWidget* c)
    {
        // Controls may sit in different parents, so their own positions cannot be compared
        // directly. The mapping needs c to be somewhere inside the content area.
        return QRect(c->mapTo(w->ContentArea(), QPoint(0, 0)), c->size());
    }
    static QList<QWidget*> RowOf(ActionWindow* w, int servo)
    {
        // The order is relied on: the first three entries are the box, label and slider, which the
        // resize check picks out by index.
        return {w->ServoCB(servo), w->ServoST(servo), w->ServoSLD(servo), w->ServoLA(servo), w->ServoDV(servo)};
    }
    // The servo whose row lies on top comes first, the main servo beneath it second: servo 5
    // shares the place of 4, and 15 that of 12.
    static constexpr std::array<std::pair<int, int>, 8> kOtherOverMain = {
        {{5, 4}, {23, 22}, {9, 6}, {10, 7}, {11, 8}, {15, 12}, {16, 13}, {17, 14}}};
};

TEST_F(ActionWindowServoRowsTest, FlippingADirectionBoxTurnsTheServoValueAroundAndLeavesTheRobotAsItWas)
{
    ActionWindow* w = OpenWindow();
    const int servo = 12;
    // Slider, label and direction are all read back after the flip, so the start must be a known
    // value. The ASSERT that follows stops the test if 80 was not accepted.
    w->ServoSLD(servo)->setValue(80);
    ASSERT_EQ(w->ServoSLD(servo)->value(), 80);
    const auto before = ModelAngles(*w->mRobo);
    const bool flag = w->ServoCB(servo)->isChecked();

    // Turning around means 200 minus the value: 80 becomes 120, and the second flip brings 120
    // back to 80. Direction and value have to change together, because changing one alone would
    // move the modelled joint.
    w->ServoCB(servo)->setChecked(!flag);
    EXPECT_EQ(w->ServoSLD(servo)->value(), 120);
    EXPECT_EQ(w->ServoST(servo)->text(), "120");
    EXPECT_EQ(w->mRobo->mMotor[servo]->GetDirCmd(), !flag);
    EXPECT_EQ(ModelAngles(*w->mRobo), before);

    // Written by the controller link (a direction read), the box does the same.
    LinkWindowSide::Of(w)->SetServoBox(servo, flag);
    EXPECT_EQ(w->ServoSLD(servo)->value(), 80);
    EXPECT_EQ(w->mRobo->mMotor[servo]->GetDirCmd(), flag);
    EXPECT_EQ(ModelAngles(*w->mRobo), before);
    EXPECT_EQ(w->ServoCB(servo)->toolTip(), "The direction where the servo is rotated is changed by ON/OFF...");
}

TEST_F(ActionWindowServoRowsTest, AFlippedBoxInLiveDriveSendsTheNewValue)
{
    ActionWindow* w = OpenWindow();
    // Set before live drive is switched on, so that this change does not arm a send of its own.
    w->ServoSLD(20)->setValue(150);
    w->mServoDirectMove = true;
    w->ServoCB(20)->setChecked(!w->ServoCB(20)->isChecked());
    // Runs the delayed send at once. The task's value is the servo number plus 5, here 25, and its
    // text is the turned value, 200 - 150 = 50.
    w->ServoDirectMoveTimer()->Fire();
    ASSERT_EQ(link.tasks.size(), 1);
    EXPECT_EQ(link.tasks[0].mode, 5);
    EXPECT_EQ(link.tasks[0].value, 25);
    EXPECT_EQ(link.tasks[0].text, "50");
}

TEST_F(ActionWindowServoRowsTest, TheHeadMotorsBoxSaysHead)
{
    struct Case {
        bool headMotor;
        QString box10;
    };
    for (const Case& c : {Case{true, "No.10 Head"}, Case{false, "No.10"}}) {
        SCOPED_TRACE(c.box10.toStdString());
        // Must be set before the window opens, because the window is expected to come up with its
        // head motor number and box caption already in place.
        robo3D::gHeadMotorUse[0] = c.headMotor; // head motor number 10
        ActionWindow* w = OpenWindow();
        EXPECT_EQ(w->mHeadMotorNum, c.headMotor ? 10 : -1);
        EXPECT_EQ(w->ServoCB(10)->text(), c.box10);
        // The caption fits its box beside the tick mark.
        QCheckBox* box = w->ServoCB(10);
        QStyleOptionButton option;
        option.initFrom(box);
        // The caption gets what the box's width leaves after the tick mark and the gap beside it.
        // Both are asked of the style, as they differ between platforms.
        const int room = box->width() - box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box) -
                         box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), room);
        // Box 10 is left out because its caption depends on the case. The others must not carry
        // the ending in either case.
        for (int s = 0; s < 24; ++s)
            if (s != 10)
                EXPECT_FALSE(w->ServoCB(s)->text().endsWith(" Head")) << s;
    }
}

TEST_F(ActionWindowServoRowsTest, TheOtherMotorRowsLieHiddenOverTheMainRows)
{
    ActionWindow* w = OpenWindow();
    // A child of a window that is not shown reports itself as not visible, so without this the
    // checks on the main rows would fail and those on the hidden rows would prove nothing.
    w->show();
    for (const auto& [other, main] : kOtherOverMain) {
        const QList<QWidget*> otherRow = RowOf(w, other);
        const QList<QWidget*> mainRow = RowOf(w, main);
        // Only the top left corners are compared, so the two controls may differ in size.
        for (int k = 0; k < otherRow.size(); ++k) {
            SCOPED_TRACE(otherRow[k]->objectName().toStdString());
            EXPECT_FALSE(otherRow[k]->isVisible());
            EXPECT_TRUE(mainRow[k]->isVisible());
            EXPECT_EQ(InContent(w, otherRow[k]).topLeft(), InContent(w, mainRow[k]).topLeft());
        }
    }
    // Widened, the box, label and slider of each row keep following the right edge with the
    // main rows (their edge locks start from the new place).
    w->ResizeContent(800 + 90, 645);
    // The content is now 90 wider at the same height. Comparing the rows with each other, and not
    // with fixed numbers, catches a lock that still starts from the place a control had before it
    // was laid over the main row.
    for (const auto& [other, main] : kOtherOverMain)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(InContent(w, RowOf(w, other)[k]).topLeft(), InContent(w, RowOf(w, main)[k]).topLeft())
                << RowOf(w, other)[k]->objectName().toStdString();
}

TEST_F(ActionWindowServoRowsTest, AResetDotPutsItsServoBackAndLiveDriveSendsIt)
{
    ActionWindow* w = OpenWindow();
    const int servo = 19;
    const int initial = static_cast<int>(w->mRobo->mMotor[servo]->GetInitialAngle());
    // Done while live drive is off, so the one task found later can only come from the dot.
    w->ServoSLD(servo)->setValue(initial + 20);
    w->mServoDirectMove = true;
    EXPECT_FALSE(w->ServoDV_MouseDown(w->ServoDV(servo), 5, 5, 0));
    EXPECT_EQ(w->ServoSLD(servo)->value(), initial);
    EXPECT_EQ(static_cast<int>(w->mRobo->mMotor[servo]->GetAngle()), initial);
    w->ServoDirectMoveTimer()->Fire();
    ASSERT_EQ(link.tasks.size(), 1);
    // Servo 19 is sent as 24. The text carries the angle as a plain whole number, which is why the
    // initial angle was cut to an int above.
    EXPECT_EQ(link.tasks[0].value, servo + 5);
    EXPECT_EQ(link.tasks[0].text, QString::number(initial));
    EXPECT_EQ(w->ServoDV(servo)->toolTip(), "Reset...");
}

TEST_F(ActionWindowServoRowsTest, EachGroupDotResetsItsServos)
{
    auto range = [](int from, int to) {
        std::vector<int> out;
        for (int s = from; s <= to; ++s)
            out.push_back(s);
        return out;
    };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Indexed by the dot's number. Only membership counts here, so the lists simply run upwards
    // and say nothing about the order of the writes.
    const std::vector<std::vector<int>> groups = {
        range(0, 23),                        // 0 all
        join(range(12, 17), range(18, 23)),  // 1 right side
        join(range(0, 5), range(6, 11)),     // 2 left side
        range(12, 17),                       // 3 right arm
        range(6, 11),                        // 4 left arm
        range(18, 23),                       // 5 right leg
        range(0, 5),                         // 6 left leg
    };
    ActionWindow* w = OpenWindow();
    for (int i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        std::array<int, 24> off{};
        {
            ActionWindow::ServoValueSettingGuard setting(*w);
            for (int s = 0; s < 24; ++s) {
                const int initial = static_cast<int>(w->mRobo->mMotor[s]->GetInitialAngle());
                // Remembered for each servo, because a servo outside the dot's group must still
                // have exactly this value afterwards. It differs from the initial angle, so a
                // missed reset cannot pass unnoticed.
                off[static_cast<size_t>(s)] = initial == 150 ? 151 : 150;
                w->ServoSLD(s)->setValue(off[static_cast<size_t>(s)]);
            }
        }
        EXPECT_FALSE(w->DefaultOV_MouseDown(w->DefaultOV(i), 5, 5, 0));
        const auto& reset = groups[static_cast<size_t>(i)];
        for (int s = 0; s < 24; ++s) {
            const bool isReset = std::find(reset.begin(), reset.end(), s) != reset.end();
            const int initial = static_cast<int>(w->mRobo->mMotor[s]->GetInitialAngle());
            EXPECT_EQ(w->ServoSLD(s)->value(), isReset ? initial : off[static_cast<size_t>(s)]) << s;
        }
        EXPECT_EQ(w->DefaultOV(i)->toolTip(), "Reset...");
    }
}

TEST_F(ActionWindowServoRowsTest, CopyButtonsCarryTheTextOfTheirCopy)
{
    ActionWindow* w = OpenWindow();
    // The position in the list is the button's number. The comparison is exact, including the
    // uneven wording, such as "value" for button 1 and "values" for button 2.
    const QStringList texts = {"Body Setting...",
                               "Copy the right side value to left",
                               "Copy the left side values to right",
                               "Copy the right arm values to left",
                               "Copy the left arm to right",
                               "Copy the right leg values to left",
                               "Copy the left leg values to right"};
    for (int k = 0; k <= 6; ++k)
        EXPECT_EQ(w->LRCopyCB(k)->toolTip(), texts[k]) << k;
}

TEST_F(ActionWindowServoRowsTest, EachCopyButtonCopiesTheValuesOfItsSide)
{
    // Right arm 12..14, right leg 18..22 across from left arm 6..8, left leg 0..4.
    const std::vector<std::pair<int, int>> arms = {{12, 6}, {13, 7}, {14, 8}};
    // Servos 5 and 23 are missing on purpose: in these windows the leg copies end at 4 and 22, so
    // both must keep their values.
    const std::vector<std::pair<int, int>> legs = {{18, 0}, {19, 1}, {20, 2}, {21, 3}, {22, 4}};
    struct Case {
        int button;
        bool arms, legs;
        bool rightToLeft;
    };
    const std::vector<Case> cases = {
        {1, true, true, true}, {2, true, true, false}, {3, true, false, true},
        {4, true, false, false}, {5, false, true, true}, {6, false, true, false},
    };
    ActionWindow* w = OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each servo a value of its own, inside its limits.
        std::array<int, 24> start{};
        {
            ActionWindow::ServoValueSettingGuard setting(*w);
            for (int s = 0; s < 24; ++s) {
                // The start is 90 plus the servo number, held inside that servo's limits. Servo 0
                // gets 90, which lies between its 52 and 120.
                start[static_cast<size_t>(s)] = std::clamp(90 + s, robo3D::gDefaultLimitMin[0][s], robo3D::gDefaultLimitMax[0][s]);
                w->ServoSLD(s)->setValue(start[static_cast<size_t>(s)]);
            }
        }
        std::array<int, 24> expected = start;
        // Works out the expected result from start and never from expected, so a value already
        // copied cannot be passed on. For button 5 the pair 18 and 0 gives to = 0 and from = 18;
        // for button 6 the two change places.
        auto copy = [&](const std::vector<std::pair<int, int>>& pairs) {
            for (const auto& [right, left] : pairs) {
                const int to = c.rightToLeft ? left : right;
                const int from = c.rightToLeft ? right : left;
                // The clamp uses the limits of the servo that receives the value, which need not
                // be those of the servo it came from.
                expected[static_cast<size_t>(to)] = std::clamp(start[static_cast<size_t>(from)],
                                                               robo3D::gDefaultLimitMin[0][to], robo3D::gDefaultLimitMax[0][to]);
            }
        };
        if (c.arms)
            copy(arms);
        if (c.legs)
            copy(legs);
        w->LRCopyCB_Action(w->LRCopyCB(c.button));
        // Compares all 24 sliders, so a copy that also touched a servo outside its pairs would
        // fail.
        EXPECT_EQ(SliderValues(w), expected);
    }
    // Button 0's help tag names no copy: nothing changes.
    const auto before = SliderValues(w);
    w->LRCopyCB_Action(w->LRCopyCB(0));
    EXPECT_EQ(SliderValues(w), before);
}

TEST_F(ActionWindowServoRowsTest, WithoutATargetRobotTheRowsChangeOnlyTheirOwnControls)
{
    ActionWindow* w = OpenWindow();
    w->mServoDirectMove = true;
    // Taken away after the window is open, with live drive on. The empty task list at the end is
    // therefore due to the missing robot and not to live drive being off.
    w->mRobo = nullptr;
    const auto sliders = SliderValues(w);
    const bool flag = w->ServoCB(12)->isChecked();
    // The box itself still changes, but there is no direction to set and no value to turn around,
    // so slider 12 stays where it is.
    w->ServoCB(12)->setChecked(!flag);
    EXPECT_EQ(w->ServoCB(12)->isChecked(), !flag);
    EXPECT_FALSE(w->ServoDV_MouseDown(w->ServoDV(3), 0, 0, 0));
    for (int i = 0; i <= 6; ++i)
        EXPECT_FALSE(w->DefaultOV_MouseDown(w->DefaultOV(i), 0, 0, 0));
    for (int k = 0; k <= 6; ++k)
        w->LRCopyCB_Action(w->LRCopyCB(k));
    EXPECT_EQ(SliderValues(w), sliders);
    // Fired whether or not something armed it, because the timer's handler must cope with a
    // missing robot as well.
    w->ServoDirectMoveTimer()->Fire();
    EXPECT_TRUE(link.tasks.isEmpty());
}

} // namespace
