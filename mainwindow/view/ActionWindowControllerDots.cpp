// The controller dots of the servo panel: move, servos on, servos off and read for all servos
// (index 0) and each limb group (1 to 4), and the status dot. A dot's index is the group the
// controller link addresses. An Option-press (Alt, or Ctrl+Alt) on a move dot switches live-drive
// mode, on a read dot write-data mode; the borders of the family's five dots show the mode.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/ControlIndex.h"
#include "menus/ControllerSeam.h"
#include "platform/Services.h"
#include "platform/ShapeControl.h"

#include <QSlider>

#include <array>

using mainwindowview::ControlIndex;

namespace {

constexpr int kDotFamilySize = 5; // indexes 0 to 4

// Help tags hold CR line ends like every text of the window; a tool tip breaks lines at LF.
QString HelpTagText(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void ShowMode(platform::ShapeControl* dot, bool on)
{
    dot->SetBorderColor(on ? QColor(0xFF, 0xFF, 0x00) : QColor(0x00, 0x00, 0x00));
    dot->SetBorderWidth(on ? 2 : 1);
}

bool OptionKeyDown()
{
    return platform::Services::ModifierKeys().OptionKey();
}

// The label that tells the end of a read which MOVE line to write, by the read dot's index.
QString ReadLabel(int index)
{
    static const std::array<const char*, kDotFamilySize> groups = {"24", "6A", "6B", "6C", "6D"};
    if (index < 0 || index >= kDotFamilySize)
        return QString();
    return QStringLiteral("READ_SERVO_WRITE_G") + QLatin1String(groups[static_cast<size_t>(index)]);
}

} // namespace

// ---- pointer ------------------------------------------------------------------------------------

void ActionWindow::ServoMoveOV_MouseEnter(platform::ShapeControl* dot) { dot->setCursor(Qt::PointingHandCursor); }
void ActionWindow::ServoMoveOV_MouseExit(platform::ShapeControl* dot) { dot->setCursor(Qt::ArrowCursor); }
void ActionWindow::ServoOnOV_MouseEnter(platform::ShapeControl* dot) { dot->setCursor(Qt::PointingHandCursor); }
void ActionWindow::ServoOnOV_MouseExit(platform::ShapeControl* dot) { dot->setCursor(Qt::ArrowCursor); }
void ActionWindow::ServoOffOV_MouseEnter(platform::ShapeControl* dot) { dot->setCursor(Qt::PointingHandCursor); }
void ActionWindow::ServoOffOV_MouseExit(platform::ShapeControl* dot) { dot->setCursor(Qt::ArrowCursor); }
void ActionWindow::ReadServoOV_MouseEnter(platform::ShapeControl* dot) { dot->setCursor(Qt::PointingHandCursor); }
void ActionWindow::ReadServoOV_MouseExit(platform::ShapeControl* dot) { dot->setCursor(Qt::ArrowCursor); }
void ActionWindow::ServoStatusOV_MouseEnter(platform::ShapeControl* dot) { dot->setCursor(Qt::PointingHandCursor); }
void ActionWindow::ServoStatusOV_MouseExit(platform::ShapeControl* dot) { dot->setCursor(Qt::ArrowCursor); }

// ---- help tags (the status dot's comes from the layout) -----------------------------------------

void ActionWindow::ServoMoveOV_Open(platform::ShapeControl* dot) { dot->setToolTip(HelpTagText(kMovetheMoters())); }
void ActionWindow::ServoOnOV_Open(platform::ShapeControl* dot) { dot->setToolTip(HelpTagText(kTurnontheMotors())); }
void ActionWindow::ServoOffOV_Open(platform::ShapeControl* dot) { dot->setToolTip(HelpTagText(kTurnofftheMotors())); }
void ActionWindow::ReadServoOV_Open(platform::ShapeControl* dot) { dot->setToolTip(HelpTagText(kReadtheMotors())); }

// ---- presses ------------------------------------------------------------------------------------

bool ActionWindow::ServoMoveOV_MouseDown(platform::ShapeControl* dot, int32_t, int32_t, int32_t)
{
    if (OptionKeyDown()) {
        mServoDirectMove = !mServoDirectMove;
        // A change made before the mode went off is not sent later.
        if (!mServoDirectMove)
            mServosChangedSinceSend.clear();
        for (int i = 0; i < kDotFamilySize; ++i)
            ShowMode(ServoMoveOV(i), mServoDirectMove);
        return true;
    }
    std::array<int32_t, 24> positions{};
    for (int s = 0; s < 24; ++s)
        positions[static_cast<size_t>(s)] = ServoSLD(s)->value();
    if (ControllerLink* link = ControllerLink::Link())
        link->DoComm(5, ControlIndex(dot), positions);
    return false;
}

bool ActionWindow::ServoOnOV_MouseDown(platform::ShapeControl* dot, int32_t, int32_t, int32_t)
{
    if (ControllerLink* link = ControllerLink::Link())
        link->DoComm(2, ControlIndex(dot));
    return false;
}

bool ActionWindow::ServoOffOV_MouseDown(platform::ShapeControl* dot, int32_t, int32_t, int32_t)
{
    if (ControllerLink* link = ControllerLink::Link())
        link->DoComm(3, ControlIndex(dot));
    return false;
}

bool ActionWindow::ReadServoOV_MouseDown(platform::ShapeControl* dot, int32_t, int32_t, int32_t)
{
    if (OptionKeyDown()) {
        mReadMotorWrite = !mReadMotorWrite;
        for (int i = 0; i < kDotFamilySize; ++i)
            ShowMode(ReadServoOV(i), mReadMotorWrite);
        return true;
    }
    const int index = ControlIndex(dot);
    if (mReadMotorWrite)
        mCommMode = ReadLabel(index);
    if (ControllerLink* link = ControllerLink::Link())
        link->DoComm(1, index);
    return false;
}

bool ActionWindow::ServoStatusOV_MouseDown(platform::ShapeControl*, int32_t, int32_t, int32_t)
{
    if (ControllerLink* link = ControllerLink::Link())
        link->DoComm(4, 0);
    return false;
}
