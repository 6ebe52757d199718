/*
 * Splits JPEG data into marker segments and answers questions about them. Building an object finds
 * the start marker and reads segments up to the first scan; mNext remembers where reading stopped.
 * Markers() finishes the list for good, while GetMarker() looks past mNext without storing
 * anything. Segments can refer to a range of the shared source, so their bytes are fetched when
 * asked for.
 */
#include "snapshots/files/JPEGClass.h"

#include "snapshots/files/JPEGEncoder.h"
#include "snapshots/files/JPEGMarkerModule.h"

#include <algorithm>

using JPEGMarkerModule::FindJPEGMarker;
using JPEGMarkerModule::PickupJPEGMarker;

namespace {

bool IsScanOrRestart(uint8_t code)
{
    return code == 0xDA || (code >= 0xD0 && code <= 0xD7);
}

} // namespace

QByteArray JPEGMarkerClass::Bytes(uint64_t offset, uint64_t count) const
{
    const uint64_t size = DataSize();
    if (offset >= size)
        return QByteArray();
    // Compared by subtraction, so a huge count meaning "the rest" cannot overflow.
    count = std::min(count, size - offset);
    // Without a source the segment owns its bytes, as a comment set by SetComment() does.
    if (!mSource)
        return mData.mid(qsizetype(offset), qsizetype(count));
    return mSource->Read(int64_t(mSourcePos + offset), int64_t(count));
}

JPEGClass::JPEGClass() = default;

JPEGClass::JPEGClass(const QByteArray* data, const QString& file) : mFile(file)
{
    Parse(data ? JPEGBytes::FromMemory(*data) : nullptr);
}

JPEGClass::JPEGClass(const QString& file) : mFile(file)
{
    if (file.isEmpty())
        return;
    Parse(JPEGBytes::FromFile(file));
}

JPEGClass::JPEGClass(const QImage& picture, int32_t quality, const QString& file)
{
    // Leaves before mFile is set, so a null picture yields an object without a file.
    if (picture.isNull())
        return;
    mFile = file;
    const QByteArray encoded = JPEGEncoder::Encode(picture, quality);
    Parse(JPEGBytes::FromMemory(encoded));
}

void JPEGClass::Parse(const std::shared_ptr<const JPEGBytes>& data)
{
    mData = data;
    if (!mData)
        return;
    JPEGByteWindow window(*mData);
    mNext = FindJPEGMarker(window, 0, 0xD8);
    ParseOn(window, false);
    SetMarkerInfo();
}

void JPEGClass::ParseOn(JPEGByteWindow& window, bool toTheEnd)
{
    if (mNext < 0 || !mData)
        return;
    // Each PickupJPEGMarker call moves mNext to the following segment. Stopping before a scan
    // leaves mNext on it, so a later call resumes there; the other exits set it to -1, which marks
    // the list as complete.
    while (true) {
        // The scan data is measured only when the whole list is wanted.
        if (!toTheEnd && window.At(mNext) == 0xFF && IsScanOrRestart(uint8_t(window.At(mNext + 1))))
            break;
        auto marker = PickupJPEGMarker(mData, window, mNext);
        if (!marker) {
            mNext = -1;
            break;
        }
        mMarker.append(marker);
        if (marker->mID == 0xD9 || mNext >= window.Size()) {
            mNext = -1;
            break;
        }
    }
}

std::shared_ptr<JPEGMarkerClass> JPEGClass::FindUnparsed(uint8_t code) const
{
    if (mNext < 0 || !mData)
        return nullptr;
    JPEGByteWindow window(*mData);
    // A local copy: mNext and the list stay unchanged, so another search starts over from the same
    // place.
    int64_t pos = mNext;
    while (auto marker = PickupJPEGMarker(mData, window, pos)) {
        if (marker->mID == code)
            return marker;
        if (marker->mID == 0xD9 || pos >= window.Size())
            break;
    }
    return nullptr;
}

const QList<std::shared_ptr<JPEGMarkerClass>>& JPEGClass::Markers()
{
    if (mNext >= 0) {
        const qsizetype first = mMarker.size();
        JPEGByteWindow window(*mData);
        ParseOn(window, true);
        // The names and details need refreshing only when segments were added.
        if (mMarker.size() > first)
            SetMarkerInfo();
    }
    return mMarker;
}

std::shared_ptr<JPEGMarkerClass> JPEGClass::GetMarker(uint8_t code)
{
    for (const auto& marker : mMarker)
        if (marker->mID == code)
            return marker;
    // A segment found this way is not in mMarker, so changing it would not change the image. Code
    // that edits must call Markers() first.
    return FindUnparsed(code);
}

int32_t JPEGClass::GetLastAPPnMarkerIndex()
{
    const auto& list = Markers();
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (list[i]->mID >= 0xE0 && list[i]->mID <= 0xEF)
            return int32_t(i);
    return -1;
}

QByteArray JPEGClass::GetComment()
{
    const auto marker = GetMarker(0xFE);
    // Two marker bytes and two length bytes come before the text.
    if (!marker || marker->DataSize() < 4)
        return QByteArray();
    return marker->Bytes(4);
}

QByteArray JPEGClass::GetWholeComment()
{
    const auto marker = GetMarker(0xFE);
    if (!marker || marker->DataSize() < 4)
        return QByteArray();
    const QByteArray field = marker->Bytes(2, 2);
    if (field.size() < 2)
        return QByteArray();
    // The length is big-endian and leaves out the two marker bytes, hence the added 2. Bytes 01 02
    // give 258 + 2 = 260, of which 256 are comment text.
    const uint64_t declared = uint64_t(uint8_t(field[0])) * 256 + uint8_t(field[1]) + 2;
    if (declared > marker->DataSize())
        return QByteArray();
    return marker->Bytes(4);
}
