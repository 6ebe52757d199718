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
    // step.
    const QStringList words = line.split(QLatin1Char(' '));
    qsizetype to = -1;
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (words[i].compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0) {
            to = i;
            break;
        }
    }
    QStringList after; // the words after TO
    if (to >= 0) {
        after = words.mid(to + 1);
    } else {
        // No TO word: the limit follows the first "TO ". Where that TO is glued to the start
        // value ("FOR I=1TO 9 STEP 2"), the start ends before it: the line reads as
        // "FOR I=1 TO 9 STEP 2".
        static const QString kTo = QStringLiteral("TO ");
        const qsizetype at = line.indexOf(kTo, 0, Qt::CaseInsensitive);
        if (at < 0)
            return parts;
        const qsizetype counterEnd = line.indexOf(QLatin1Char(' ')) + 1 + counter.size();
        if (at + 2 == counterEnd && counter.count(QLatin1Char('=')) == 1)
            parts.mStart.chop(2); // the start is the text after "=", and it ends in this TO
        after = line.mid(at + kTo.size()).split(QLatin1Char(' '));
    }
    qsizetype step = 1;
    while (step < after.size() && after[step].compare(QLatin1String("STEP"), Qt::CaseInsensitive) != 0)
        ++step;
    parts.mLimit = after.mid(0, step).join(QLatin1Char(' '));
    if (step < after.size()) {
        parts.mHasStep = true;
        parts.mStep = after.value(step + 1);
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
