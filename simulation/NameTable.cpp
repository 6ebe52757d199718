/*
 * Finds a name by hashing its case-folded text and then comparing the full names under that key,
 * so a lookup reads only names that fold alike.
 */
#include "simulation/NameTable.h"

int NameTable::Id(const QString& name)
{
    std::vector<Entry>& entries = mNames[name.toCaseFolded()];
    for (const Entry& entry : entries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.id;
    }
    entries.push_back({name, mCount});
    return mCount++;
}

int NameTable::Find(const QString& name) const
{
    // Unlike the operator[] in Id, constFind adds no key.
    const auto found = mNames.constFind(name.toCaseFolded());
    if (found == mNames.constEnd())
        return -1;
    for (const Entry& entry : found.value()) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.id;
    }
    return -1;
}
