#pragma once
#include "snapshots/files/JPEGBytes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

// One marker segment of a JPEG image, from its 0xFF byte on (the two marker bytes included).
// A parsed segment keeps no copy of its bytes: it refers to its place in the data it was parsed
// from (mSource at mSourcePos) and reads them when they are needed. A segment written by the
// program (the comment) holds its own bytes in mData.
class JPEGMarkerClass {
public:
    uint8_t mID = 0;        // the marker code
    uint64_t mPos = 0;      // offset of the 0xFF byte in the image (ResetMarkerPosition renews it)
    uint64_t mLen = 0;      // length in bytes, marker bytes included
    QByteArray mData;       // the segment's own bytes, when it holds them
    bool mDel = false;      // left out when the image is written
    QString mName;          // short name ("COM")
    QString mDesc;          // description

    std::shared_ptr<const JPEGBytes> mSource; // the data the segment was parsed from, or null
    uint64_t mSourcePos = 0;                  // the segment's offset there

    // The number of bytes the segment writes.
    uint64_t DataSize() const { return mSource ? mLen : uint64_t(mData.size()); }
    // Up to `count` of the segment's bytes from `offset` on (clamped to the segment).
    QByteArray Bytes(uint64_t offset = 0, uint64_t count = UINT64_MAX) const;
};
