/*
 * Takes a picture and its pose code through to a saved JPEG. The dialog changes the picture, name
 * and code in place, the name is cleaned, a target path is settled, and the writer gets all of it.
 * An empty path is the shared sign for "cancelled" from the target step on. Reading back goes the
 * other way: the comment of a JPEG file is returned as raw bytes.
 */
#include "snapshots/SnapPoseExport.h"

#include "catalogue/Pictures.h"
#include "menus/FileTypes.h"
#include "platform/DialogFolder.h"
#include "platform/LocalizedText.h"
#include "platform/Services.h"
#include "platform/UserFolders.h"
#include "snapshots/PoseShotNameWindow.h"
#include "snapshots/files/JPEGClass.h"
#include "snapshots/files/JPEGMarkerModule.h"
#include "snapshots/files/SnapPoseModule.h"

#include <QDir>
#include <QFileInfo>

namespace SnapPoseModule {

namespace {

constexpr int kMaxNameBytes = 250; // with ".jpg", within the 255 bytes of a Linux file name

QString JpgIn(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name + QStringLiteral(".jpg"));
}

// "name-2.jpg", "name-3.jpg", ...: the first that is free.
QString FreeTarget(const QString& folder, const QString& name)
{
    // Counting starts at 2 because the existing file counts as the first. There is no upper limit;
    // the loop ends at the first free name.
    for (int n = 2;; ++n) {
        const QString path = JpgIn(folder, QStringLiteral("%1-%2").arg(name).arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

// Asks before an existing file is replaced; an empty result means the user cancelled.
QString ConfirmTarget(const QString& folder, const QString& name)
{
    const QString target = JpgIn(folder, name);
    if (!QFileInfo::exists(target))
        return target;
    const QString message =
        platform::Localized(QStringLiteral("SnapPoseModule.kFileExists"),
                            QStringLiteral("A snapshot named \"%1\" already exists."))
            .arg(name + QStringLiteral(".jpg"));
    const QString explanation = platform::Localized(
        QStringLiteral("SnapPoseModule.kFileExistsExplain"),
        QStringLiteral("Replace it with the new snapshot, keep both (the new one gets a number), or cancel."));
    switch (platform::Services::Messages().Ask(
        message, explanation, platform::Localized(QStringLiteral("SnapPoseModule.kReplace"), QStringLiteral("Replace")),
        platform::Localized(QStringLiteral("SnapPoseModule.kCancel"), QStringLiteral("Cancel")),
        platform::Localized(QStringLiteral("SnapPoseModule.kKeepBoth"), QStringLiteral("Keep Both")))) {
    case platform::MessageService::Answer::Action:
        return target;
    case platform::MessageService::Answer::Alternate:
        return FreeTarget(folder, name);
    // Any answer other than Replace or Keep Both gives the empty string, so nothing is overwritten
    // by default.
    default:
        return QString();
    }
}

} // namespace

QString SanitizedName(const QString& name, const QString& fallback)
{
    QString out;
    out.reserve(name.size());
    // A slash would make the name a path into another folder, so "a/b" becomes "a-b".
    for (const QChar c : name) {
        if (c == QLatin1Char('/'))
            out += QLatin1Char('-');
        else if (c.category() != QChar::Other_Control)
            out += c;
    }
    // Runs after control characters are dropped, so a dot that stood behind one is caught too.
    // "..x" becomes "x"; a leading dot would hide the file on Linux.
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    // The limit counts UTF-8 bytes, not characters: 100 characters of 3 bytes each make 300 bytes
    // and are cut to 83 characters, 249 bytes.
    if (out.toUtf8().size() > kMaxNameBytes) {
        // Cut whole characters (a surrogate pair stays together).
        while (out.toUtf8().size() > kMaxNameBytes)
            out.chop(out.size() >= 2 && out.at(out.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    // Trimming serves this test alone; a name that passes keeps its outer spaces. The fallback is
    // returned as given, without cleaning.
    if (out.trimmed().isEmpty())
        return fallback;
    return out;
}

void DoExpotJPEGImage(const QImage& picture, const QString& code)
{
    // Read before the modal dialog runs, so the proposed name tells when the snapshot was taken
    // and not when the user pressed OK.
    const QDateTime now = platform::Services::Clock().Now();
    if (const auto sound = catalogue::se033wav())
        sound->Play();
    if (picture.isNull())
        return;

    // Kept apart from `name`, which the dialog may change, because it is the fallback if cleaning
    // leaves nothing.
    const QString proposed = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    QImage stamped = picture;
    QString name = proposed;
    QString text = code;
    if (!PoseShotNameWindow::Instance()->SetFileName(stamped, name, text))
        return;
    name = SanitizedName(name, proposed);

    QString target;
    const QString folder = gSnapPoseFolder;
    bool chosen = false;
    // The outcome is not looked at here; the directory test below decides whether the folder can
    // be used.
    if (!folder.isEmpty())
        platform::UserFolders::CreateFolder(folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        // The save dialog asks itself before it replaces a file.
        target = platform::Services::FileDialogs().GetSaveFile(
            QString(), name + QStringLiteral(".jpg"), FileTypes::DialogFilters(QStringLiteral("JPEGImage")));
        chosen = true;
    } else {
        target = ConfirmTarget(folder, name);
    }
    if (target.isEmpty())
        return;
    // The order matters: the file is written first, and the folder is noted only after a
    // successful write to a path picked in the save dialog. Save() gets a non-empty target here,
    // so it neither asks for a path nor notes the folder itself.
    if (JPEGMarkerModule::BrenmoorSaveAsJPEG(target, stamped, text, gSnapPoseQuality).written && chosen)
        platform::DialogFolder::NoteUsed(target);
}

} // namespace SnapPoseModule

void SnapPoseSnapshots::DoExpotJPEGImage(const QImage& picture, const QString& code)
{
    SnapPoseModule::DoExpotJPEGImage(picture, code);
}

// Works on the file directly, without decoding the picture. A path that cannot be read gives an
// object without segments and so an empty result.
QByteArray SnapPoseSnapshots::JpegComment(const QString& path)
{
    // A comment cut short by the end of a damaged file holds no whole pose: none is given.
    JPEGClass jpeg(path);
    return jpeg.GetWholeComment();
}
