// Small members of the 3D view side: the first redraw, the limit beep, the controller menu's
// direction commands and the view's picture.
#include "mainwindow/definition/ActionWindow.h"

#include "menus/ControllerSeam.h"
#include "platform/Services.h"
#include "scene3d/view/SceneViewWidget.h"

void ActionWindow::Timer2_Action(platform::Timer*)
{
    if (scene3d::SceneView* scene = RoboSpace()->Scene())
        scene->Update();
}

void ActionWindow::LimitBeepTimer_Action(platform::Timer*)
{
    platform::Services::Sound().Beep();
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
