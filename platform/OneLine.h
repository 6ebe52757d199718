#pragma once
#include <QString>

namespace platform {

// A text made to fit on one line, for single-line fields and for whatever is written into one
// line of a program (a robot's name in its NAME line). Every line break (CR LF, CR, LF, vertical
// tab, form feed, NEL, the Unicode line and paragraph separators) between two pieces of text
// becomes one space; line breaks at the end are dropped (a line dragged with its line end); the
// rest of the text is kept as it is.
QString OneLine(const QString& text);

// True when the character breaks a line (one of those above).
bool IsLineBreak(QChar c);

} // namespace platform
