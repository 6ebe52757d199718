// Hover picking in the 3D view: the part under the pointer (mDownN of the target robot, mOverN
// the robot), the view's cursor and help tag, and the status line under the view.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/PartNames.h"
#include "model/roboMODEL.h"
#include "scene3d/view/SceneViewWidget.h"
#include "shared/NumberFormat.h"

#include <QLabel>

#include <algorithm>

namespace {

// The robot and joint whose group holds the picked object, searched in robot order, joint order
// and item order; false when no robot holds it.
bool FindPart(const std::vector<std::shared_ptr<roboMODEL>>& robots, int robotCount,
              const scene3d::Element3D* picked, int32_t& robot, int32_t& joint)
{
    for (int r = 0; r < robotCount; ++r) {
        const roboMODEL* model = robots[static_cast<size_t>(r)].get();
        if (!model)
            continue;
        for (int i = 0; i < robo3D::kJointCount; ++i) {
            const auto& motor = model->mMotor[static_cast<size_t>(i)];
            if (!motor || !motor->mModel)
                continue;
            for (const scene3d::ElementPtr& item : motor->mModel->Items()) {
                if (item.get() == picked) {
                    robot = r;
                    joint = i;
                    return true;
                }
            }
        }
    }
    return false;
}

QString Coordinate(double value)
{
    return ZylAction::FormatNumber(value, QStringLiteral("-#.000"));
}

} // namespace

void ActionWindow::RoboSpace_MouseMove(scene3d::SceneViewWidget*, int32_t x, int32_t y)
{
    scene3d::SceneViewWidget* view = RoboSpace();
    if (x != mDownX || y != mDownY) {
        mDownX = x;
        mDownY = y;
        // One pick gives both the object and the point under the pointer.
        scene3d::PickResult hit;
        if (scene3d::SceneView* scene = view->Scene())
            hit = scene->Pick(x, y, scene->ViewWidth(), scene->ViewHeight());
        int32_t robot = -1;
        int32_t joint = -1;
        const int robotCount = view->Scene()
            ? std::min(view->Scene()->Objects()->Count() - 1, static_cast<int>(mRobots.size()))
            : 0;
        if (hit.Hit() && FindPart(mRobots, robotCount, hit.Object.get(), robot, joint)) {
            mOverN = robot;
            if (robot != mSelectN) {
                mDownN = -1;
                InfoST()->setText(QStringLiteral("ROBOT: ") + mRobots[static_cast<size_t>(robot)]->mName);
                view->setCursor(Qt::PointingHandCursor);
                return;
            }
            if (joint == mDownN)
                return;
            mDownN = joint;
            view->setCursor(Qt::OpenHandCursor);
            const QString name = mainwindowview::PartName(joint, mHeadMotorNum);
            view->setToolTip(name);
            InfoST()->setText(name + QStringLiteral(" x: ") + Coordinate(hit.Point.X) + QStringLiteral(" y: ") +
                              Coordinate(hit.Point.Y) + QStringLiteral(" z: ") + Coordinate(hit.Point.Z) +
                              QStringLiteral(" (") + mRobots[static_cast<size_t>(robot)]->mName + QLatin1Char(')'));
            return;
        }
        mDownN = -1;
        mOverN = -1;
    }
    if (mDownN == -1) {
        view->setToolTip(QString());
        view->setCursor(Qt::ArrowCursor);
    }
}

void ActionWindow::RoboSpace_MouseExit(scene3d::SceneViewWidget*)
{
    RoboSpace()->setCursor(Qt::ArrowCursor);
    InfoST()->setText(QString());
}

void ActionWindow::InfoST_Open(QLabel* label)
{
    label->setText(QString());
}
