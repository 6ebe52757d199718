#pragma once
// The program lines that the main window writes and the whole-text operations it runs, as pure
// functions of text and values: pose, direction, marker and timing lines, where a written line
// lands at the caret, the directions of DIR lines, the SPEED scale conversion and WAIT to DELAY.
// Program text uses CR line ends; searches ignore letter case.

#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace ProgramLines {

using ServoValues = std::array<int32_t, 24>;
using DirectionFlags = std::array<bool, 24>;

// "MOVE24" then per servo: an extra " " below 100, " ", the value and ",".
QString Move24Line(const ServoValues& values);
// "MOVE G24," and the 24 values joined by ",".
QString MoveG24Line(const ServoValues& values);
// The pose in the form a line kind names ("MOVE24", "G24", "G6" for the four group lines joined
// by CR, or one of "G6A".."G6D"), after the document kind has had its say: kind 1 always writes
// MOVE24, kind 2 always MOVE G24. A kind naming no form gives the empty text.
QString PoseText(const QString& lineKind, int32_t documentKind, const ServoValues& values);
// "DIR G24," and 24 flags, or the group DIR lines as PoseText builds its group lines.
QString DirText(const QString& lineKind, const DirectionFlags& flags);
// "'<--CAMERA pan,tilt,zoom-->"
QString CameraLine(int32_t pan, int32_t tilt, int32_t zoom);
// "'<--FOOTGROUNDING " + grounding text + "-->"
QString GroundingLine(const QString& grounding);

// Where a line written at the caret goes. `text` is the program text after the selection was
// deleted and `caret` the caret there: the result inserts `inserted` at `position` (the caret
// ends after it). At the start of the text or of a line the line goes before; at the very end
// of the text a CR comes first; inside a line (or at its end) it goes at the start of the next
// line, or at the end of the text (with a CR first) when the caret's line is the last.
struct Insertion {
    qsizetype position = 0;
    QString inserted;
};
Insertion PlaceLine(const QString& text, qsizetype caret, const QString& line);

// The direction settings of the text's DIR lines (comments skipped), in the order a reader
// meets them: (servo, on). A later line repeats the servos it names.
std::vector<std::pair<int, bool>> ReadDirections(const QString& text);

// Every "SPEED n" (n 1..15, written without leading zeros, no digit after it) becomes
// "SPEED m" with m = floor((360 / n) / angleUnit) kept within 1..15; a "DEEPS " already in the
// text comes out as "SPEED ".
QString ReverseSpeedValue(const QString& text, double angleUnit);

// Every "WAIT" (any case, inside words too) becomes "DELAY".
QString WaitToDelay(const QString& text);

} // namespace ProgramLines
