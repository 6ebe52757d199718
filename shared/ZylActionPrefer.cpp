#include "shared/ZylActionPrefer.h"
#include "shared/LineReader.h"

#include "shared/ZylAction.h"
#include "platform/AtomicFile.h"
#include "platform/LocalizedText.h"
#include "platform/NilObjectError.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace ZylAction {

namespace {

// A real preferences file is under 200 bytes; anything past this is not one.
constexpr qint64 kMaxPreferBytes = 1024 * 1024;

Model3DPreferRead& Model3DRead()
{
    static Model3DPreferRead read;
    return read;
}

Model3DPreferWrite& Model3DWrite()
{
    static Model3DPreferWrite write;
    return write;
}

const QLatin1String kKeyUseMiniWin("gUseMiniWin");
const QLatin1String kKeyPortName("gPortInfo.mName");
const QLatin1String kKeyPortInput("gPortInfo.mInputDriverName");
const QLatin1String kKeyPortOutput("gPortInfo.mOutputDriverName");

// Keys that older versions wrote into this file; their values now live in the 3D settings file.
// Each takes its value line, which is ignored.
const char* const kSkippedKeys[] = {
    "gAngleUnit", "gHighSpeed", "gPowerUnit", "gTimeUnit", "gLanguage", "gHasBracketColor",
    "gBracketColor", "gFloorName", "gFloorScaleX", "gFloorScaleY", "gFloorScaleZ", "gHeadMotorUse",
    "gHeadMotorNum", "gHeadMotorAngle", "gHipYawUse", "HasDefaultDirectData", "gDefaultDir",
    "gDefaultReverse", "gDefaultLimitMin", "gDefaultLimitMax", "gLimitBeep", "gLimitFixValue",
    "HasDefaultStandardData", "gDefaultName", "gDefaultPose",
};

bool SameKey(const QString& line, QLatin1String key)
{
    return line.compare(key, Qt::CaseInsensitive) == 0;
}

bool IsSkippedKey(const QString& line)
{
    for (const char* key : kSkippedKeys)
        if (SameKey(line, QLatin1String(key)))
            return true;
    return false;
}


SerialPortInfo& PortRecord()
{
    if (!gPortInfo)
        gPortInfo = std::make_shared<SerialPortInfo>();
    return *gPortInfo;
}

void ReadKeys(LineReader& in)
{
    do {
        const QString key = in.Next();
        if (SameKey(key, kKeyUseMiniWin))
            gUseMiniWin = StrToBool(in.Next());
        else if (SameKey(key, kKeyPortName))
            PortRecord().mName = in.Next();
        else if (SameKey(key, kKeyPortInput))
            PortRecord().mInputDriverName = in.Next();
        else if (SameKey(key, kKeyPortOutput))
            PortRecord().mOutputDriverName = in.Next();
        else if (IsSkippedKey(key))
            in.Next();
        // Any other line is no key: the line after it is read as the next key.
    } while (!in.AtEnd());
}

// A value goes on one line: a line break inside it would turn the rest into a key.
QString OneLine(QString value)
{
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

QByteArray PreferText()
{
    QStringList lines{kKeyUseMiniWin, BoolToStr(gUseMiniWin)};
    if (gPortInfo) {
        lines << kKeyPortName << OneLine(gPortInfo->mName)
              << kKeyPortInput << OneLine(gPortInfo->mInputDriverName)
              << kKeyPortOutput << OneLine(gPortInfo->mOutputDriverName);
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

void TellNotSaved(const QString& detail)
{
    QString text = platform::Localized(QStringLiteral("ZylAction.kPreferSaveError"),
                                       QStringLiteral("The settings could not be saved."));
    if (!detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    platform::Services::Messages().ShowMessage(text);
}

} // namespace

void SetModel3DPreferHandlers(Model3DPreferRead read, Model3DPreferWrite write)
{
    Model3DRead() = std::move(read);
    Model3DWrite() = std::move(write);
}

void ReadPrefer()
{
    gPrefer = QDir(GetPreferFolder()).filePath(QLatin1String(kPreferFileName));

    // A missing file leaves the shell's settings as they are; the 3D settings are read anyway,
    // so that the robot model's own file is never ignored for want of this one.
    QFile file(gPrefer);
    if (QFileInfo(gPrefer).isFile() && file.size() <= kMaxPreferBytes && file.open(QIODevice::ReadOnly)) {
        QString text = QString::fromUtf8(file.readAll());
        // A byte order mark that an editor put in front would spoil the first key.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        LineReader in(text);
        file.close();
        ReadKeys(in);
    }

    if (Model3DRead())
        Model3DRead()();
}

bool WritePrefer(QString* failure)
{
    gPrefer = QDir(GetPreferFolder()).filePath(QLatin1String(kPreferFileName));

    QString error;
    const bool preferWritten = platform::AtomicFile::Write(gPrefer, PreferText(), &error);
    const bool model3DWritten = Model3DWrite() ? Model3DWrite()() : true;

    const QString detail =
        preferWritten ? QString() : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(gPrefer), error);
    if (failure)
        *failure = detail;
    else if (!preferWritten || !model3DWritten)
        TellNotSaved(detail);
    return preferWritten && model3DWritten;
}

void SetPortInfo(const QSerialPortInfo* port)
{
    SetPortInfo(std::make_shared<SerialPortInfo>(port));
}

void SetPortInfo(std::shared_ptr<SerialPortInfo> record)
{
    if (!record)
        throw platform::NilObjectError("SetPortInfo: no serial port");
    gPortInfo = std::move(record);
    WritePrefer();
}

} // namespace ZylAction
