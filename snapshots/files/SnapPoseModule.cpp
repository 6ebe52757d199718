/*
 * Keeps the snapshot settings in plain globals and carries them to and from a text file of
 * alternating key and value lines. At start-up InitSnapPose sets defaults, then the Pictures
 * folder, then lets the file override both. Reading splits the text into pairs and Apply stores
 * those it recognises; writing builds the whole text in PreferText and hands it to an atomic
 * write. Both find the file through PreferFile, which creates its folder on the way. No lock
 * guards the globals.
 */
#include "snapshots/files/SnapPoseModule.h"
#include "shared/LineReader.h"

#include "platform/AtomicFile.h"
#include "platform/LocalizedText.h"
#include "platform/NilObjectError.h"
#include "platform/Services.h"
#include "platform/UserFolders.h"
#include "shared/NumberFormat.h"
#include "shared/ZylAction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace SnapPoseModule {

bool gSnapPoseBold = false;
bool gSnapPoseItalic = false;
bool gSnapPoseUnderline = false;
QString gSnapPoseTextFont;
int32_t gSnapPoseTextSize = 0;
QColor gSnapPoseTextColor = QColor(0, 0, 0);
int32_t gSnapPoseQuality = 0;
int32_t gSnapPosePicSize = 0;
int32_t gSnapPoseDrawWidth = 0;
int32_t gSnapPoseX = 0;
int32_t gSnapPoseY = 0;
QString gSnapPoseFolder;
QString gSnapPrefer;

namespace {

// A real settings file is under 1 KB; a larger one is not a settings file.
constexpr qint64 kMaxPreferBytes = 64 * 1024;

// Apply and PreferText share these keys, so reading and writing agree. Renaming one leaves the
// value in existing files unrecognised.
const QLatin1String kBold("gSnapPoseBold");
const QLatin1String kItalic("gSnapPoseItalic");
const QLatin1String kUnderline("gSnapPoseUnderline");
const QLatin1String kFolder("gSnapPoseFolder");
const QLatin1String kQuality("gSnapPoseQuality");
const QLatin1String kPicSize("gSnapPosePicSize");
const QLatin1String kTextFont("gSnapPoseTextFont");
const QLatin1String kTextSize("gSnapPoseTextSize");
const QLatin1String kTextColor("gSnapPoseTextColor");
const QLatin1String kDrawWidth("gSnapPoseDrawWidth");
const QLatin1String kX("gSnapPoseX");
const QLatin1String kY("gSnapPoseY");

void SetDefaults()
{
    gSnapPoseBold = true;
    gSnapPoseItalic = false;
    gSnapPoseUnderline = false;
    gSnapPoseTextFont = QStringLiteral("System");
    gSnapPoseTextSize = 16;
    gSnapPoseTextColor = QColor(0xFF, 0x00, 0x00);
    gSnapPoseQuality = 75;
    gSnapPosePicSize = 200;
    gSnapPoseDrawWidth = 180;
    gSnapPoseX = 10;
    gSnapPoseY = 20;
}

using ZylAction::LineReader;

bool Same(const QString& line, QLatin1String key)
{
    return line.compare(key, Qt::CaseInsensitive) == 0;
}

// An unknown key changes nothing, and a repeated key is simply applied again. Only the quality and
// the colour parts are held to a range; the other integers are stored as read.
void Apply(const QString& key, const QString& value)
{
    if (Same(key, kBold))
        gSnapPoseBold = StrToBool(value);
    else if (Same(key, kItalic))
        gSnapPoseItalic = StrToBool(value);
    else if (Same(key, kUnderline))
        gSnapPoseUnderline = StrToBool(value);
    else if (Same(key, kFolder)) {
        // The words "Not Exists" are no absolute path, so they fail this test and the folder set
        // earlier stays. The same goes for a folder deleted since.
        const QFileInfo folder(value);
        if (!value.isEmpty() && folder.isAbsolute() && folder.isDir())
            gSnapPoseFolder = folder.absoluteFilePath();
    } else if (Same(key, kQuality))
        gSnapPoseQuality = std::clamp(ZylAction::ReadInt32(value), kMinQuality, kMaxQuality);
    else if (Same(key, kPicSize))
        gSnapPosePicSize = ZylAction::ReadInt32(value);
    else if (Same(key, kTextFont))
        gSnapPoseTextFont = value;
    else if (Same(key, kTextSize))
        gSnapPoseTextSize = ZylAction::ReadInt32(value);
    else if (Same(key, kTextColor))
        gSnapPoseTextColor = StrToColor(value);
    else if (Same(key, kDrawWidth))
        gSnapPoseDrawWidth = ZylAction::ReadInt32(value);
    else if (Same(key, kX))
        gSnapPoseX = ZylAction::ReadInt32(value);
    else if (Same(key, kY))
        gSnapPoseY = ZylAction::ReadInt32(value);
}

bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// A value goes on one line: a line break inside it would turn the rest into a key.
QString OneLine(QString value)
{
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

// A folder that has not been created yet is stored as kNotExists, so the next start keeps the
// default folder instead.
QString FolderValue()
{
    // A path that cannot stand on one line is not stored: cut, it could name another folder.
    if (gSnapPoseFolder.isEmpty() || HasLineBreak(gSnapPoseFolder) || !QFileInfo(gSnapPoseFolder).isDir())
        return QLatin1String(kNotExists);
    return QDir::toNativeSeparators(QFileInfo(gSnapPoseFolder).absoluteFilePath());
}

QString PreferFile()
{
    const QString folder = GetSnapPreferFolder();
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QLatin1String(kPreferFileName));
}

} // namespace

void InitSnapPose()
{
    // Defaults come first because the file may lack some keys, or be missing, in which case
    // ReadPrefer writes the globals as they stand. If InitSnapPoseFolder throws, the file is not
    // read.
    SetDefaults();
    InitSnapPoseFolder();
    ReadPrefer();
}

void InitSnapPoseFolder()
{
    const QString pictures = platform::UserFolders::Path(platform::UserFolders::Kind::Pictures);
    if (pictures.isEmpty()) {
        // Cleared before the throw so that a caller who catches it does not find an earlier folder
        // still set.
        gSnapPoseFolder.clear();
        throw platform::NilObjectError("no Pictures folder for the snapshots");
    }
    gSnapPoseFolder = QDir(pictures).filePath(QLatin1String(kSnapFolderName));
    platform::UserFolders::CreateFolder(gSnapPoseFolder);
}

QString GetSnapPreferFolder()
{
    // An exception in here comes out as an empty string, which ReadPrefer turns into its own error
    // and WritePrefer into false.
    try {
        const QString maker = ZylAction::GetBrenmoorPreferFolder();
        if (maker.isEmpty())
            return QString();
        const QString folder = QDir(maker).filePath(QLatin1String(kSnapFolderName));
        platform::UserFolders::CreateFolder(folder);
        return QFileInfo(folder).isDir() ? folder : QString();
    } catch (...) {
        return QString();
    }
}

void ReadPrefer()
{
    const QString path = PreferFile();
    if (path.isEmpty())
        throw platform::NilObjectError("no folder for the snapshot settings");
    gSnapPrefer = path;

    const QFileInfo info(path);
    if (!info.exists()) {
        WritePrefer(); // a first run leaves a file of the defaults
        return;
    }
    QFile file(path);
    // A file that is too large or cannot be opened is passed over without a message, and the
    // globals keep their values.
    if (!info.isFile() || info.size() > kMaxPreferBytes || !file.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // A byte order mark left in place would become part of the first key, which would then match
    // nothing.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    LineReader in(text);
    // Lines pair up by position alone: one extra line near the top puts values where keys are
    // expected from there on.
    do {
        const QString key = in.Next();
        const QString value = in.Next();
        Apply(key, value);
    } while (!in.AtEnd());
}

QByteArray PreferText()
{
    const QStringList lines{
        kBold, BoolToStr(gSnapPoseBold),
        kItalic, BoolToStr(gSnapPoseItalic),
        kUnderline, BoolToStr(gSnapPoseUnderline),
        kFolder, FolderValue(),
        kQuality, QString::number(gSnapPoseQuality),
        kPicSize, QString::number(gSnapPosePicSize),
        kTextFont, OneLine(gSnapPoseTextFont),
        kTextSize, QString::number(gSnapPoseTextSize),
        kTextColor, ColorToStr(gSnapPoseTextColor),
        kDrawWidth, QString::number(gSnapPoseDrawWidth),
        kX, QString::number(gSnapPoseX),
        kY, QString::number(gSnapPoseY),
    };
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

bool WritePrefer(QString* failure)
{
    // False with this text still empty means there was no settings folder; a failed write puts the
    // path and the error in it.
    if (failure)
        failure->clear();
    const QString path = PreferFile();
    if (path.isEmpty())
        return false;
    gSnapPrefer = path;
    QString error;
    if (!platform::AtomicFile::Write(path, PreferText(), &error)) {
        if (failure) {
            *failure = QDir::toNativeSeparators(path) + QStringLiteral(": ") + error;
            return false;
        }
        platform::Services::Messages().ShowMessage(
            platform::Localized(QStringLiteral("SnapPoseModule.kPreferSaveError"),
                                QStringLiteral("The snapshot settings could not be saved.")) +
            QLatin1Char('\n') + QDir::toNativeSeparators(path) + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

QString BoolToStr(bool value)
{
    return ZylAction::BoolToStr(value);
}

bool StrToBool(const QString& text)
{
    return ZylAction::StrToBool(text);
}

QString ColorToStr(const QColor& colour)
{
    // Alpha is not stored, so a translucent colour comes back opaque.
    return QStringLiteral("%1/%2/%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QColor StrToColor(const QString& text)
{
    // For example, "300/20" gives 255, 20 and 0: the first field is clamped and the absent third
    // keeps its zero.
    const QStringList fields = text.split(QLatin1Char('/'));
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < fields.size(); ++i)
        rgb[i] = std::clamp<int32_t>(ZylAction::ReadInt32(fields[i]), 0, 255);
    return QColor(rgb[0], rgb[1], rgb[2]);
}

void ReleaseGlobals()
{
    // These zeros are not the defaults, and a WritePrefer after this would store them, quality 0
    // included, until InitSnapPose has run again.
    gSnapPoseBold = gSnapPoseItalic = gSnapPoseUnderline = false;
    gSnapPoseTextFont.clear();
    gSnapPoseTextSize = gSnapPoseQuality = gSnapPosePicSize = gSnapPoseDrawWidth = 0;
    gSnapPoseX = gSnapPoseY = 0;
    gSnapPoseTextColor = QColor(0, 0, 0);
    gSnapPoseFolder.clear();
    gSnapPrefer.clear();
}

} // namespace SnapPoseModule
