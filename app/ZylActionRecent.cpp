/*
 * Carries the list of recent files from one run to the next in a small text file. Reading checks
 * each line and passes it to App, which must exist by then, or nothing is listed; writing takes
 * its entries from gRecent. Both get the path from OpenRecentPath, so both can throw when there is
 * no Preferences folder.
 */
#include "app/ZylActionRecent.h"

#include "menus/ApplicationObject.h"
#include "app/App.h"
#include "shared/ZylAction.h"
#include "platform/AtomicFile.h"
#include "platform/NilObjectError.h"
#include "platform/Services.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace ZylAction {

namespace {
// A recent-files file is ten short lines; anything beyond this is not one and is not read.
constexpr qint64 kReadLimit = 1 << 20;
bool gWriteFailureShown = false;
} // namespace

QString OpenRecentPath()
{
    const QString preferences = platform::UserFolders::Path(platform::UserFolders::Kind::Preferences);
    if (preferences.isEmpty())
        throw platform::NilObjectError("no Preferences folder");
    // Created from the outermost folder inwards, each one before the folder it is to contain.
    platform::UserFolders::CreateFolder(preferences);
    const QString maker = QDir(preferences).filePath(QStringLiteral("Brenmoor Utilities"));
    platform::UserFolders::CreateFolder(maker);
    const QString folder = QDir(maker).filePath(QStringLiteral("ZylAction"));
    platform::UserFolders::CreateFolder(folder);
    return QDir(folder).filePath(QLatin1String(kOpenRecentFileName));
}

void ReadOpenRecent()
{
    const QString path = OpenRecentPath();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.read(kReadLimit);
    file.close();

    App* app = App::Instance();
    if (!app)
        return;
    const int before = static_cast<int>(gRecent.size());
    app->SetRecentBatch(true);
    try {
        QByteArray normalized = data;
        normalized.replace("\r\n", "\n");
        normalized.replace('\r', '\n');
        for (const QByteArray& line : normalized.split('\n')) {
            // The line end after the last entry yields an empty piece in the split; a NUL byte
            // cannot be part of a path.
            if (line.isEmpty() || line.contains('\0'))
                continue;
            const QString entry = QFile::decodeName(line);
            const QFileInfo info(entry);
            // A relative path would depend on the folder the program was started in, so it is
            // dropped.
            if (info.isAbsolute() && info.isFile())
                app->PushOpenRecent(entry);
        }
    } catch (...) {
        // Batch mode has to end on this way out too, before the exception goes on to the caller.
        app->SetRecentBatch(false);
        throw;
    }
    app->SetRecentBatch(false);
    if (gRecent.size() != before)
        WriteOpenRecent();
}

void WriteOpenRecent()
{
    const QString path = OpenRecentPath();
    const int newest = std::min<int>(kOpenRecentFileLimit, static_cast<int>(gRecent.size()) - 1);
    QByteArray data;
    // Runs down to index 1, so the newest entry is written last; index 0 is not written. With 4
    // elements the indexes 3, 2, 1 are written, with 15 the indexes 10 to 1, and an empty list
    // gives an empty file.
    for (int i = newest; i >= 1; --i) {
        const QString& entry = gRecent[i];
        // A name with a line break cannot be one line of the file.
        if (!entry.isEmpty() && !entry.contains(QLatin1Char('\n')) && !entry.contains(QLatin1Char('\r')) &&
            QFileInfo(entry).isFile())
            data += QFile::encodeName(entry) + '\n';
    }
    QString error;
    if (!platform::AtomicFile::Write(path, data, &error) && !gWriteFailureShown) {
        gWriteFailureShown = true;
        platform::Services::Messages().ShowMessage(
            QCoreApplication::translate("OpenRecent", "The list of recent files could not be saved (%1).").arg(error));
    }
}

} // namespace ZylAction
