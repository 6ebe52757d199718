// The life of a main window: its Open, Activate, CancelClose and Close events, the editor's
// change tracking (EditerTimer) and the window's answer to changed preferences.
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/definition/CopyDrop.h"

#include "menus/ApplicationObject.h"
#include "menus/FileTypes.h"
#include "menus/PaletteSeam.h"
#include "menus/ZylRobo.h"
#include "model/roboMODEL.h"
#include "shared/ZylAction.h"
#include "platform/Timer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// Closes the body settings palette, wherever it is held.
void ClosePalette()
{
    if (PaletteLink* palette = PaletteLink::Palette())
        palette->Close();
    if (ZylAction::gPosWin) {
        ZylAction::gPosWin->close();
        ZylAction::gPosWin = nullptr;
    }
}

// Dropped files the window takes: pictures that may carry a pose.
const QString kWindowDropTypes = QStringLiteral("TiffImage;JPEGImage");

bool HasFileOf(const QMimeData* data, const QString& types)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return false;
    const QUrl first = data->urls().first(); // only the first item counts
    return first.isLocalFile() && FileTypes::Accepts(types, first.toLocalFile());
}

} // namespace

void ActionWindow::Event_Open()
{
    setAcceptDrops(true);                   // text, and TIFF and JPEG files (dragEnterEvent)
    mContent->setAutoFillBackground(true);  // the grey back colour
    mWinID = ZylRobo::AddActiveWindow(this); // number, list of open windows, element 0
    setMinimumSize(size());
    if (ZylAction::gUseMiniWin)
        SetMiniWin();
    setWindowTitle(kZylActionSimulator() + QLatin1Char(' ') +
                   QStringLiteral("%1").arg(mWinID, 2, 10, QLatin1Char('0')) + QStringLiteral("[*]"));
    mPrevSave = MoveEF()->Text();
    ZylRobo::SetFrontWindow(this);
}

void ActionWindow::Event_Activate()
{
    if (PaletteLink* palette = PaletteLink::Palette(); palette && palette->IsShown())
        DoShowPosWin();
    else if (ZylAction::gPosWin)
        DoShowPosWin();
    ZylRobo::SetFrontWindow(this);
}

bool ActionWindow::Event_CancelClose(bool appQuitting)
{
    if (!AskToSaveBeforeClosing())
        return true; // the user keeps the window
    if (appQuitting)
        ClosePalette();
    return false;
}

void ActionWindow::Event_Close()
{
    // A run still being analysed outlives the window; the busy wheel it turns goes with it.
    if (mAction)
        mAction->mChasing = nullptr;
    ZylRobo::RemoveActiveWindow(mWinID);
    if (ZylRobo::OpenMainWindows().isEmpty())
        ClosePalette();
    if (ApplicationObject* app = ApplicationObject::Instance())
        app->CloseThisWindow(this);
}

void ActionWindow::MoveEF_Open(MyActionFieldClass* editor)
{
    editor->setAcceptDrops(true); // program and text files (the binding's drop filter)
}

void ActionWindow::MoveEF_TextChange(MyActionFieldClass*)
{
    EditerTimer()->SetMode(platform::Timer::Mode::Single); // starts the 800 ms anew
}

void ActionWindow::EditerTimer_Action(platform::Timer*)
{
    MyActionFieldClass* editor = MoveEF();
    editor->TakeSnapshot();
    // Exact comparison: an edit that only changes letter case is a change.
    setWindowModified(editor->mNowText != mPrevSave);
}

void ActionWindow::ApplyPreferenceChanges(bool floorChanged, bool bracketChanged)
{
    if (!mRobots.empty() && mRobots.front()) {
        roboMODEL& robot = *mRobots.front();
        if (floorChanged)
            robot.SetFloor(true);
        if (bracketChanged) {
            // The robot takes the new bracket setting before it is rebuilt, so the change shows.
            robot.mHasBracketColor = robo3D::gHasBracketColor;
            robot.mBracketColor = robo3D::gBracketColor;
            robot.ChangeGROUNDING(robot.mGrounding, false);
        }
    }
    if (scene3d::SceneView* scene = RoboSpace()->Scene())
        scene->Update();
}

void ActionWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasUrls() ? HasFileOf(data, kWindowDropTypes) : data->hasText())
        AcceptAsCopy(event);
}

void ActionWindow::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasUrls() ? HasFileOf(data, kWindowDropTypes) : data->hasText())
        AcceptAsCopy(event);
    else
        event->ignore();
}

void ActionWindow::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasUrls() ? !HasFileOf(data, kWindowDropTypes) : !data->hasText())
        return;
    if (!AcceptAsCopy(event))
        return;
    Guard("Event_DropObject", [this, data] { Event_DropObject(data, 0); });
}
