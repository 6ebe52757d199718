#pragma once
#include "mainwindow/definition/ActionWindow.h"
#include "menus/ApplicationObject.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <gtest/gtest.h>

namespace mainwindowtest {

// The application object as the main windows see it: counts the windows and records the
// Window-menu and recent-list calls.
class FakeApplication : public ApplicationObject {
public:
    void OpenThisWindow(QWidget* window) override { opened.append(window); }
    void CloseThisWindow(QWidget* window) override { closed.append(window); }
    void ChangeTitleTishWindow(QWidget* window) override { retitled.append(window); }
    void PushOpenRecent(const QString& file) override { recent.append(file); }
    void DoFileNew() override {}
    void DoFileOpen(const QString&) override {}
    QString ShortVersion() const override { return QStringLiteral("1.0.0"); }

    QList<QWidget*> opened;
    QList<QWidget*> closed;
    QList<QWidget*> retitled;
    QStringList recent;
};

// Temporary settings folders, fake services, a clean menu bar and list of open windows; the
// windows made by the test are closed without a question at its end.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new main window as the application makes one: constructed, then given its file ("" for
    // a new document).
    ActionWindow* NewWindow(const QString& file = QString());
    // The open main windows, in opening order.
    static QList<ActionWindow*> Windows();
    // Lets queued work run (deferred deletes).
    static void Settle();
    // A file in the temporary Documents folder with these bytes; returns its path.
    QString MakeFile(const QString& name, const QByteArray& bytes = "END\r\n") const;
    // Closes every main window without a question.
    static void CloseAllWindows();

    testsupport::TempSettings settings;
    testsupport::ScopedServices services;
    std::unique_ptr<FakeApplication> app;
};

} // namespace mainwindowtest
