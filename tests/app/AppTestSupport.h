#pragma once
#include "app/App.h"
#include "mainwindow/definition/ActionWindow.h"
#include "widgets/MyActionFieldClass.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace apptest {

// A stand-in main window that records what App asks of it.
class RecordingWindow : public ActionWindow {
public:
    void ApplyPreferenceChanges(bool floorChanged, bool bracketChanged) override
    {
        applied.append({floorChanged, bracketChanged});
        ActionWindow::ApplyPreferenceChanges(floorChanged, bracketChanged);
    }
    QList<std::pair<bool, bool>> applied;
};

// Temporary settings folders, fake services, and an App whose hooks record the start-up events
// ("init", "splash", "window"), never block and never end the test's event loop.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new application object, as after a restart (the old one, its windows, the menu bar and
    // the shared module's globals are gone first).
    void Restart();
    std::unique_ptr<App> MakeApp();

    // The open main windows, in opening order.
    QList<ActionWindow*> Windows() const;
    ActionWindow* OnlyWindow() const;
    // Lets queued work run (the deferred quit, deferred deletes).
    static void Settle();
    // A file in the temporary Documents folder with these bytes; returns its path.
    QString MakeFile(const QString& name, const QByteArray& bytes = "END\r\n") const;
    // The captions of File > Open Recent, top first; and of the Window menu.
    static QStringList RecentCaptions();
    static QStringList WindowMenuCaptions();
    QString RecentFilePath() const;
    QList<QByteArray> RecentFileLines() const;
    // Closes every main window without a question.
    void CloseAllWindows();

    testsupport::TempSettings settings;
    testsupport::ScopedServices services;
    std::unique_ptr<App> app;
    QStringList events;
    int quits = 0;
    std::function<void()> preferencesDialog;
    std::function<void()> initialize; // the Open event's work; ZylAction::Initialize by default
};

} // namespace apptest
