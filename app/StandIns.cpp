#include "app/StandIns.h"

#include "platform/Services.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace StandIns {

namespace {
QString gSnapPoseFolder;

QString Tr(const char* text)
{
    return QCoreApplication::translate("StandIns", text);
}
} // namespace

void ShowPreferences()
{
    platform::Services::Messages().ShowMessage(Tr("The Preferences dialog is not part of this build yet."));
}

void ShowPortSetting()
{
    platform::Services::Sound().Beep();
    platform::Services::Messages().ShowMessage(Tr("The serial port dialog is not part of this build yet."));
}

void ControllerInformation()
{
    platform::Services::Messages().ShowMessage(
        Tr("Reading the controller information is not part of this build yet."));
}

void InitSnapPose()
{
    const QString pictures = platform::UserFolders::Path(platform::UserFolders::Kind::Pictures);
    if (pictures.isEmpty())
        return;
    gSnapPoseFolder = QDir(pictures).filePath(QStringLiteral("ZylSnap"));
    platform::UserFolders::CreateFolder(gSnapPoseFolder);
}

QString SnapPoseFolder()
{
    return gSnapPoseFolder;
}

void ResetSnapPose()
{
    gSnapPoseFolder.clear();
}

} // namespace StandIns
