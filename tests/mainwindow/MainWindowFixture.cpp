/*
 * Brings the program-wide state that main windows share (language, text cache, menu bar, open
 * windows, file types, robot tables) to a known start before a test and releases it afterwards.
 * Teardown closes the windows first, while the application object still exists, and lets their
 * deferred deletes run before the rest goes.
 */
#include "MainWindowFixture.h"

#include "menus/FileTypes.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "model/robo3D.h"
#include "platform/HandlerGuard.h"
#include "platform/LocalizedText.h"
#include "shared/ZylAction.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace mainwindowtest {

void MainWindowFixture::SetUp()
{
    qputenv("ZYL_LANGUAGE", "en");
    platform::LocalizedText::ClearCache();
    platform::HandlerGuard::ResetShownReports();
    MenuBar1::Release();
    ZylAction::ReleaseGlobals();
    ZylRobo::ReleaseActiveWindows();
    FileTypes::_Initialize();
    robo3D::Init(); // the tables as start-up fills them, whatever an earlier test left
    app = std::make_unique<FakeApplication>();
}

void MainWindowFixture::TearDown()
{
    CloseAllWindows();
    app.reset();
    MenuBar1::Release();
    ZylAction::ReleaseGlobals();
    ZylRobo::ReleaseActiveWindows();
    FileTypes::Release();
    qunsetenv("ZYL_LANGUAGE");
    platform::LocalizedText::ClearCache();
}

ActionWindow* MainWindowFixture::NewWindow(const QString& file)
{
    auto* w = new ActionWindow;
    w->SetFile(file);
    return w;
}

QList<ActionWindow*> MainWindowFixture::Windows()
{
    QList<ActionWindow*> windows;
    // Hosts of another class are skipped. The caller gets a list of its own, so it can close
    // windows while walking it.
    for (MainWindowHost* host : ZylRobo::OpenMainWindows())
        if (auto* w = dynamic_cast<ActionWindow*>(host))
            windows.append(w);
    return windows;
}

void MainWindowFixture::Settle()
{
    // processEvents leaves deferred deletes alone, so they are sent explicitly; further rounds
    // catch work queued by the earlier ones.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString MainWindowFixture::MakeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = QDir(settings.Documents()).filePath(name);
    EXPECT_TRUE(testsupport::WriteAll(path, bytes));
    // Resolved after writing, since the canonical path of a file that does not exist is empty.
    return QFileInfo(path).canonicalFilePath();
}

void MainWindowFixture::CloseAllWindows()
{
    for (ActionWindow* w : Windows()) {
        if (auto* editor = qobject_cast<MyActionFieldClass*>(w->Controls().Find("MoveEF")))
            w->mPrevSave = editor->Text(); // nothing to ask about
        w->close();
    }
    Settle();
}

} // namespace mainwindowtest
