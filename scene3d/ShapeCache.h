#pragma once

#include "scene3d/Shape3D.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace scene3d {

// Parsed model texts, kept per text so that every object made from the same text shares its
// geometry and the text is read only once. Failed reads are kept too (as empty shapes).
// The cache holds a bounded number of texts; when it is full it starts again empty.
class ShapeCache {
public:
    struct Entry {
        Shape3D Prototype; // meshes with their geometry and the material read from the text
        bool Ok = false;
        QString Error;
    };
    using EntryPtr = std::shared_ptr<const Entry>;

    static ShapeCache& Instance();

    EntryPtr Get(const QString& text);
    EntryPtr Get(const QByteArray& text);

    int Size() const;
    void Clear();
    // How many texts were actually parsed (misses) since the start or the last Clear.
    int ParseCount() const;

    static constexpr int kMaxEntries = 512;

private:
    static EntryPtr Parse(const QByteArray& bytes);

    mutable std::mutex mMutex;
    QHash<QString, EntryPtr> mByString;
    QHash<QByteArray, EntryPtr> mByBytes;
    // Fast path: the last text asked for, compared by its shared data before any hashing.
    QString mLastString;
    EntryPtr mLastEntry;
    int mParseCount = 0;
};

} // namespace scene3d
