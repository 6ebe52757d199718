// The 3D settings file "ZylRobo3D.prf": one item per line, a key line followed by its value
// lines. Written whole (16 keys, 668 lines) with LF line ends, read with any line end, keys in
// any order; every entry is checked on the way in and a bad one keeps its current value.

#include "model/robo3D.h"
#include "shared/NumberFormat.h"
#include "model/Robo3DSupport.h"
#include "shared/ZylActionPrefer.h"
#include "platform/AtomicFile.h"
#include "platform/LocalizedText.h"
#include "platform/Services.h"
#include "scene3d/Reader3DMF.h"
#include "scene3d/ShapeCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace robo3D {

namespace {

const QString kDefaultFloorName = QStringLiteral("Green Rect 20x20x1");
constexpr qint64 kMaxSettingsBytes = 4 * 1024 * 1024;    // a real file is about 10 kB

enum Key {
    kAngleUnit, kHighSpeed, kPowerUnit, kTimeUnit, kHasBracketColor, kBracketColor, kFloorName,
    kFloorScaleX, kFloorScaleY, kFloorScaleZ, kUboundRoboType, kDefaultRoboType, kRoboName,
    kStandardData, kDirectData, kAccData, kKeyCount
};

const char* const kKeyText[kKeyCount] = {
    "gAngleUnit", "gHighSpeed", "gPowerUnit", "gTimeUnit", "gHasBracketColor", "gBracketColor",
    "gFloorName", "gFloorScaleX", "gFloorScaleY", "gFloorScaleZ", "UboundRoboTypeX",
    "DefaultRoboTypeX", "RoboNnameX", "HasDefaultStandardDataX", "HasDefaultDirectDataX",
    "AccelometerSimulatorX2",
};

const char* const kPlateNames[4] = {
    "Green Rect 20x20x1", "Green Rect 50x50x1", "Green Rect 100x100x1", "Green Rect 200x200x1",
};


// The lines of the file, split at CR LF, CR or LF.
class LineReader {
public:
    explicit LineReader(const QString& text)
    {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        mLines = t.split(QLatin1Char('\n'));
        // The line end after the last line does not open another line.
        if (!mLines.isEmpty() && mLines.last().isEmpty())
            mLines.removeLast();
    }
    bool AtEnd() const { return mNext >= mLines.size(); }
    // The next line; false at the end of the file (the value then stays as it was).
    bool Next(QString& line)
    {
        if (AtEnd())
            return false;
        line = mLines[mNext++];
        return true;
    }

private:
    QStringList mLines;
    qsizetype mNext = 0;
};

// Value readers: each leaves the target alone at the end of the file or when the value fails
// its check.
void ReadDouble(LineReader& in, double& target, bool (*valid)(double))
{
    QString line;
    if (!in.Next(line))
        return;
    const double v = detail::ReadNumber(line);
    if (std::isfinite(v) && valid(v))
        target = v;
}

void ReadInt(LineReader& in, int32_t& target, int32_t lo, int32_t hi)
{
    QString line;
    if (!in.Next(line))
        return;
    const int32_t v = ZylAction::ToInt32(detail::ReadNumber(line));
    if (v >= lo && v <= hi)
        target = v;
}

void ReadFlag(LineReader& in, bool& target)
{
    QString line;
    if (in.Next(line))
        target = StrToBool(line);
}

void ReadText(LineReader& in, QString& target)
{
    QString line;
    if (in.Next(line))
        target = line;
}

bool Positive(double v) { return v > 0; }
bool Anything(double) { return true; }

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// The message that names the user floor model that could not be used and why.
QString FloorFaultMessage(const QString& name, const QString& path, const QString& why)
{
    QString text = platform::Localized(QStringLiteral("robo3D.kFloorUnreadable"),
                                       QStringLiteral("The floor model \"%1\" could not be read; the floor \"%2\" is used."))
                       .arg(name, kDefaultFloorName);
    text += QLatin1Char('\n') + QDir::toNativeSeparators(path);
    if (!why.isEmpty())
        text += QStringLiteral(": ") + why;
    return text;
}

// Chooses gFloor3D for gFloorName: one of the four plates, else the user floor model in the
// folder "ZylRobo3D"; a user floor that is missing gives the 20x20 plate. So does one that
// cannot be read, opened or drawn (a reader's message, an empty shape): then the answer is the
// message that tells the user which file failed (empty otherwise), for the caller to show once.
QString LoadFloor(const QString& folder)
{
    for (int i = 0; i < 4; ++i) {
        if (gFloorName.compare(QLatin1String(kPlateNames[i]), Qt::CaseInsensitive) == 0) {
            gFloor3D = detail::FloorPlateText(i);
            return QString();
        }
    }
    const QString path = folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(kUserFloorFileName));
    const bool present = !path.isEmpty() && QFile::exists(path);
    QString fault;
    if (present) {
        QByteArray bytes;
        fault = FloorModelFault(path, &bytes);
        if (fault.isEmpty()) {
            gFloor3D = bytes;
            return QString();
        }
    }
    const QString message = present ? FloorFaultMessage(gFloorName, path, fault) : QString();
    gFloorName = kDefaultFloorName;
    gFloor3D = detail::FloorPlateText(0);
    return message;
}

// Shows the message of a floor model that could not be used; nothing when there is none.
void TellFloorFault(const QString& message)
{
    if (!message.isEmpty())
        platform::Services::Messages().ShowMessage(message);
}

void ReadStandardBlock(LineReader& in)
{
    for (int t = 0; t < kRoboTypeCount; ++t) {
        ReadFlag(in, gHeadMotorUse[t]);
        ReadInt(in, gHeadMotorNum[t], 0, kServoCount - 1);
        ReadInt(in, gHeadMotorAngle[t], 10, 190);
        ReadFlag(in, gHeadMotorReverse[t]);
        ReadFlag(in, gHipYawUse[t]);
        for (int s = 0; s < kServoCount; ++s) {
            ReadText(in, gDefaultName[t][s]);
            ReadInt(in, gDefaultPose[t][s], 10, 190);
        }
    }
}

void ReadDirectBlock(LineReader& in)
{
    for (int t = 0; t < kRoboTypeCount; ++t) {
        for (int s = 0; s < kServoCount; ++s) {
            ReadFlag(in, gDefaultDir[t][s]);
            int32_t reverse = gDefaultReverse[t][s];
            ReadInt(in, reverse, kIntMin, kIntMax);
            gDefaultReverse[t][s] = (reverse == 1 || reverse == -1)
                ? reverse : detail::DefaultReverseOf(t, s);
            int32_t lo = gDefaultLimitMin[t][s];
            int32_t hi = gDefaultLimitMax[t][s];
            ReadInt(in, lo, kIntMin, kIntMax);
            ReadInt(in, hi, kIntMin, kIntMax);
            if (10 <= lo && lo <= hi && hi <= 190) {
                gDefaultLimitMin[t][s] = lo;
                gDefaultLimitMax[t][s] = hi;
            } else {
                const auto [dlo, dhi] = detail::DefaultLimitOf(t, s);
                gDefaultLimitMin[t][s] = dlo;
                gDefaultLimitMax[t][s] = dhi;
            }
        }
        ReadFlag(in, gLimitBeep[t]);
        ReadFlag(in, gLimitFixValue[t]);
    }
}

void ReadAccBlock(LineReader& in)
{
    for (int t = 0; t < kRoboTypeCount; ++t) {
        for (int e = 0; e < kAccPointCount; ++e) {
            ReadInt(in, gAccPitch[t][e], -100000, 100000);
            ReadInt(in, gAccRoll[t][e], -100000, 100000);
        }
    }
}

// One key's value lines; floorNamed tells that a floor name was read (the last one counts: its
// model is read once, after the whole file).
void ReadKey(Key key, LineReader& in, bool& floorNamed)
{
    switch (key) {
    case kAngleUnit: ReadDouble(in, gAngleUnit, Anything); break;
    case kHighSpeed: ReadDouble(in, gHighSpeed, Anything); break;
    case kPowerUnit: ReadDouble(in, gPowerUnit, Positive); break;
    case kTimeUnit: ReadDouble(in, gTimeUnit, Positive); break;
    case kHasBracketColor: ReadFlag(in, gHasBracketColor); break;
    case kBracketColor: {
        int32_t rgb = static_cast<int32_t>(gBracketColor.rgb() & 0xFFFFFF);
        ReadInt(in, rgb, 0, 0xFFFFFF);
        gBracketColor = QColor::fromRgb(static_cast<QRgb>(rgb) | 0xFF000000u);
        break;
    }
    case kFloorName: {
        QString line;
        if (in.Next(line)) {
            gFloorName = line;
            floorNamed = true;
        }
        break;
    }
    case kFloorScaleX: ReadDouble(in, gFloorScale.X, Anything); break;
    case kFloorScaleY: ReadDouble(in, gFloorScale.Y, Anything); break;
    case kFloorScaleZ: ReadDouble(in, gFloorScale.Z, Anything); break;
    case kUboundRoboType: {
        QString line;
        in.Next(line);  // the tables always hold four types
        gUboundRoboType = kRoboTypeCount - 1;
        break;
    }
    case kDefaultRoboType: ReadInt(in, gDefaultRoboType, 0, kRoboTypeCount - 1); break;
    case kRoboName:
        for (int t = 0; t < kRoboTypeCount; ++t)
            ReadText(in, gRoboName[t]);
        break;
    case kStandardData: ReadStandardBlock(in); break;
    case kDirectData: ReadDirectBlock(in); break;
    case kAccData: ReadAccBlock(in); break;
    case kKeyCount: break;
    }
}

// Locates the file: the folder "ZylRobo3D" of the maker folder (made when missing). Empty when
// there is no maker folder.
QString LocateFile()
{
    const QString folder = Model3DFolder();
    if (folder.isEmpty())
        return QString();
    gPreferRobo3D = QDir(folder).filePath(QLatin1String(kPreferFileName));
    return gPreferRobo3D;
}

// A setting in the pattern "#.##########" when that reads back as the same number; otherwise
// (a tiny unit the pattern rounds to 0, more digits than it keeps) the shortest text that does,
// with an exponent where needed ("5e-11"), which the reader takes as it stands.
QString SettingText(double v)
{
    const QString text = detail::FormatNumber(v);
    if (!std::isfinite(v) || detail::ReadNumber(text) == v)
        return text;
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString SettingsText()
{
    QStringList out;
    out.reserve(668);
    auto key = [&](Key k) { out << QLatin1String(kKeyText[k]); };
    auto num = [&](double v) { out << SettingText(v); };
    auto integer = [&](int32_t v) { out << QString::number(v); };
    auto flag = [&](bool v) { out << BoolToStr(v); };

    key(kAngleUnit); num(gAngleUnit);
    key(kHighSpeed); num(gHighSpeed);
    key(kPowerUnit); num(gPowerUnit);
    key(kTimeUnit); num(gTimeUnit);
    key(kHasBracketColor); flag(gHasBracketColor);
    key(kBracketColor); integer(static_cast<int32_t>(gBracketColor.rgb() & 0xFFFFFF));
    key(kFloorName); out << gFloorName;
    key(kFloorScaleX); num(gFloorScale.X);
    key(kFloorScaleY); num(gFloorScale.Y);
    key(kFloorScaleZ); num(gFloorScale.Z);
    key(kUboundRoboType); integer(gUboundRoboType);
    key(kDefaultRoboType); integer(gDefaultRoboType);
    key(kRoboName);
    for (int t = 0; t < kRoboTypeCount; ++t)
        out << gRoboName[t];
    key(kStandardData);
    for (int t = 0; t < kRoboTypeCount; ++t) {
        flag(gHeadMotorUse[t]);
        integer(gHeadMotorNum[t]);
        integer(gHeadMotorAngle[t]);
        flag(gHeadMotorReverse[t]);
        flag(gHipYawUse[t]);
        for (int s = 0; s < kServoCount; ++s) {
            out << gDefaultName[t][s];
            integer(gDefaultPose[t][s]);
        }
    }
    key(kDirectData);
    for (int t = 0; t < kRoboTypeCount; ++t) {
        for (int s = 0; s < kServoCount; ++s) {
            flag(gDefaultDir[t][s]);
            integer(gDefaultReverse[t][s]);
            integer(gDefaultLimitMin[t][s]);
            integer(gDefaultLimitMax[t][s]);
        }
        flag(gLimitBeep[t]);
        flag(gLimitFixValue[t]);
    }
    key(kAccData);
    for (int t = 0; t < kRoboTypeCount; ++t) {
        for (int e = 0; e < kAccPointCount; ++e) {
            integer(gAccPitch[t][e]);
            integer(gAccRoll[t][e]);
        }
    }
    QString text;
    for (QString& line : out) {
        line.remove(QLatin1Char('\r'));  // a text value never carries a line end
        line.remove(QLatin1Char('\n'));
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

// A value held to [lo, hi]; one that is no number takes `otherwise`.
double Bounded(double v, double lo, double hi, double otherwise)
{
    if (std::isnan(v))
        return otherwise;
    return std::clamp(v, lo, hi);
}

// The reason a system call gave, in the user's words.
QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads the file at path whole into bytes, or gives why it cannot: only a regular file is read
// (a device, a pipe, a folder are refused, as the opened file says, whatever its name or a
// link leads to), and no more than max bytes (else the answer is tooLarge).
QString ReadRegularFile(const QString& path, qint64 max, const QString& tooLarge, QByteArray& bytes)
{
    // Opened without waiting (a pipe with no writer would hold the open forever).
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return SystemReason(errno);
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return SystemReason(errno);
    if (!S_ISREG(info.st_mode))
        return platform::Localized(QStringLiteral("robo3D.kFloorNotRegular"), QStringLiteral("It is not a regular file."));
    if (info.st_size > max)
        return tooLarge;
    // Read up to one byte past the limit: a file that grew meanwhile is refused all the same.
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > max) {
                bytes.clear();
                return tooLarge;
            }
            bytes.resize(qsizetype(std::min<qint64>(max + 1, std::max<qint64>(have * 2, 4096))));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, std::size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            bytes.clear();
            return SystemReason(error);
        }
        if (n == 0)
            break;
        have += n;
    }
    bytes.resize(have);
    return QString();
}

} // namespace

// Why the floor model file cannot be drawn: not a regular file, too large, not opened or read,
// the reader's message, or that it holds nothing to draw; empty when it can (and then bytes,
// when given, hold it). The read is kept in the shape cache, where the robot models find it
// when they build the floor.
QString FloorModelFault(const QString& path, QByteArray* bytes)
{
    QByteArray text;
    const QString fault = ReadRegularFile(path, scene3d::Reader3DMF::kMaxInputBytes,
                                          scene3d::Reader3DMF::TooLargeMessage(), text);
    if (!fault.isEmpty())
        return fault;
    const scene3d::ShapeCache::EntryPtr shape = scene3d::ShapeCache::Instance().Get(text);
    if (!shape->Ok)
        return shape->Error.isEmpty()
                   ? platform::Localized(QStringLiteral("robo3D.kFloorNotRead"), QStringLiteral("It cannot be read as a 3DMF text."))
                   : shape->Error;
    if (shape->Prototype.IsEmpty())
        return platform::Localized(QStringLiteral("robo3D.kFloorEmpty"), QStringLiteral("It holds nothing to draw."));
    if (bytes)
        *bytes = text;
    return QString();
}

// The corrections that hold whatever the file said.
void CorrectSettings()
{
    for (double* scale : {&gFloorScale.X, &gFloorScale.Y, &gFloorScale.Z}) {
        if (!(*scale > 0))
            *scale = 1;
        *scale = Bounded(*scale, kMinFloorScale, kMaxFloorScale, 1);
    }
    gAngleUnit = Bounded(gAngleUnit, kMinAngleUnit, kMaxAngleUnit, kMinAngleUnit);
    gHighSpeed = Bounded(gHighSpeed, kMinHighSpeed, kMaxHighSpeed, kMinHighSpeed);
    if (!(gTimeUnit > 0) || !std::isfinite(gTimeUnit))
        gTimeUnit = 0.03;
    if (!(gPowerUnit > 0) || !std::isfinite(gPowerUnit))
        gPowerUnit = 1;
    if (gDefaultRoboType < 0 || gDefaultRoboType >= kRoboTypeCount)
        gDefaultRoboType = 0;
    gUboundRoboType = kRoboTypeCount - 1;
}

void LoadFloorModel()
{
    TellFloorFault(LoadFloor(Model3DFolder()));
}

QString Model3DFolder()
{
    const QString maker = detail::MakerFolder();
    if (maker.isEmpty())
        return QString();
    QDir dir(maker);
    if (!dir.mkpath(QLatin1String(kFolderName)))
        return QString();
    return dir.filePath(QLatin1String(kFolderName));
}

void ReadModel3DPrefer()
{
    const QString path = LocateFile();
    if (path.isEmpty())
        return;  // no maker folder: the values stay as they are
    if (!QFile::exists(path)) {
        WriteModel3DPrefer();
        return;
    }
    QString floorFault;
    QByteArray bytes;
    if (ReadRegularFile(path, kMaxSettingsBytes, QStringLiteral("too large"), bytes).isEmpty()) {
        LineReader in(QString::fromUtf8(bytes));
        bool floorNamed = false;
        QString line;
        while (in.Next(line)) {
            for (int k = 0; k < kKeyCount; ++k) {
                if (line.compare(QLatin1String(kKeyText[k]), Qt::CaseInsensitive) == 0) {
                    ReadKey(static_cast<Key>(k), in, floorNamed);
                    break;
                }
            }
        }
        // However many keys name a floor, its model is read once, for the last name.
        if (floorNamed)
            floorFault = LoadFloor(QFileInfo(path).absolutePath());
    }
    CorrectSettings();
    AccCalcSlop();
    UpdateDerivedUnits();
    TellFloorFault(floorFault);
}

bool WriteModel3DPrefer()
{
    bool written = false;
    const QString path = LocateFile();
    if (!path.isEmpty()) {
        written = platform::AtomicFile::Write(path, SettingsText().toUtf8());
    }
    AccCalcSlop();
    return written;
}

void InstallPreferHooks()
{
    ZylAction::SetModel3DPreferHandlers(&ReadModel3DPrefer, &WriteModel3DPrefer);
}

} // namespace robo3D
