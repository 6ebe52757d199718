#include "app/AppWiring.h"

#include "app/FirstWindowWarmUp.h"
#include "app/ZylActionInitialize.h"
#include "controller/PortSettingWindow.h"
#include "controller/TransmitLink.h"
#include "mainwindow/definition/ActionWindow.h"
#include "model/robo3DMoveText.h"
#include "palette/PositionPaletteLink.h"
#include "preferences/PreferWindow.h"
#include "snapshots/PoseShotNameWindow.h"
#include "snapshots/SnapPoseExport.h"
#include "snapshots/files/SnapPoseModule.h"
#include "widgets/AboutZylActionWindow.h"
#include "widgets/WelcomeWindow.h"

#include <QCoreApplication>
#include <QTimer>

namespace AppWiring {

namespace {

// Time for the splash to reach the screen before the warm-up holds the event loop.
constexpr int kWarmUpDelayMs = 150;

} // namespace

AppHooks Defaults()
{
    PositionPaletteLink::InstallDefault(); // the body settings palette for the main windows
    static TransmitLink link; // the controller link the main windows reach through ControllerLink
    ControllerLink::Install(&link);
    AppHooks hooks;
    hooks.NewMainWindow = &NewMainWindow;
    hooks.Initialize = &ZylAction::Initialize;
    hooks.ShowSplash = &ShowSplash;
    hooks.ShowAbout = &ShowAbout;
    hooks.ShowPreferences = &ShowPreferences;
    hooks.ShowPortSetting = &ShowPortSetting;
    hooks.ControllerInformation = &ControllerInformation;
    hooks.SnapshotFolder = &SnapshotFolder;
    hooks.QuitEventLoop = [] { QCoreApplication::exit(0); };
    // The windows above the main window reach it through the seams of menus/.
    static SnapPoseSnapshots snapshots;
    SnapshotLink::Install(&snapshots);
    PoseShotNameWindow::SetMoveArranger(&robo3D::ArrangeMoveData); // the dialog's pose lines
    return hooks;
}

MainWindowHost* NewMainWindow()
{
    return new ActionWindow;
}

void ShowSplash()
{
    bool shown = false; // App keeps its own flag (mAppStart)
    WelcomeWindow::ShowAtFirstDocument(shown, [](WelcomeWindow& splash) {
        // Once the splash is on the screen, the first window's slow first steps are taken while
        // it stands still.
        QTimer::singleShot(kWarmUpDelayMs, &splash, &FirstWindowWarmUp::Run);
        splash.exec();
    });
}

void ShowAbout()
{
    AboutZylActionWindow::Instance()->ShowModal();
}

void ShowPreferences()
{
    PreferWindow::Instance()->ShowStart();
}

void ShowPortSetting()
{
    PortSettingWindow::ShowModal();
}

void ControllerInformation()
{
    TransmitLink::ControllerInformation();
}

void InitSnapPose()
{
    SnapPoseModule::InitSnapPose();
}

QString SnapshotFolder()
{
    return SnapPoseModule::gSnapPoseFolder;
}

void ReleaseSnapPose()
{
    SnapPoseModule::ReleaseGlobals();
}

} // namespace AppWiring
