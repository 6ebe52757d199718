#include "app/AppMain.h"

#include "app/App.h"
#include "app/AppWiring.h"
#include "app/SingleInstance.h"
#include "catalogue/PartModels.h"
#include "catalogue/Pictures.h"
#include "menus/FileTypes.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "shared/ZylAction.h"
#include "model/robo3D.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#ifndef ZYL_VERSION
#define ZYL_VERSION "1.0.0"
#endif

namespace AppMain {

namespace {

// _Startup: the file types, then the application object with its menu bar and bindings.
std::unique_ptr<App> Startup()
{
    FileTypes::_Initialize();
    return std::make_unique<App>(AppWiring::Defaults());
}

} // namespace

int Run(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZylAction"));
    QApplication::setApplicationVersion(QStringLiteral(ZYL_VERSION));
    // Only the last main window ends the run: the splash, the About box or a palette closing
    // last must not.
    QApplication::setQuitOnLastWindowClosed(false);
    // The preferences file goes on to the robot model's 3D settings file.
    robo3D::InstallPreferHooks();

    // Everything Qt left over is a document: one OpenDocument event each.
    QStringList documents = QApplication::arguments();
    if (!documents.isEmpty())
        documents.removeFirst();

    // One process per user: a running one takes this launch's documents, and this one ends.
    QStringList paths;
    for (const QString& document : documents)
        paths.append(App::ArgumentPath(document));
    const QString socketName = SingleInstance::ServerName();
    if (SingleInstance::HandOver(socketName, paths))
        return 0;
    SingleInstance instance;
    if (!instance.Listen(socketName) && SingleInstance::HandOver(socketName, paths))
        return 0; // another launch started listening at the same moment

    int status = 0;
    std::unique_ptr<App> app;
    const bool started = platform::HandlerGuard::Run(QStringLiteral("start-up"), [&] {
        app = Startup();
        App* target = app.get();
        instance.DocumentsArrived = [target](const QStringList& files) { target->OpenDocuments(files); };
        QTimer::singleShot(0, target, [target, documents] { target->Launch(documents); });
        status = QApplication::exec();
    });
    if (!started)
        status = 1;
    instance.DocumentsArrived = nullptr;
    instance.Stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Release();
    app.reset();
    return status;
}

void Release()
{
    catalogue::ReleaseModels();
    catalogue::ReleaseSound();
    FileTypes::Release();
    MenuBar1::Release();
    ZylAction::ReleaseGlobals();
    AppWiring::ReleaseSnapPose();
    ZylRobo::ReleaseActiveWindows();
}

} // namespace AppMain
