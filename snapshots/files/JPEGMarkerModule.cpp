/*
 * Finds markers in JPEG bytes and cuts the data into segments, reading through a byte window.
 * Passing the same position to PickupJPEGMarker again walks the image, since each success moves it
 * past the segment. Most segments are measured by their length field; scans and restarts end where
 * FindJPEGMarker meets the next marker.
 */
#include "snapshots/files/JPEGMarkerModule.h"

#include <algorithm>

namespace JPEGMarkerModule {

int64_t FindJPEGMarker(JPEGByteWindow& window, int64_t start, uint8_t code)
{
    const int64_t last = window.Size() - 2; // both marker bytes must lie inside the data
    int64_t p = std::max<int64_t>(start, 0);
    while (p <= last) {
        const int64_t q = window.Find(0xFF, p, last + 1);
        if (q < 0)
            return -1;
        const int next = window.At(q + 1);
        // In scan data 0xFF 0x00 is a stuffed data byte, and 0xFF 0xFF is fill, so neither counts
        // as a marker.
        if (next != 0x00 && next != 0xFF && (code == 0 || next == code))
            return q;
        // A following 0xFF may itself begin a marker; any other byte cannot.
        p = next == 0xFF ? q + 1 : q + 2;
    }
    return -1;
}

int64_t FindJPEGMarker(const JPEGBytes* data, int64_t start, uint8_t code)
{
    if (!data)
        return -1;
    JPEGByteWindow window(*data);
    return FindJPEGMarker(window, start, code);
}

std::shared_ptr<JPEGMarkerClass> PickupJPEGMarker(const std::shared_ptr<const JPEGBytes>& data,
                                                  JPEGByteWindow& window, int64_t& pos)
{
    if (!data)
        return nullptr;
    const int64_t p = pos;
    const int64_t size = window.Size();
    if (p < 0 || size - p < 2 || window.At(p) != 0xFF)
        return nullptr;
    const int code = window.At(p + 1);
    if (code == 0x00 || code == 0xFF || code < 0)
        return nullptr;

    int64_t len;
    if (code == 0xD8 || code == 0xD9) {
        len = 2;
    } else if (code == 0xDA || (code >= 0xD0 && code <= 0xD7)) {
        // Restart markers end the search too, so a scan with restart intervals comes out as
        // several segments.
        const int64_t next = FindJPEGMarker(window, p + 2, 0);
        len = next < 0 ? size - p : next - p;
    } else {
        if (size - p < 4)
            return nullptr;
        // The big-endian length counts its own two bytes but not the marker's: 0x00 0x10 gives 16
        // + 2 = 18.
        len = window.At(p + 2) * 256 + window.At(p + 3) + 2;
        len = std::min(len, size - p);
    }

    auto marker = std::make_shared<JPEGMarkerClass>();
    marker->mID = uint8_t(code);
    marker->mPos = uint64_t(p);
    marker->mLen = uint64_t(len);
    marker->mSource = data;
    marker->mSourcePos = uint64_t(p);
    pos = p + len;
    return marker;
}

std::shared_ptr<JPEGMarkerClass> PickupJPEGMarker(const std::shared_ptr<const JPEGBytes>& data, int64_t& pos)
{
    if (!data)
        return nullptr;
    JPEGByteWindow window(*data);
    return PickupJPEGMarker(data, window, pos);
}

} // namespace JPEGMarkerModule
