#pragma once
// The preferences dialog's tests: the shared module, the 3D settings and the snapshot settings
// read from the real settings files of a temporary folder, fake services, and the dialog run
// as App.DoPrefer runs it.
#include "preferences/PreferWindow.h"

#include "model/robo3D.h"
#include "shared/ZylAction.h"
#include "shared/ZylActionPrefer.h"
#include "snapshots/files/SnapPoseModule.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace prefertest {

class PreferDialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZylAction::ReleaseGlobals();
        ZylAction::gUseMiniWin = false;
        SnapPoseModule::ReleaseGlobals();
        robo3D::Init();
        robo3D::InstallPreferHooks();
        BeforeRead();
        ZylAction::ReadPrefer();
        robo3D::UpdateDerivedUnits();
        SnapPoseModule::InitSnapPose();
    }
    void TearDown() override
    {
        if (PreferWindow* w = PreferWindow::Existing())
            delete w;
        ZylAction::SetModel3DPreferHandlers({}, {});
        ZylAction::ReleaseGlobals();
        ZylAction::gUseMiniWin = false;
        SnapPoseModule::ReleaseGlobals();
        robo3D::Init();
    }
    // What a fixture does to the settings files before they are first read.
    virtual void BeforeRead() {}

    // Runs the dialog as App.DoPrefer does; `act` works on it once its modal loop runs.
    void Run(std::function<void(PreferWindow*)> act)
    {
        QTimer::singleShot(0, [act] {
            if (PreferWindow* w = PreferWindow::Existing())
                act(w);
        });
        PreferWindow::Instance()->ShowStart();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString Maker() const { return settings.Preferences() + QStringLiteral("/Brenmoor Utilities"); }
    QString PreferFile() const { return Maker() + QStringLiteral("/ZylAction/ZylAction.prf"); }
    QString Model3DFile() const { return Maker() + QStringLiteral("/ZylRobo3D/ZylRobo3D.prf"); }
    QString SnapFile() const { return Maker() + QStringLiteral("/ZylSnap/ZylSnap.prf"); }

    testsupport::TempSettings settings;
    testsupport::ScopedServices services;
};

} // namespace prefertest
