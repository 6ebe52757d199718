/*
 * Turns model texts into shared read-only entries, parsing on a miss and handing out the kept
 * entry afterwards. QString and QByteArray texts live in separate tables, so the same model asked
 * for both ways is parsed twice. One mutex guards both tables, the last-text pair and the counter;
 * it stays held during a parse, so concurrent requests wait.
 */
#include "scene3d/ShapeCache.h"

#include "scene3d/Reader3DMF.h"

namespace scene3d {

ShapeCache& ShapeCache::Instance()
{
    static ShapeCache cache;
    return cache;
}

ShapeCache::EntryPtr ShapeCache::Parse(const QByteArray& bytes)
{
    auto e = std::make_shared<Entry>();
    Reader3DMF::Result r = Reader3DMF::Read(bytes);
    e->Ok = r.Ok;
    e->Error = r.Error;
    e->Prototype.Meshes = std::move(r.Meshes);
    return e;
}

ShapeCache::EntryPtr ShapeCache::Get(const QString& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Same QString data as last time (the catalogue hands out one string per model): no hashing.
    if (mLastEntry && text.size() == mLastString.size()
        && text.constData() == mLastString.constData())
        return mLastEntry;
    auto it = mByString.constFind(text);
    EntryPtr e;
    if (it != mByString.constEnd()) {
        e = *it;
    } else {
        // Each UTF-16 unit becomes at least one UTF-8 byte, so a text over the limit here would be
        // over it in bytes too. This refusal is neither stored nor counted as a parse.
        if (text.size() > Reader3DMF::kMaxInputBytes) {
            // Refuse before converting a huge text.
            auto big = std::make_shared<Entry>();
            big->Error = Reader3DMF::TooLargeMessage();
            return big;
        }
        e = Parse(text.toUtf8());
        ++mParseCount;
        // Clearing drops the cache's references alone; entries that callers still hold stay alive.
        if (mByString.size() >= kMaxEntries)
            mByString.clear();
        mByString.insert(text, e);
    }
    // Holding the string keeps its data allocated, so an equal address in the fast path cannot
    // belong to a different, newer text.
    mLastString = text;
    mLastEntry = e;
    return e;
}

ShapeCache::EntryPtr ShapeCache::Get(const QByteArray& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mByBytes.constFind(text);
    if (it != mByBytes.constEnd())
        return *it;
    EntryPtr e = Parse(text);
    ++mParseCount;
    if (text.size() > Reader3DMF::kMaxInputBytes)
        return e; // not worth keeping
    if (mByBytes.size() >= kMaxEntries)
        mByBytes.clear();
    mByBytes.insert(text, e);
    return e;
}

int ShapeCache::Size() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mByString.size() + mByBytes.size());
}

void ShapeCache::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mByString.clear();
    mByBytes.clear();
    mLastString.clear();
    mLastEntry.reset();
    mParseCount = 0;
}

int ShapeCache::ParseCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mParseCount;
}

} // namespace scene3d
