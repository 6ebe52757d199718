#include "simulation/ForNextRoboAction.h"

#include "simulation/RoboActionClass.h"
#include "simulation/RoboActionText.h"

#include <QStringList>

using namespace RoboActionText;

ForNextRoboAction::ForNextRoboAction(const QString& line, int32_t startLine, const RoboActionClass& run)
    : mStartLine(startLine)
{
    const QString equals = QStringLiteral("=");
    const QString counter = Word(line, 2);
    mName = Field(counter, 1, equals);
    mValue = run.GetValiableValue(Field(counter, 2, equals));

    // "FOR I=1 TO 10 STEP 2": the limit is the word after TO, the step the word after STEP.
    const QStringList words = line.split(QLatin1Char(' '));
    qsizetype to = -1;
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (words[i].compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0) {
            to = i;
            break;
        }
    }
    if (to < 0) {
        mMax = run.GetValiableValue(Field(line, 2, QStringLiteral("TO ")));
        return;
    }
    mMax = run.GetValiableValue(words.value(to + 1));
    for (qsizetype i = to + 2; i < words.size(); ++i) {
        if (words[i].compare(QLatin1String("STEP"), Qt::CaseInsensitive) == 0) {
            mStep = run.GetValiableValue(words.value(i + 1));
            break;
        }
    }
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
