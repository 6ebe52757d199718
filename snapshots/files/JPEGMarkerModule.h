#pragma once
#include "snapshots/files/JPEGBytes.h"
#include "snapshots/files/JPEGMarkerClass.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

// Scanning JPEG data for markers, and saving a picture as a JPEG file with a comment.
namespace JPEGMarkerModule {

// The offset of the first marker at or after `start` whose code is `code` (any marker for code
// 0): a 0xFF byte followed by a byte that is neither 0x00 nor 0xFF. -1 when there is none.
int64_t FindJPEGMarker(const JPEGBytes* data, int64_t start, uint8_t code);
int64_t FindJPEGMarker(JPEGByteWindow& window, int64_t start, uint8_t code);

// The segment that begins exactly at `pos`, which then moves to the byte after it; nullptr
// (and `pos` unchanged) when no segment begins there. Lengths are clamped to the bytes present:
// a length field reaching past the end, or a scan or restart segment with no marker after it,
// gives a segment cut at the end of the data.
std::shared_ptr<JPEGMarkerClass> PickupJPEGMarker(const std::shared_ptr<const JPEGBytes>& data, int64_t& pos);
std::shared_ptr<JPEGMarkerClass> PickupJPEGMarker(const std::shared_ptr<const JPEGBytes>& data,
                                                  JPEGByteWindow& window, int64_t& pos);

// What became of a snapshot save.
struct SaveResult {
    bool written = false;     // the file holds the new picture
    bool commentCut = false;  // the text was longer than a comment holds and was cut
};

// Encodes the picture as JPEG at the quality, puts the text (as UTF-8) into its comment segment
// and writes the file atomically. A null picture writes nothing. A failure is told to the user
// and keeps any old file.
SaveResult BrenmoorSaveAsJPEG(const QString& file, const QImage& picture, const QString& text, int32_t quality);

} // namespace JPEGMarkerModule
