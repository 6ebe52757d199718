#pragma once
// One FOR loop that has been entered and whose NEXT has not yet ended it. The counter is 64 bits
// wide, so no limit or step makes it overflow; STEP is honoured (a negative step counts down).

#include <QString>

#include <cstdint>

class RoboActionClass;

class ForNextRoboAction {
public:
    /// The texts of a FOR line: "FOR I=1 TO N STEP 2" gives the name "I", the start "1", the
    /// limit "N" and the step "2". The limit is everything after the word TO up to a STEP word.
    /// A TO glued to the start value reads as a word of its own: "FOR I=1TO N STEP 2" is the same.
    struct Parts {
        QString mName;
        QString mStart;
        QString mLimit;
        QString mStep;      ///< the word after STEP
        bool mHasStep = false;
    };
    static Parts Read(const QString& line);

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
