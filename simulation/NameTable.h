#pragma once
// Program names (variables, loop counters) numbered once, so that the analysis compares numbers
// instead of texts. Two names get the same number when they are equal ignoring case, the test
// the simulator applies to names everywhere.

#include <QHash>
#include <QString>

#include <vector>

class NameTable {
public:
    /// The number of the name, given it when it is new; numbers count from 0.
    int Id(const QString& name);
    /// The number of a known name, -1 for a name never given one.
    int Find(const QString& name) const;
    /// How many names have a number.
    int Count() const { return mCount; }

private:
    struct Entry {
        QString name;
        int id;
    };
    // Keyed by the case-folded name; the entries of one key are told apart by the simulator's
    // own comparison, so that folding never joins names it keeps apart.
    QHash<QString, std::vector<Entry>> mNames;
    int mCount = 0;
};
