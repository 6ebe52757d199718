// Small members of the 3D view side: the first redraw, the limit beep, the target robot's
// number, the palette, the controller menu's direction commands and the view's picture.
#include "mainwindow/definition/ActionWindow.h"

#include "menus/ControllerSeam.h"
#include "menus/PaletteSeam.h"
#include "platform/Services.h"
#include "scene3d/view/SceneViewWidget.h"

#include <algorithm>

void ActionWindow::Timer2_Action(platform::Timer*)
{
    if (scene3d::SceneView* scene = RoboSpace()->Scene())
        scene->Update();
}

void ActionWindow::LimitBeepTimer_Action(platform::Timer*)
{
    platform::Services::Sound().Beep();
}

int32_t ActionWindow::GetTargetRoboNumber()
{
    const auto it = std::find(mRobots.begin(), mRobots.end(), mRobo);
    return it == mRobots.end() ? -1 : static_cast<int32_t>(it - mRobots.begin());
}

void ActionWindow::DoShowPosWin()
{
    if (PaletteLink* palette = PaletteLink::Palette())
        palette->DoShow(this);
}

bool ActionWindow::_ControlWriteDirection_Action()
{
    if (ControllerLink* link = ControllerLink::Link())
        link->DoComm(6, 0);
    return false;
}

bool ActionWindow::_ControlReadDirection_Action()
{
    if (ControllerLink* link = ControllerLink::Link())
        link->DoComm(7, 0);
    return false;
}

QImage ActionWindow::DoGetPicture(int32_t width, int32_t height)
{
    return RoboSpace()->Picture(width, height);
}
