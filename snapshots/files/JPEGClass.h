#pragma once
#include "snapshots/files/JPEGBytes.h"
#include "snapshots/files/JPEGMarkerClass.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

// A JPEG image as the ordered list of its marker segments, so that the comment segment can be
// read, replaced or added while every other segment stays byte for byte as it was. Nothing is
// decoded or re-encoded.
//
// The list begins at the first SOI and ends at EOI, at the first place where no segment begins,
// or after a scan or restart segment that no marker follows; whatever lies outside belongs to no
// segment. The segments before the first scan are read when the object is made; the scan data
// and what follows is walked only when a question needs it, without holding it, so the comment
// of a large file costs a small read and bounded memory whatever the file holds.
class JPEGClass {
public:
    static constexpr int kMaxCommentBytes = 65533; // the 16-bit length field counts itself too

    // An empty object: no segments, no data, no file.
    JPEGClass();
    // Parses the bytes (null: no segments) and remembers the file (may be empty).
    JPEGClass(const QByteArray* data, const QString& file);
    // Reads the file (not a readable file: no segments; the file is remembered all the same).
    explicit JPEGClass(const QString& file);
    // Encodes the picture at the quality (clamped to 0..100) and parses the result; a null
    // picture gives an empty object.
    JPEGClass(const QImage& picture, int32_t quality, const QString& file);

    // Writing (JPEGClassWrite.cpp).
    // Builds the image first and writes it atomically: the target is `file`, else mFile, else
    // the file a save dialog gives. Nothing is written when there is no image, the image is not
    // whole (IsWhole), the dialog is cancelled or the write fails; a refusal or a failure is told
    // to the user and keeps the old file.
    bool Save(bool leaveOutAPPnAndCOM, const QString& file = QString());
    // True when the list holds a scan segment and ends with the end marker (EOI): the parse went
    // through the whole picture. A damaged file whose parse stopped early is not whole.
    bool IsWhole();
    static bool IsDeletableMarker(uint8_t code);
    // The image's bytes: every segment in order, less those left out.
    QByteArray GetJpegData(bool leaveOutAPPnAndCOM);
    // Puts the bytes into the first comment segment, adding one after the last APPn segment (or
    // at index 2 when there is none) when there is none. More than kMaxCommentBytes bytes are cut
    // there; the result tells whether they were. An image with no segments gets no comment.
    bool SetComment(const QByteArray& bytes);
    // The text as UTF-8, cut at a character boundary when it does not fit; true when it was cut.
    bool SetComment(const QString& text);
    void ResetMarkerPosition();

    void SetMarkerInfo();
    // The first segment with the code, or nullptr.
    std::shared_ptr<JPEGMarkerClass> GetMarker(uint8_t code);
    // Index of the last APPn segment (0xE0..0xEF), or -1.
    int32_t GetLastAPPnMarkerIndex();
    // The bytes of the first comment segment after its length field, as they are stored (callers
    // convert with ZylAction::ToUTF8); "" when there is none.
    QByteArray GetComment();
    // The comment as GetComment gives it, or "" when its segment is cut short by the end of the
    // data (a damaged file, whose comment would be only the start of the text it held).
    QByteArray GetWholeComment();

    // Every segment, in stream order (the whole list is read first).
    const QList<std::shared_ptr<JPEGMarkerClass>>& Markers();
    // The bytes the object was built from (nullptr when none) and its file.
    std::shared_ptr<const JPEGBytes> Data() const { return mData; }
    const QString& File() const { return mFile; }

    // The UTF-8 bytes of a text cut to at most `limit` bytes at a character boundary.
    static QByteArray CommentBytes(const QString& text, int limit, bool* cut = nullptr);

private:
    void Parse(const std::shared_ptr<const JPEGBytes>& data);
    // Reads further segments into mMarker: all of them, or up to the first scan segment.
    void ParseOn(JPEGByteWindow& window, bool toTheEnd);
    // Walks the rest of the data without keeping it and returns the first segment with the code.
    std::shared_ptr<JPEGMarkerClass> FindUnparsed(uint8_t code) const;

    QList<std::shared_ptr<JPEGMarkerClass>> mMarker;
    std::shared_ptr<const JPEGBytes> mData;
    QString mFile;
    int64_t mNext = -1;    // where the next segment may begin; -1 once the list is complete
};
