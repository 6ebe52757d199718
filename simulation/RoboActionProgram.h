#pragma once
// The working text of an analysis, read once. After the declaration pass the text no longer
// changes, so each line is sorted once into what it does (its row of the dispatch): jumps know
// their target line, MOVE lines are split into their values, and names are resolved to the DIM
// variable or counter name they stand for. Interpreting a line then costs the same however long
// the program and however many variables or loops it has.

#include "simulation/MoveLine.h"
#include "simulation/NameTable.h"
#include "simulation/ValiableRoboAction.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace RoboActionProgramText {
/// The preparation of a program text: every line end becomes CR, TABs and runs of spaces one
/// space, spaces around "=" go, "MOVE24 " becomes "MOVE G24,"; the result split into lines.
QStringList Prepare(const QString& text);
} // namespace RoboActionProgramText

class RoboActionProgram {
public:
    /// What a line does: the first row of the dispatch that it matches.
    enum class Row {
        Nothing,
        For,
        Next,
        Speed,
        HighSpeedOn,
        HighSpeedOff,
        Move,
        End,
        Gosub,
        Goto,
        Return,
        Delay,
        Wait,
        Camera,
        Grounding,
        BodyPosition,
        BodyAngle,
        Assignment,
    };

    /// A value as the variable store reads it: a number, or a DIM variable's current value.
    struct Value {
        int32_t number = 1;   ///< the value when `variable` is 0 (1 for a text that names nothing)
        size_t variable = 0;  ///< index into the run's variables; 0 for a number
    };

    /// The one assignment a line makes: nothing when `variable` is 0.
    struct Assignment {
        size_t variable = 0;
        Value value;
    };

    /// A FOR line's counter, start, limit and step.
    struct ForLine {
        QString name;
        int nameId = 0;
        Value start;
        Value limit;
        Value step;
        bool hasStep = false;
    };

    /// One line, sorted.
    struct Line {
        Row row = Row::Nothing;
        QString text;       ///< the trimmed line without a trailing comment (markers: the whole line)
        QString word;       ///< markers: the second word
        int32_t n = 0;      ///< the number that the second word begins with
        int32_t target = 0; ///< jumps: the label line, 0 when there is none
        int32_t index = -1; ///< Move, Assignment, For: its entry; Next: the counter name's number
    };

    /// The prepared lines after the declaration pass, and the DIM variables it made.
    RoboActionProgram(const QStringList& lines, const std::vector<ValiableRoboAction>& variables);

    /// Sorts the next line; call once for each line, in order.
    void SortNext();
    /// How many lines the program has, and how many are sorted.
    int64_t LineCount() const { return static_cast<int64_t>(mText.size()); }
    int64_t SortedCount() const { return static_cast<int64_t>(mLines.size()); }

    /// Line `number` (from 1).
    const Line& At(int64_t number) const { return mLines[static_cast<size_t>(number - 1)]; }
    const MoveLine& Move(const Line& line) const { return mMoves[static_cast<size_t>(line.index)]; }
    const Assignment& AssignmentOf(const Line& line) const { return mAssignments[static_cast<size_t>(line.index)]; }
    const ForLine& For(const Line& line) const { return mFors[static_cast<size_t>(line.index)]; }
    /// Counts for the tables of open loops.
    int ForCount() const { return static_cast<int>(mFors.size()); }
    int NameCount() const { return mNames.Count(); }

private:
    Line Sort(const QString& trimmed);
    void SortMarker(const QString& trimmed, Line& line) const;
    Value ValueOf(const QString& expression) const;
    size_t VariableNamed(const QString& name) const;
    Assignment AssignmentIn(const QString& line) const;
    int32_t LabelLine(const QString& label) const;

    const QStringList& mText;
    const std::vector<ValiableRoboAction>& mVariables;
    std::vector<Line> mLines;
    std::vector<MoveLine> mMoves;
    std::vector<Assignment> mAssignments;
    std::vector<ForLine> mFors;
    NameTable mNames;
    std::vector<size_t> mFirstVariable; ///< by name number: the first DIM variable of that name
    struct LabelCandidate {
        int32_t line;
        QString text;
    };
    QHash<QString, std::vector<LabelCandidate>> mLabels; ///< by the case-folded text before ":"
};
