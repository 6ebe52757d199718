/*
 * Writes and reads back the marker lines that hold a program's starting state. Reading cuts the
 * block out of the text with FindLine and reduces each line to a keyword and a value; block-level
 * keywords change this object, and the rest go to the robot state chosen by the latest ROBOT line.
 * COUNT creates robot states, so it has to come before the ROBOT lines unless enough states
 * already exist. mRobot may hold more states than mCount; only the first mCount are written.
 */
#include "mainwindow/program/RobotInfoClass.h"

#include "mainwindow/program/StateBlockText.h"
#include "shared/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

const QString RobotInfoClass::kStartLine = QStringLiteral("'<--ROBOTINITIALSTATE-->");
const QString RobotInfoClass::kEndLine = QStringLiteral("'<--/ROBOTINITIALSTATE-->");

namespace {

using StateBlockText::Field;
using StateBlockText::Is;
using StateBlockText::kEnd;

QString CameraValue(double value)
{
    return ZylAction::FormatNumber(value, QString::fromLatin1(ZylAction::kPatternReal));
}

// The name of a NAME line as written (tabs ignored before the keyword): everything after
// "NAME " up to the line's last "-->", so that a name holding quotes, "<--" or "-->" comes back
// whole; to the end of the line when it has no "-->" after the name.
QString NameOf(const QString& line)
{
    // Works on the line with its tabs still in it, because the caller's own copy has lost them and
    // a name may contain some.
    const qsizetype quote = line.indexOf(QLatin1Char('\''));
    const qsizetype open = line.indexOf(QLatin1String("<--"), quote + 1);
    if (quote < 0 || open < 0)
        return QString();
    qsizetype at = open + 3;
    while (at < line.size() && line.at(at) == QLatin1Char('\t'))
        ++at;
    // The caller has already matched NAME here on its copy without tabs, so the four characters
    // are stepped over untested.
    at += 4; // the keyword
    while (at < line.size() && line.at(at) == QLatin1Char('\t'))
        ++at;
    // Only one space is dropped; further ones belong to the name.
    if (at < line.size() && line.at(at) == QLatin1Char(' '))
        ++at;
    // The last "-->" is the closing one: "<--NAME A-->B-->" gives "A-->B". For an empty name close
    // equals at and the result is empty.
    const qsizetype close = line.lastIndexOf(QLatin1String("-->"));
    return close >= at ? line.mid(at, close - at) : line.mid(at);
}

} // namespace

// The default directions go in first so that a DIR line in the text can replace them. A new object
// counts one robot but holds no state, so GetInitialState throws until one is added. The call to
// SetInitialState runs this class's version even when a derived object is being built.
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
    // Field 0 is the "G24" head, which is not checked, so servo i is read from field i + 1.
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
    // Asking for the count also changes it: with three states and an mCount of 1, mCount becomes 3
    // and the next written block holds three robots.
    mCount = static_cast<int32_t>(mRobot.size());
    return QString::number(mCount);
}

void RobotInfoClass::SetCount(const QString& text)
{
    // The clamp bounds the loop below, whatever number the text holds. The list only grows: a
    // count of 2 with five states keeps all five, and the block is written from the first two.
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
    // Written ahead of the robots because the reader creates their states from this line.
    out += QStringLiteral("'\t<--COUNT ") + QString::number(mCount) + QStringLiteral("-->") + kEnd;
    const int32_t count = mCount;
    for (int32_t i = 0; i < count; ++i)
        out += mRobot[i]->GetInitialState();
    out += kEndLine + kEnd;
    return out;
}

qsizetype RobotInfoClass::FindLine(const QString& text, const QString& line, qsizetype from)
{
    for (qsizetype at = text.indexOf(line, from, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(line, at + 1, Qt::CaseInsensitive)) {
        qsizetype before = at;
        while (before > 0 && (text.at(before - 1) == QLatin1Char(' ') || text.at(before - 1) == QLatin1Char('\t')))
            --before;
        // The walk back over blanks may pass from, hence <= and not ==. A match with other text
        // before it on its line is refused and the search goes on one character later.
        if (before <= from || text.at(before - 1) == QLatin1Char('\r') || text.at(before - 1) == QLatin1Char('\n'))
            return at;
    }
    return -1;
}

RobotInfoClass::ReadStatus RobotInfoClass::SetInitialState(const QString& text)
{
    const qsizetype start = FindLine(text, kStartLine);
    if (start < 0)
        return ReadStatus::NoBlock;
    QString block = text.mid(start + kStartLine.size());
    // Cutting at a second start line before looking for the end line keeps a block without an end
    // from running into the next one. With neither present, everything to the end of the text is
    // read.
    const qsizetype again = FindLine(block, kStartLine);
    if (again >= 0)
        block.truncate(again);
    const qsizetype end = FindLine(block, kEndLine);
    if (end >= 0)
        block.truncate(end);
    if (block.isEmpty())
        return ReadStatus::NoBlock;

    block.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    block.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    int32_t counter = 0;
    RobotStateClass* current = nullptr;
    const QStringList lines = block.split(QLatin1Char('\r'));
    for (const QString& written : lines) {
        QString line = written;
        line.remove(QLatin1Char('\t'));
        const qsizetype quote = line.indexOf(QLatin1Char('\''));
        if (quote < 0)
            continue;
        const qsizetype quoteEnd = line.indexOf(QLatin1Char('\''), quote + 1);
        // The content is narrowed in steps: up to a second quote, then up to a second "<--", then
        // up to the first "-->". "'<--CAMERA 10,20,80-->" leaves "CAMERA 10,20,80". A length of -1
        // makes mid take the rest.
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
            // A value is one word that a second space ends, so number lists have to be written
            // without spaces.
            const qsizetype space2 = part.indexOf(QLatin1Char(' '), space + 1);
            value = space2 < 0 ? part.mid(space + 1) : part.mid(space + 1, space2 - space - 1);
        }
        if (Is(keyword, "NAME"))
            value = NameOf(written); // the whole name, whatever it holds

        if (Is(keyword, "SCREEN") || Is(keyword, "SCREEN_WIDTH")) {
            mScreenWidth = std::clamp(ZylAction::ReadInt32(value), 0, kMaxScreenWidth);
        } else if (Is(keyword, "CAMERA")) {
            SetCamera(value);
        } else if (Is(keyword, "DIR")) {
            SetDir(value);
        } else if (Is(keyword, "COUNT") || Is(keyword, "NUMBER") || Is(keyword, "NUMBER_OF_ROBOTS")) {
            SetCount(value);
        } else if (Is(keyword, "ROBOT") || Is(keyword, "TARGETROBOT")) {
            // ROBOT lines take the states in order from the first, so a repeated read reuses them,
            // and members the block does not mention keep their values. On a new object a ROBOT
            // line with no COUNT before it stops here.
            if (counter >= static_cast<int32_t>(mRobot.size()))
                return ReadStatus::NoRobotStateLeft;
            // A later COUNT line may make the vector reallocate, but the pointer stays valid
            // because the state itself is held by a shared_ptr and does not move.
            current = mRobot[counter].get();
            current->mGlobalID = value;
            ++counter;
        } else {
            if (!current)
                return ReadStatus::NoRobotSection;
            // The closing "/ROBOT" line also arrives here and matches no keyword, so it does not
            // end the section: current changes only at the next ROBOT line.
            current->SetInitialState(keyword, value);
        }
    }
    // The early returns do not write mExist, so after them it keeps its value from before the
    // call.
    mExist = true;
    return ReadStatus::Read;
}

void RobotInfoClass::SetRobotState(int32_t index, const roboMODEL& robot)
{
    if (index < 0 || index >= static_cast<int32_t>(mRobot.size()))
        throw std::out_of_range("RobotInfoClass.SetRobotState: no robot state of that index");
    // A model that cannot be copied throws here, before the block is marked as existing.
    mRobot[index]->SetRobotState(robot);
    mExist = true;
}
