// Live drive: 50 ms after the last slider change in live-drive mode the window sends the servos
// whose sliders changed to the controller link, one single-servo move each. The sliders' change
// handler keeps the list and arms the timer; values the controller link writes into the sliders
// (SetServoSlider) are shown, never listed, so a read never drives a servo; a slider whose send
// still waits keeps the user's value, which then goes out.
#include "mainwindow/definition/ActionWindow.h"

#include "menus/ControllerSeam.h"

#include <QSlider>

#include <vector>

void ActionWindow::ServoDirectMoveTimer_Action(platform::Timer*)
{
    // Every servo changed since the last send goes to the board with its slider's value now, the
    // one changed last at the end: a drag or a copy that moved several sliders within 50 ms
    // leaves none of them behind. Nothing is kept for later when the mode went off meanwhile.
    std::vector<int32_t> servos;
    servos.swap(mServosChangedSinceSend);
    if (!mServoDirectMove)
        return;
    ControllerLink* link = ControllerLink::Link();
    if (!link)
        return;
    for (int32_t s : servos)
        link->DoComm(5, s + 5, QString::number(ServoSLD(s)->value()));
}
