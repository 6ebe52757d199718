#include "simulation/ForNextRoboAction.h"

#include "simulation/RoboActionClass.h"
#include "simulation/RoboActionText.h"

#include <QStringList>

using namespace RoboActionText;

ForNextRoboAction::Parts ForNextRoboAction::Read(const QString& line)
{
    Parts parts;
    const QString equals = QStringLiteral("=");
    const QString counter = Word(line, 2);
    parts.mName = Field(counter, 1, equals);
    parts.mStart = Field(counter, 2, equals);

    // The limit is the whole text after the word TO: "FOR I=1 TO 3 X" has the limit "3 X"
    // (neither a number nor a variable). A later STEP word ends it; the word after STEP is the
    // step. Without a TO word the limit is whatever follows "TO ".
    const QStringList words = line.split(QLatin1Char(' '));
    qsizetype to = -1;
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (words[i].compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0) {
            to = i;
            break;
        }
    }
    if (to < 0) {
        parts.mLimit = Field(line, 2, QStringLiteral("TO "));
        return parts;
    }
    qsizetype step = to + 2;
    while (step < words.size() && words[step].compare(QLatin1String("STEP"), Qt::CaseInsensitive) != 0)
        ++step;
    parts.mLimit = words.mid(to + 1, step - to - 1).join(QLatin1Char(' '));
    if (step < words.size()) {
        parts.mHasStep = true;
        parts.mStep = words.value(step + 1);
    }
    return parts;
}

ForNextRoboAction::ForNextRoboAction(const QString& line, int32_t startLine, const RoboActionClass& run)
    : mStartLine(startLine)
{
    const Parts parts = Read(line);
    mName = parts.mName;
    mValue = run.GetValiableValue(parts.mStart);
    mMax = run.GetValiableValue(parts.mLimit);
    if (parts.mHasStep)
        mStep = run.GetValiableValue(parts.mStep);
}

bool ForNextRoboAction::CheckNext(const QString& line) const
{
    static const QString kNext = QStringLiteral("NEXT ");
    return line.size() == kNext.size() + mName.size() && line.startsWith(kNext, Qt::CaseInsensitive)
        && QStringView(line).mid(kNext.size()).compare(mName, Qt::CaseInsensitive) == 0;
}

bool ForNextRoboAction::CheckEndOfLoop()
{
    if (__builtin_add_overflow(mValue, mStep, &mValue))
        return true; // cannot happen with 32-bit starts and steps; ends the loop all the same
    return mStep >= 0 ? mValue > mMax : mValue < mMax;
}
