#pragma once
// Reading program text the way the simulator reads it: trimmed lines, words and fields counted
// from 1 (a missing one is the empty text), the leading number of a text, keyword tests that
// ignore case, whole-identifier replacement and trailing comments.

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace RoboActionText {

/// Word n (from 1) of a line split at single spaces; empty when the line has fewer words.
QString Word(const QString& line, int n);

/// Field n (from 1) of a text split at a separator; empty when there are fewer fields.
/// The separator is matched ignoring case.
QString Field(const QString& text, int n, const QString& separator);

/// The leading number of a text after its spaces are trimmed; 0 when there is none
/// ("12abc" gives 12, "abc" 0, ".5" 0.5, "-.5" -0.5).
double LeadingNumber(const QString& text);

/// True when the whole trimmed text reads as a number ("5", "-3", "2.5", "1E2"; not
/// "10 STEP 2"), the same number that LeadingNumber reads.
bool IsNumeric(const QString& text);

/// True when the line begins with the keyword, ignoring case (a plain prefix test).
bool BeginsWith(const QString& line, const QString& keyword);
bool BeginsWith(const QString& line, QLatin1String keyword);

/// True when the line begins with the keyword as a whole word: the keyword ends in a
/// character that is no part of a name (a space), or the line goes on with one, or ends there.
/// "END" matches "END" and "END 'x" but not "ENDIF".
bool BeginsWithWord(const QString& line, const QString& keyword);
bool BeginsWithWord(const QString& line, QLatin1String keyword);

/// A character that can be part of a name: a letter of the basic plane in any script, a digit,
/// a combining mark or "_". A surrogate (half of a character beyond the basic plane) is none.
bool IsNameChar(QChar c);

/// True when the text is a name: name characters only, not beginning with a digit.
bool IsName(const QString& text);

/// Names and the texts that replace them; names are compared ignoring case.
class NameValues {
public:
    /// Adds a name; false (and nothing changes) when the name is there already.
    bool Insert(const QString& name, const QString& value);
    /// The value of a name, or nullptr.
    const QString* Find(QStringView name) const;
    bool IsEmpty() const { return mValues.isEmpty(); }

private:
    QHash<QString, QString> mValues;  ///< by case-folded name
    std::vector<bool> mKeyLength;     ///< the lengths of the names, to pass over others at once
};

/// Replaces every whole name of the text that is one of `values` by its value. Returns the
/// number of replacements.
int ReplaceNames(QString& text, const NameValues& values);

/// The line without a trailing "'" comment (a quote outside a double-quoted string and
/// everything after it), trimmed.
QString WithoutComment(const QString& line);

} // namespace RoboActionText
