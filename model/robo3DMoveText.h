#pragma once
// The pose-text readers of robo3D: pure functions on Unicode text (bytes are decoded where they
// are read). They merge the MOVE lines of a text into one canonical "MOVE G24" line, rewrite the
// older MOVE24 form, tell a comment line and pick one servo's value. Searches ignore letter case.

#include <QString>

#include <cstdint>

namespace robo3D {

// Merges the MOVE G24 and MOVE G6A..G6D lines of a text (any line ends) into "MOVE G24" followed
// by 24 times "," and a value text (empty where no line gave one). MOVE24 lines take part as
// converted by ChangeMove24ToG24. A MOVE line of any other head makes the result empty, except
// that with stopAtFirst it ends the scan once a group line came before it; with stopAtFirst the
// first MOVE G24 line ends the scan too. No MOVE line at all gives the empty text.
QString ArrangeMoveData(const QString& text, bool stopAtFirst);

// The text with CR LF line ends in which every non-comment line holding "MOVE24 " becomes
// "MOVE G24," and 24 whole numbers each followed by ","; a 0 (or a missing or non-numeric field)
// repeats that servo's value of the previous converted line of the same call (100 at first).
QString ChangeMove24ToG24(const QString& text);

// True when the line, without its first CR and LF, trimmed and without TABs, begins with "'".
bool IsComment(const QString& line);

// The whole number at the start of field servo + 2 of a MOVE G24 line (servo 0 is the first
// value); 0 when the field is missing, empty or not a number.
int32_t GetMoveG24Value(const QString& line, int32_t servo);

} // namespace robo3D
