// A press in the 3D view (contextual menu, camera drag, limb drag, another robot made the
// target) and the servo panel's contextual menu.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/ContextMenus.h"
#include "model/roboMODEL.h"
#include "platform/Services.h"
#include "scene3d/view/SceneViewWidget.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSlider>

using mainwindowview::ItemText;

// The cases are tried in a fixed order: menu click, empty space, object 0, a part already held in
// mDownN, then another robot under mOverN. The first match returns true; only the robot change, or
// no match at all, ends in false.
bool ActionWindow::RoboSpace_MouseDown(scene3d::SceneViewWidget*, int32_t x, int32_t y)
{
    scene3d::SceneViewWidget* view = RoboSpace();
    if (mContextualClick) {
        ShowRoboSpaceMenu(x, y);
        return true;
    }
    scene3d::SceneView* scene = view->Scene();
    scene3d::PickResult hit;
    if (scene)
        hit = scene->Pick(x, y, scene->ViewWidth(), scene->ViewHeight());
    // Everything below uses scene without a null check, so a press without a scene has to leave
    // here as a miss.
    if (!hit.Hit()) {
        mOrent.reset();
        view->setCursor(Qt::PointingHandCursor);
        mDownN = -1;
        mDownX = x;
        mDownY = y;
        return true;
    }
    mOrent = hit.Point;
    InfoST()->setText(QStringLiteral("X=") + QString::number(hit.Point.X) + QStringLiteral(", Y=") +
                      QString::number(hit.Point.Y) + QStringLiteral(", Z=") + QString::number(hit.Point.Z));
    // Object 0 is the floor. A press on it drops the held part like a press on empty space, but
    // mOrent keeps the hit point.
    if (scene->Objects()->Count() > 0 && scene->Objects()->Item(0).get() == hit.Object.get()) {
        mDownN = -1;
        mDownX = x;
        mDownY = y;
        return true;
    }
    if (mDownN >= 0 && mDownN <= 25) {
        view->setCursor(Qt::ClosedHandCursor);
        mDownX = x;
        mDownY = y;
        return true;
    }
    if (mOverN >= 0) {
        DoChangeTargetRobo(mOverN);
        view->setCursor(Qt::OpenHandCursor);
    }
    return false;
}

void ActionWindow::ShowRoboSpaceMenu(int32_t x, int32_t y)
{
    scene3d::SceneViewWidget* view = RoboSpace();
    // The servo items are known by the texts of the part they were built for.
    const int32_t n = mDownN;
    const int32_t grounding = mRobo ? mRobo->mGrounding : -1;
    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("RoboSpaceMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    mainwindowview::AddMenuItems(menu, mainwindowview::ViewMenuTexts(n, grounding));
    // popup() returns at once and the choice arrives later, so n is captured by value: mDownN may
    // have changed by then.
    connect(menu, &QMenu::triggered, this, [this, n](QAction* item) {
        Guard("RoboSpace_MouseDown", [&] { DoRoboSpaceMenuChoice(n, ItemText(item)); });
    });
    menu->popup(view->mapToGlobal(QPoint(x, y)));
}

void ActionWindow::DoRoboSpaceMenuChoice(int32_t n, const QString& text)
{
    if (text.isEmpty())
        return;
    // Only 0 to 23 are servos; for any other n, such as -1 for no part, the text goes straight to
    // DoContext.
    if (n >= 0 && n <= 23) {
        if (text == mainwindowview::MotorCopyText(n)) {
            int mirror = 0;
            // Legs pair 0-5 with 18-23 and arms 6-11 with 12-17, in both directions: 3 gives 21
            // and 21 gives 3, 8 gives 14 and 14 gives 8.
            if (n <= 11)
                mirror = n <= 5 ? n + 18 : n + 6;
            else
                mirror = n <= 17 ? n - 6 : n - 18;
            ServoSLD(mirror)->setValue(ServoSLD(n)->value());
            return;
        }
        if (text == mainwindowview::MotorClipboardText(n)) {
            platform::Services::Clipboard().SetText(QString::number(ServoSLD(n)->value()));
            return;
        }
    }
    DoContext(1, text);
}

bool ActionWindow::BodyGB_ConstructContextualMenu(QGroupBox*, QMenu* base, int32_t, int32_t)
{
    // Nothing in the window answers "Detailed setting...": it is shown disabled.
    mainwindowview::AddMenuItems(base, mainwindowview::PanelMenuTexts(), {k回転方向詳細設定E()});
    return true;
}

bool ActionWindow::BodyGB_ContextualMenuAction(QGroupBox*, QAction* hitItem)
{
    const QString text = ItemText(hitItem);
    const int32_t preset = mainwindowview::DirectionPresetOf(text);
    // Preset 0 is a valid choice, so only a negative result sends the text on to DoContext.
    if (preset >= 0)
        SimulationDirSettingX(preset);
    else
        DoContext(2, text);
    return true;
}
