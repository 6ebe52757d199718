#pragma once
#include <QString>
#include <QStringList>

namespace menus {

// The Alt-key letters of one menu level (the titles of a menu bar, or the entries of one
// menu): each caption gets the first letter or digit that no caption before it took, trying the
// first letters of its words first ("File" F, "Edit" E, "Export Picture" P once E is taken).
// The result is the captions in Qt form: the chosen character preceded by "&", and every "&"
// of the caption itself doubled so that it shows as it is. A caption with no free character
// (or no ASCII letter or digit at all) gets none. Separators ("-") and empty captions stay empty.
QStringList AssignMnemonics(const QStringList& captions);

// A caption in Qt form as the user reads it: the "&" before the Alt-key letter left out, "&&"
// shown as "&".
QString PlainCaption(const QString& qtCaption);

} // namespace menus
