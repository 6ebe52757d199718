#include "mainwindow/program/RobotInfoClass.h"

#include "shared/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

const QString RobotInfoClass::kStartLine = QStringLiteral("'<--ROBOTINITIALSTATE-->");
const QString RobotInfoClass::kEndLine = QStringLiteral("'<--/ROBOTINITIALSTATE-->");

namespace {

const QString kEnd = QStringLiteral("\r\n");

bool Is(const QString& keyword, const char* name)
{
    return keyword.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString Field(const QStringList& fields, int index)
{
    return index < fields.size() ? fields[index] : QString();
}

QString CameraValue(double value)
{
    return ZylAction::FormatNumber(value, QString::fromLatin1(ZylAction::kPatternReal));
}

} // namespace

RobotInfoClass::RobotInfoClass(const QString& text)
{
    SetDir(QStringLiteral("G24,1,0,0,1,0,0,1,1,1,1,1,1,0,0,0,0,0,0,0,1,1,0,1,0"));
    if (!text.isEmpty())
        mLastRead = SetInitialState(text);
}

QString RobotInfoClass::Dir() const
{
    QString out = QStringLiteral("G24");
    for (bool flag : mDir)
        out += flag ? QLatin1String(",1") : QLatin1String(",0");
    return out;
}

void RobotInfoClass::SetDir(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    for (int i = 0; i < 24; ++i)
        mDir[i] = ZylAction::ReadNumber(Field(fields, i + 1)) == 1.0;
}

QString RobotInfoClass::Camera() const
{
    return CameraValue(mCamera.X) + QLatin1Char(',') + CameraValue(mCamera.Y) + QLatin1Char(',') +
           CameraValue(mCamera.Z);
}

void RobotInfoClass::SetCamera(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    mCamera = scene3d::Vector3D(ZylAction::ReadNumber(Field(fields, 0)), ZylAction::ReadNumber(Field(fields, 1)),
                                ZylAction::ReadNumber(Field(fields, 2)));
}

QString RobotInfoClass::Count()
{
    mCount = static_cast<int32_t>(mRobot.size());
    return QString::number(mCount);
}

void RobotInfoClass::SetCount(const QString& text)
{
    mCount = std::clamp(ZylAction::ReadInt32(text), 0, kMaxRobots);
    while (static_cast<int32_t>(mRobot.size()) < mCount)
        mRobot.push_back(std::make_shared<RobotStateClass>());
}

QString RobotInfoClass::GetInitialState() const
{
    if (static_cast<int32_t>(mRobot.size()) < mCount)
        throw std::out_of_range("RobotInfoClass.GetInitialState: fewer robot states than counted robots");
    QString out = kStartLine + kEnd;
    out += QStringLiteral("'\t<--SCREEN ") + QString::number(mScreenWidth) + QStringLiteral("-->") + kEnd;
    out += QStringLiteral("'\t<--CAMERA ") + Camera() + QStringLiteral("-->") + kEnd;
    out += QStringLiteral("'\t<--DIR ") + Dir() + QStringLiteral("-->") + kEnd;
    out += QStringLiteral("'\t<--COUNT ") + QString::number(mCount) + QStringLiteral("-->") + kEnd;
    const int32_t count = mCount;
    for (int32_t i = 0; i < count; ++i)
        out += mRobot[i]->GetInitialState();
    out += kEndLine + kEnd;
    return out;
}

RobotInfoClass::ReadStatus RobotInfoClass::SetInitialState(const QString& text)
{
    const qsizetype start = text.indexOf(kStartLine, 0, Qt::CaseInsensitive);
    if (start < 0)
        return ReadStatus::NoBlock;
    QString block = text.mid(start + kStartLine.size());
    const qsizetype again = block.indexOf(kStartLine, 0, Qt::CaseInsensitive);
    if (again >= 0)
        block.truncate(again);
    const qsizetype end = block.indexOf(kEndLine, 0, Qt::CaseInsensitive);
    if (end >= 0)
        block.truncate(end);
    if (block.isEmpty())
        return ReadStatus::NoBlock;

    block.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    block.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    block.remove(QLatin1Char('\t'));
    int32_t counter = 0;
    RobotStateClass* current = nullptr;
    const QStringList lines = block.split(QLatin1Char('\r'));
    for (const QString& line : lines) {
        const qsizetype quote = line.indexOf(QLatin1Char('\''));
        if (quote < 0)
            continue;
        const qsizetype quoteEnd = line.indexOf(QLatin1Char('\''), quote + 1);
        QString part = line.mid(quote + 1, quoteEnd < 0 ? -1 : quoteEnd - quote - 1);
        const qsizetype open = part.indexOf(QLatin1String("<--"));
        if (open < 0)
            continue;
        const qsizetype nextOpen = part.indexOf(QLatin1String("<--"), open + 3);
        part = part.mid(open + 3, nextOpen < 0 ? -1 : nextOpen - open - 3);
        const qsizetype close = part.indexOf(QLatin1String("-->"));
        if (close >= 0)
            part.truncate(close);
        if (part.isEmpty())
            continue;

        const qsizetype space = part.indexOf(QLatin1Char(' '));
        const QString keyword = space < 0 ? part : part.left(space);
        QString value;
        if (space >= 0) {
            const qsizetype space2 = part.indexOf(QLatin1Char(' '), space + 1);
            value = Is(keyword, "NAME") || space2 < 0 ? part.mid(space + 1) : part.mid(space + 1, space2 - space - 1);
        }

        if (Is(keyword, "SCREEN") || Is(keyword, "SCREEN_WIDTH")) {
            mScreenWidth = std::clamp(ZylAction::ReadInt32(value), 0, kMaxScreenWidth);
        } else if (Is(keyword, "CAMERA")) {
            SetCamera(value);
        } else if (Is(keyword, "DIR")) {
            SetDir(value);
        } else if (Is(keyword, "COUNT") || Is(keyword, "NUMBER") || Is(keyword, "NUMBER_OF_ROBOTS")) {
            SetCount(value);
        } else if (Is(keyword, "ROBOT") || Is(keyword, "TARGETROBOT")) {
            if (counter >= static_cast<int32_t>(mRobot.size()))
                return ReadStatus::NoRobotStateLeft;
            current = mRobot[counter].get();
            current->mGlobalID = value;
            ++counter;
        } else {
            if (!current)
                return ReadStatus::NoRobotSection;
            current->SetInitialState(keyword, value);
        }
    }
    mExist = true;
    return ReadStatus::Read;
}

void RobotInfoClass::SetRobotState(int32_t index, const roboMODEL& robot)
{
    if (index < 0 || index >= static_cast<int32_t>(mRobot.size()))
        throw std::out_of_range("RobotInfoClass.SetRobotState: no robot state of that index");
    mRobot[index]->SetRobotState(robot);
    mExist = true;
}
