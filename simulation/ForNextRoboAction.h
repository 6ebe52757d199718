#pragma once
// One FOR loop that has been entered and whose NEXT has not yet ended it. The counter is 64 bits
// wide, so no limit or step makes it overflow; STEP is honoured (a negative step counts down).

#include <QString>

#include <cstdint>

class RoboActionClass;

class ForNextRoboAction {
public:
    ForNextRoboAction() = default;
    /// From a trimmed "FOR " line at program line `startLine`; start, limit and step are read
    /// through the run's variables.
    ForNextRoboAction(const QString& line, int32_t startLine, const RoboActionClass& run);

    /// True when the line is "NEXT " followed by the loop's name, ignoring case.
    bool CheckNext(const QString& line) const;
    /// Steps the counter; true when it has passed the limit.
    bool CheckEndOfLoop();

    int32_t mStartLine = 0;
    QString mName;
    int64_t mValue = 0;
    int64_t mMax = 0;
    int64_t mStep = 1;
};
