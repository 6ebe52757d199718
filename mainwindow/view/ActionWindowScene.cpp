// How the window's scene looks: the floor and debug-cube boxes, the sky colour swatch with its
// colour picker, the ambient-light slider (outside the visible area) and the camera timer that
// nothing starts. These settings belong to the window's view alone and are stored nowhere.
#include "mainwindow/definition/ActionWindow.h"

#include "model/roboMODEL.h"
#include "platform/Services.h"
#include "platform/ShapeControl.h"
#include "scene3d/view/SceneViewWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

void ActionWindow::FloorCB_Action(QCheckBox* box)
{
    const bool visible = box->isChecked();
    // Robot 0 keeps the setting too, so that a floor it builds anew follows the box.
    if (!mRobots.empty() && mRobots[0])
        mRobots[0]->mFloorVisible = visible;
    scene3d::SceneView* scene = RoboSpace()->Scene();
    if (!scene || !scene->Objects() || scene->Objects()->Count() < 1)
        return;
    scene->Objects()->Item(0)->SetVisible(visible); // object 0 is the floor
    scene->Update();
}

void ActionWindow::CubeCB_Action(QCheckBox* box)
{
    scene3d::SceneView* scene = RoboSpace()->Scene();
    if (!scene)
        return;
    scene->SetDebugCube(box->isChecked());
    scene->Update();
}

void ActionWindow::SkyRT_MouseEnter(platform::ShapeControl* swatch)
{
    swatch->setCursor(Qt::PointingHandCursor);
}

void ActionWindow::SkyRT_MouseExit(platform::ShapeControl* swatch)
{
    swatch->setCursor(Qt::ArrowCursor);
}

bool ActionWindow::SkyRT_MouseDown(platform::ShapeControl* swatch, int32_t, int32_t, int32_t)
{
    DoSetSkyColor();
    if (scene3d::SceneView* scene = RoboSpace()->Scene())
        swatch->SetFillColor(scene->SkyColor());
    return false;
}

void ActionWindow::DoSetSkyColor()
{
    scene3d::SceneView* scene = RoboSpace()->Scene();
    if (!scene)
        return;
    QColor colour = scene->SkyColor();
    if (!platform::Services::Desktop().PickColor(colour, QStringLiteral("Select Sky Color...")) || !colour.isValid())
        return;
    scene->SetSkyColor(colour);
    scene->Update();
}

void ActionWindow::AmbientSlider_ValueChanged(QSlider* slider)
{
    // Not raised at creation: the view keeps the ambient light of 50 that the first robot sets.
    const int level = slider->value();
    StaticText2()->setText(QString::number(level));
    if (scene3d::SceneView* scene = RoboSpace()->Scene()) {
        scene->SetAmbientLight(level);
        scene->Update();
    }
}

void ActionWindow::Timer3_Action(platform::Timer*)
{
    // Each slider write reaches robot 0's camera through the camera panel.
    scene3d::SceneView* scene = RoboSpace()->Scene();
    CameraSLD(0)->setValue(0);
    CameraSLD(1)->setValue(1);
    CameraSLD(2)->setValue(80);
    if (scene)
        scene->Update();
    CameraSLD(1)->setValue(0);
    if (scene)
        scene->Update();
}
