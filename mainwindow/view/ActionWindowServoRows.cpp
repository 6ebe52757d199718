// The servo rows' direction boxes, the reset dots of one servo and of a group, and the copy
// buttons. The direction box's open handler also lays the rows of the other motors (5, 9 to 11,
// 15 to 17 and 23) over the rows of the main motors and hides them whole, so that every window
// starts with the main rows alone; the panel modes swap the two sets.
// Without a target robot the boxes, dots and buttons change nothing but their own controls.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/ControlIndex.h"
#include "model/roboMODEL.h"
#include "platform/ShapeControl.h"
#include "shared/NumberFormat.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

using mainwindowview::ControlIndex;

namespace {

// The main row an other-motor row lies over, -1 for a main row.
int MainRowUnder(int servo)
{
    switch (servo) {
    case 5: return 4;
    case 23: return 22;
    case 9: case 10: case 11: return servo - 3;
    case 15: case 16: case 17: return servo - 3;
    default: return -1;
    }
}

} // namespace

void ActionWindow::ServoCB_Open(QCheckBox* box)
{
    const int n = ControlIndex(box);
    box->setToolTip(kServoDirectionHelpTag());
    // mHeadMotorNum comes from the 3D view, which opens first.
    if (n == mHeadMotorNum)
        box->setText(box->text() + QStringLiteral(" Head"));
    const int m = MainRowUnder(n);
    if (m < 0)
        return;
    const QList<QPair<QWidget*, QWidget*>> row = {
        {ServoCB(n), ServoCB(m)}, {ServoST(n), ServoST(m)}, {ServoSLD(n), ServoSLD(m)},
        {ServoLA(n), ServoLA(m)}, {ServoDV(n), ServoDV(m)},
    };
    // The rows they lie over move with the servo panel, which follows the window's right edge:
    // so do all five controls from now on (the layout ties the arrows and dots to no edge).
    for (const auto& [other, main] : row) {
        const QPoint place = main->mapTo(ContentArea(), QPoint(0, 0));
        MoveControlTo(other, place.x(), place.y());
        LockEdges(other, false, true, true, false);
    }
    for (const auto& pair : row)
        pair.first->setVisible(false);
}

void ActionWindow::ServoCB_Action(QCheckBox* box)
{
    const int n = ControlIndex(box);
    if (!mRobo || n < 0 || n >= robo3D::kServoCount)
        return;
    MotorInfoClass& joint = *mRobo->mMotor[static_cast<size_t>(n)];
    joint.SetDirection(box->isChecked());
    // The joint keeps its angle; the servo value that stands for it changes (v becomes 200 - v).
    ServoSLD(n)->setValue(ZylAction::ToInt32(joint.GetAngle()));
}

void ActionWindow::LRCopyCB_Open(MyPicBtnClass*)
{
    // The picture and the help tag come from the layout.
}

void ActionWindow::LRCopyCB_Action(MyPicBtnClass* button)
{
    // The help tag is the text of the copy the button performs.
    DoContext(2, button->toolTip());
}

// ---- reset dots ---------------------------------------------------------------------------------

void ActionWindow::ServoDV_Open(platform::ShapeControl* dot) { dot->setToolTip(kReset()); }
void ActionWindow::ServoDV_MouseEnter(platform::ShapeControl* dot) { dot->setCursor(Qt::PointingHandCursor); }
void ActionWindow::ServoDV_MouseExit(platform::ShapeControl* dot) { dot->setCursor(Qt::ArrowCursor); }

bool ActionWindow::ServoDV_MouseDown(platform::ShapeControl* dot, int32_t, int32_t, int32_t)
{
    const int n = ControlIndex(dot);
    if (!mRobo || n < 0 || n >= robo3D::kServoCount)
        return false;
    // The slider's change handler poses the model, applies the limits and feeds live drive.
    ServoSLD(n)->setValue(ZylAction::ToInt32(mRobo->mMotor[static_cast<size_t>(n)]->GetInitialAngle()));
    return false;
}

void ActionWindow::DefaultOV_Open(platform::ShapeControl* dot) { dot->setToolTip(kReset()); }
void ActionWindow::DefaultOV_MouseEnter(platform::ShapeControl* dot) { dot->setCursor(Qt::PointingHandCursor); }
void ActionWindow::DefaultOV_MouseExit(platform::ShapeControl* dot) { dot->setCursor(Qt::ArrowCursor); }

bool ActionWindow::DefaultOV_MouseDown(platform::ShapeControl* dot, int32_t, int32_t, int32_t)
{
    // The dot's index is the reset kind.
    DoResetMotor(ControlIndex(dot));
    return false;
}
